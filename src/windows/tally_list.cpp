/*
 * Keeps a records::Tally of games against chosen opponents and shows it in two check lists and two
 * panels: the tallied players, the players of the current game, the local player's own totals from
 * grid row 0, and the figures of the selected tallied player. List row i of the tallied list
 * stands for grid row i + 1. Checking a current player adds him to the tally, unchecking a tallied
 * one deletes him after a Yes, and addgame records a finished game. updatingLists_ is raised
 * around the code's own changes of check marks and list contents, so itemChanged does not take
 * them for clicks.
 */
#include "windows/tally_list.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

#include "look/table_colours.h"
#include "records/tally_file.h"

namespace kivane {

namespace {

using records::TallyGrid;

// The table's colours, so that the window sits beside the game like part of it.
using look::kCream;
using look::kPanelColour;
using look::kWindowColour;
const QColor kGold(0xe0, 0xb0, 0x50);

void paint(QWidget* widget, const QColor& background, const QColor& text) {
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::WindowText, text);
  widget->setPalette(palette);
}

QLabel* label(QWidget* parent, const QString& text, QRect at, const char* name = nullptr,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* label = new QLabel(text, parent);
  if (name) label->setObjectName(QLatin1StringView(name));
  label->setGeometry(at);
  label->setAlignment(align);
  return label;
}

QListWidget* checkList(QWidget* parent, const char* name, QRect at) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QLatin1StringView(name));
  list->setGeometry(at);
  return list;
}

QString text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// A framed panel in panel colours whose first child is its bold gold heading; the constructor
// relies on that heading being the panel's only label when it looks it up with findChild.
QFrame* panel(QWidget* parent, const char* name, QRect at, const QString& title) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QLatin1StringView(name));
  frame->setGeometry(at);
  frame->setFrameShape(QFrame::StyledPanel);
  paint(frame, kPanelColour, kCream);
  QLabel* heading = label(frame, title, {8, 4, at.width() - 16, 20}, nullptr, Qt::AlignCenter);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  paint(heading, kPanelColour, kGold);
  return frame;
}

}  // namespace

Ttallylist::Ttallylist(records::TallyGrid grid, QString file, Ask ask, QWidget* parent)
    : QWidget(parent, Qt::Window),
      tally_(std::move(grid)),
      file_(std::move(file)),
      ask_(std::move(ask)) {
  setObjectName(QStringLiteral("tallylist"));
  setWindowTitle(QStringLiteral("Kivane- Tally List"));
  setFixedSize(kClientSize);
  paint(this, kWindowColour, kCream);
  // With no ask given, questions go to a Yes/No message box titled like the window; the answer is
  // true only for Yes.
  if (!ask_) {
    ask_ = [this](const QString& question) {
      return QMessageBox::question(this, windowTitle(), question,
                                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
  }

  label(this, QStringLiteral("Players Being Tallied"), {10, 6, 200, 20});
  listboxTally_ = checkList(this, "listbox_tally", {10, 26, 200, 150});
  label(this, QStringLiteral("Players In Current Game"), {10, 184, 200, 20});
  checklist_ = checkList(this, "checklist", {10, 204, 200, 108});

  // Var3 and Var4 are kept in the file but mean nothing to the player: they lie below the
  // panel's visible part.
  QFrame* mine =
      panel(this, "panel_mytally", {222, 6, 228, 72}, QStringLiteral("Your Total Tally"));
  const std::array<const char*, 5> myCaptions{"", "Total Games:", "Your Wins", "Var3:", "Var4:"};
  for (int n = 1; n <= 4; ++n) {
    // Rows 1 and 2 land at y 28 and 48, rows 3 and 4 at 80 and 100, both past the panel's height
    // of 72.
    const int y = n <= 2 ? 28 + (n - 1) * 20 : 80 + (n - 3) * 20;
    label(mine, QLatin1StringView(myCaptions[static_cast<std::size_t>(n)]), {12, y, 110, 18});
    mylabels_[static_cast<std::size_t>(n)] =
        label(mine, QString(), {150, y, 60, 18}, nullptr, Qt::AlignRight | Qt::AlignVCenter);
    mylabels_[static_cast<std::size_t>(n)]->setObjectName(QStringLiteral("mylabel_%1").arg(n));
  }

  // Its heading, so far its only label, names the selected player.
  QFrame* his = panel(this, "panel_histally", {222, 86, 228, 180}, QString());
  // Looked up before any other label is added to this panel, so the one QLabel found is the
  // heading.
  labelHisnametop_ = his->findChild<QLabel*>();
  labelHisnametop_->setObjectName(QStringLiteral("label_hisnametop"));
  labelHisnametop_->setText(QStringLiteral("No player selected"));
  label(his, QStringLiteral("Total"), {130, 30, 40, 18}, nullptr,
        Qt::AlignRight | Qt::AlignVCenter);
  label(his, QStringLiteral("Session"), {172, 30, 48, 18}, nullptr,
        Qt::AlignRight | Qt::AlignVCenter);
  const std::array<QString, 4> rows{QStringLiteral("Number of Games"), QStringLiteral("Wins:"),
                                    QStringLiteral("Your Wins:"), QStringLiteral("Neither Won:")};
  for (int n = 1; n <= 4; ++n) {
    const int y = 54 + (n - 1) * 26;
    QLabel* caption = label(his, rows[static_cast<std::size_t>(n - 1)], {10, y, 120, 18});
    if (n == 2) {
      labelHisname_ = caption;
      labelHisname_->setObjectName(QStringLiteral("label_hisname"));
    }
    // Each row fills two value labels: column n for the total at x 130, and n + kSessionOffset for
    // this session at x 172.
    for (const int column : {n, n + TallyGrid::kSessionOffset}) {
      const int x = column == n ? 130 : 172;
      QLabel* value = label(his, QStringLiteral("0"), {x, y, column == n ? 40 : 48, 18}, nullptr,
                            Qt::AlignRight | Qt::AlignVCenter);
      value->setObjectName(QStringLiteral("label_%1").arg(column));
      // labels_ is indexed by grid column, so listbox_tallyClick copies cell(column, row) straight
      // into labels_[column]; index 0 stays null.
      labels_[static_cast<std::size_t>(column)] = value;
    }
  }

  buttonReset_ = new QPushButton(QStringLiteral("Reset Tally"), this);
  buttonReset_->setObjectName(QStringLiteral("button_reset"));
  buttonReset_->setGeometry(222, 280, 110, 30);
  buttonDone_ = new QPushButton(QStringLiteral("Done"), this);
  buttonDone_->setObjectName(QStringLiteral("button_done"));
  buttonDone_->setGeometry(340, 280, 110, 30);

  // Connected before loadtally, so the items it adds raise itemChanged; the updatingLists_ guard
  // keeps those from counting as clicks.
  connect(checklist_, &QListWidget::itemChanged, this, &Ttallylist::checklistClickCheck);
  connect(listboxTally_, &QListWidget::itemChanged, this, &Ttallylist::listbox_tallyClickCheck);
  connect(listboxTally_, &QListWidget::itemSelectionChanged, this, &Ttallylist::listbox_tallyClick);
  connect(buttonReset_, &QPushButton::clicked, this, &Ttallylist::button_resetClick);
  connect(buttonDone_, &QPushButton::clicked, this, &QWidget::close);
  loadtally();
}

Ttallylist::~Ttallylist() {
  // Written at the end of the program; a failure leaves the previous file as it was, unreported.
  if (!file_.isEmpty()) records::saveTallyFile(file_, tally_.grid());
}

void Ttallylist::loadtally() {
  tally_.startSession();
  showOwnTotals();
  updatingLists_ = true;
  // Every stored name is listed checked; unchecking one is what asks for its deletion.
  for (const std::string& name : tally_.names()) addTalliedItem(text(name));
  updatingLists_ = false;
}

void Ttallylist::addTalliedItem(const QString& name) {
  auto* item = new QListWidgetItem(name, listboxTally_);
  // Selectable so a click shows the player's figures; user-checkable so unchecking can ask to
  // delete.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Checked);
}

void Ttallylist::showOwnTotals() {
  for (int column = 1; column <= 4; ++column)
    mylabels_[static_cast<std::size_t>(column)]->setText(text(tally_.grid().cell(column, 0)));
}

void Ttallylist::loadchecklist(const std::vector<std::string>& players) {
  updatingLists_ = true;
  checklist_->clear();
  for (const std::string& player : players) {
    auto* item = new QListWidgetItem(text(player), checklist_);
    // Not selectable: in this list only the check box matters.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  updatingLists_ = false;
  // Each player is first added unchecked, then checked only if the tally already holds his name.
  showTalliedInChecklist();
}

void Ttallylist::showTalliedInChecklist() {
  updatingLists_ = true;
  for (int i = 0; i < checklist_->count(); ++i) {
    QListWidgetItem* item = checklist_->item(i);
    const bool tallied = tally_.rowOf(item->text().toStdString()).has_value();
    item->setCheckState(tallied ? Qt::Checked : Qt::Unchecked);
  }
  updatingLists_ = false;
}

void Ttallylist::checklistClickCheck(QListWidgetItem* item) {
  if (updatingLists_) return;
  // Unchecking here removes nobody: the list of tallied players is the place for that.
  const std::string name = item->text().toStdString();
  // When add reports true, the item shown is the last of names(), so the new list line matches the
  // last grid row.
  if (tally_.add(name)) {
    updatingLists_ = true;
    addTalliedItem(text(tally_.names().back()));
    updatingLists_ = false;
  }
  // Re-marks every line from the tally, so unchecking an already tallied player here gets his mark
  // back.
  showTalliedInChecklist();
}

void Ttallylist::listbox_tallyClickCheck(QListWidgetItem* item) {
  // Only unchecking asks; re-checking and the code's own changes pass.
  if (updatingLists_ || item->checkState() != Qt::Unchecked) return;
  const QString name = item->text();
  if (ask_(QStringLiteral("This will delete ") + name +
           QStringLiteral("'s Tally, Are you want to delete it?"))) {
    // Grid row is list row + 1, as row 0 holds the player's own totals: the second list line
    // removes grid row 2. Done before takeItem, while row(item) still finds the item.
    tally_.remove(listboxTally_->row(item) + 1);
    delete listboxTally_->takeItem(listboxTally_->row(item));
    showTalliedInChecklist();
  } else {
    updatingLists_ = true;
    // No: the mark goes back, guarded so this handler is not entered again.
    item->setCheckState(Qt::Checked);
    updatingLists_ = false;
  }
}

void Ttallylist::listbox_tallyClick() {
  const int row = listboxTally_->currentRow() + 1;
  const auto& grid = tally_.grid();
  // With no current item currentRow is -1, which would give row 0, the player's own row; the null
  // check returns first, and a row past the grid is left alone.
  if (listboxTally_->currentItem() == nullptr || row >= grid.rowCount()) return;
  for (int column = 1; column < TallyGrid::kColumns; ++column)
    labels_[static_cast<std::size_t>(column)]->setText(text(grid.cell(column, row)));
  // Column 0 of a row holds the player's name.
  const QString name = text(grid.cell(0, row));
  labelHisname_->setText(name + QStringLiteral(" Wins:"));
  labelHisnametop_->setText(name + QStringLiteral("'s Tally"));
}

void Ttallylist::button_resetClick() {
  if (!ask_(QStringLiteral("Are you sure you want to reset the Tally?"))) return;
  tally_.reset();
  showOwnTotals();
  updatingLists_ = true;
  listboxTally_->clear();
  updatingLists_ = false;
  // The detail labels go to 0, as the cleared list has no selection.
  for (int column = 1; column < TallyGrid::kColumns; ++column)
    labels_[static_cast<std::size_t>(column)]->setText(QStringLiteral("0"));
  showTalliedInChecklist();
}

void Ttallylist::addgame(const std::vector<std::string>& players, std::string_view winner) {
  // The checklist is rebuilt first, so it lists exactly this game's players with marks from the
  // tally.
  loadchecklist(players);
  tally_.addgame(players, winner);
  showOwnTotals();
  // Refreshes the selected player's figures, which this game may have changed.
  if (listboxTally_->currentItem() != nullptr) listbox_tallyClick();
}

}  // namespace kivane
