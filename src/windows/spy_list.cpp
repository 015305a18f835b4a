#include "windows/spy_list.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include "windows/table_look.h"

namespace kivane {

// Shows the spectator lines in a list and turns "Remove From Game" on a line into a Kick call with
// that line's slot number. An event filter on the list's viewport feeds pointer moves and right
// clicks to listbox_spysMouseMove, which records the row and text under the pointer in tag_ and
// pointed_. popup_kickhimClick reads both, so the menu acts on the last line pointed at.
Tspylist::Tspylist(Kick kick, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), kick_(std::move(kick)) {
  setObjectName(QStringLiteral("spylist"));
  setWindowTitle(QStringLiteral("Kivane - Spys"));
  setFixedSize(kClientSize);
  paintLikeTable(this);

  auto* title = new QLabel(QStringLiteral("Spy List"), this);
  title->setObjectName(QStringLiteral("Label1"));
  title->setGeometry(8, 6, kClientSize.width() - 16, 22);
  title->setAlignment(Qt::AlignCenter);
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  title->setFont(bold);

  listboxSpys_ = new QListWidget(this);
  listboxSpys_->setObjectName(QStringLiteral("listbox_spys"));
  listboxSpys_->setGeometry(8, 32, kClientSize.width() - 16, 186);
  listboxSpys_->setMouseTracking(true);
  // The viewport is what receives the mouse events; tracking on it makes moves arrive with no
  // button held, so tag_ follows the pointer.
  listboxSpys_->viewport()->setMouseTracking(true);
  listboxSpys_->viewport()->installEventFilter(this);

  popupKick_ = new QMenu(this);
  popupKick_->setObjectName(QStringLiteral("popup_kick"));
  popupKickhim_ = popupKick_->addAction(QStringLiteral("Remove From Game"), this,
                                        &Tspylist::popup_kickhimClick);
  popupKickhim_->setObjectName(QStringLiteral("popup_kickhim"));
  popupKickhim_->setEnabled(false);

  auto* done = new QPushButton(QStringLiteral("Done"), this);
  done->setObjectName(QStringLiteral("button_done"));
  done->setGeometry((kClientSize.width() - 80) / 2, 226, 80, 26);
  // Done only hides the window; the list and the kick callback stay for the next showing.
  connect(done, &QPushButton::clicked, this, &QWidget::hide);
}

void Tspylist::setSpys(const QStringList& lines) {
  listboxSpys_->clear();
  listboxSpys_->addItems(lines);
}

void Tspylist::setKickEnabled(bool enabled) {
  popupKickhim_->setEnabled(enabled);
}

void Tspylist::listbox_spysMouseMove(QPoint pos) {
  const QListWidgetItem* item = listboxSpys_->itemAt(pos);
  // A position over empty list space gives no item, so tag_ becomes -1 and pointed_ empty.
  tag_ = item ? listboxSpys_->row(item) : -1;
  pointed_ = item ? item->text() : QString();
}

void Tspylist::popup_kickhimClick() {
  if (tag_ == -1) return;
  // A spectator who left while the menu was up is not there to remove, and the line that now
  // stands at that index is somebody the player did not point at.
  if (listboxSpys_->findItems(pointed_, Qt::MatchExactly).isEmpty()) return;
  bool number = false;
  // The slot number is the text before the first colon: "3: Ann" gives 3. A text with no leading
  // number sets number false and kicks nobody.
  const int slot = pointed_.section(u':', 0, 0).toInt(&number);
  if (number) kick_(slot);
}

bool Tspylist::eventFilter(QObject* watched, QEvent* event) {
  if (watched == listboxSpys_->viewport()) {
    if (event->type() == QEvent::MouseMove) {
      listbox_spysMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
    } else if (event->type() == QEvent::ContextMenu) {
      // The menu acts on the line under the pointer, not on the selected one.
      const auto* menu = static_cast<QContextMenuEvent*>(event);
      listbox_spysMouseMove(menu->pos());
      popupKick_->popup(menu->globalPos());
      // Consumed, so the list gets no context menu event of its own.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kivane
