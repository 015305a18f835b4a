#include "client/ui/chat_view.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include "client/ui/smileys.h"
#include "look/labels.h"

namespace kivane::client {

namespace {

// The system colours 0..24 in order, by the palette role nearest in meaning.
constexpr std::array<QPalette::ColorRole, kSystemColourCount> kSystemRoles{
    QPalette::Mid,
    QPalette::Dark,
    QPalette::Highlight,
    QPalette::Mid,
    QPalette::Window,
    QPalette::Base,
    QPalette::Shadow,
    QPalette::WindowText,
    QPalette::Text,
    QPalette::HighlightedText,
    QPalette::Button,
    QPalette::Button,
    QPalette::Dark,
    QPalette::Highlight,
    QPalette::HighlightedText,
    QPalette::Button,
    QPalette::Dark,
    QPalette::PlaceholderText,
    QPalette::ButtonText,
    QPalette::WindowText,
    QPalette::Light,
    QPalette::Shadow,
    QPalette::Midlight,
    QPalette::ToolTipText,
    QPalette::ToolTipBase,
};

// The smiley set's pictures, served by loadResource so that a cleared document finds them again.
const QString kSmileyUrl = QStringLiteral("smiley:%1");

// The table's type, sized in points as "Text Size" names them.
QFont chatFont(int points, bool bold) {
  QFont font = look::tableFont(look::kTextPixels, bold);
  font.setPointSize(points);
  return font;
}

}  // namespace

QColor screenColour(ColourValue value) {
  if (const auto index = systemColourIndex(value))
    return QPalette().color(kSystemRoles[static_cast<std::size_t>(*index)]);
  if (value == kNoColour) return Qt::black;
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

QColor ChatView::linkColour() {
  return screenColour(0x008000);  // clGreen
}

ChatView::ChatView(std::function<void(const QString&)> openLink, QWidget* parent)
    : QTextBrowser(parent), openLink_(std::move(openLink)) {
  setObjectName(QStringLiteral("mainchat"));
  slotColours_.fill(Qt::black);
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  document()->setDocumentMargin(5);
  document()->setDefaultFont(chatFont(textSize_, false));
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    bool ok = false;
    const int number = url.toString().toInt(&ok);
    if (ok && number >= 0 && number < linkurls_.size()) openLink_(linkurls_[number]);
  });

  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("popup_mainchat"));
  QAction* copyItem = popup_->addAction(QStringLiteral("Copy"), this, &QTextEdit::copy);
  copyItem->setObjectName(QStringLiteral("Copy1"));
  copyItem->setShortcut(QKeySequence::Copy);
  QAction* selectAll = popup_->addAction(QStringLiteral("Select All"), this, [this] {
    QTextBrowser::selectAll();
    viewport()->update();
  });
  selectAll->setObjectName(QStringLiteral("SelectAll1"));
}

QTextCharFormat ChatView::slotFormat(int slot) const {
  QTextCharFormat format;
  format.setFont(chatFont(textSize_, true));
  format.setForeground(slotColours_[static_cast<std::size_t>(slot)]);
  return format;
}

QTextCharFormat ChatView::linkFormat(int number) const {
  QTextCharFormat format;
  format.setFont(chatFont(textSize_, false));
  format.setForeground(linkColour());
  format.setFontUnderline(true);
  format.setAnchor(true);
  format.setAnchorHref(QString::number(number));
  return format;
}

bool ChatView::addlinetochat(int sender, std::string_view body, ColourValue colour) {
  const std::optional<ChatLine> cut = cutChatLine(sender, body);
  if (!cut) return false;
  const int slot = cut->sender;
  const QColor shown = screenColour(colour);
  if (shown != slotColours_[static_cast<std::size_t>(slot)]) {
    slotColours_[static_cast<std::size_t>(slot)] = shown;
    recolour(slot);
  }

  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  if (!empty_) cursor.insertBlock();
  empty_ = false;
  cursor.block().setUserState(slot);
  const QTextCharFormat text = slotFormat(slot);
  for (const ChatItem& item : cut->items) {
    const QString words = QString::fromStdString(item.text);
    switch (item.kind) {
      case ChatItem::Kind::kText:
        cursor.insertText(words, text);
        break;
      case ChatItem::Kind::kLink:
        linkurls_.append(QString::fromStdString(item.target));
        cursor.insertText(words, linkFormat(static_cast<int>(linkurls_.size()) - 1));
        break;
      case ChatItem::Kind::kSmiley: {
        QTextImageFormat picture;
        picture.setName(kSmileyUrl.arg(item.smiley));
        picture.setWidth(kSmileyWidth);
        picture.setHeight(kSmileyHeight);
        picture.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        cursor.insertImage(picture);
        break;
      }
    }
  }
  if (!scrollOff_) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  viewport()->update();
  return true;
}

void ChatView::recolour(int slot) {
  QTextCharFormat colour;
  colour.setForeground(slotColours_[static_cast<std::size_t>(slot)]);
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    if (block.userState() != slot) continue;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      if (format.isAnchor() || format.isImageFormat()) continue;
      QTextCursor cursor(document());
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.mergeCharFormat(colour);
    }
  }
}

void ChatView::clearChat() {
  clear();
  linkurls_.clear();
  empty_ = true;
  viewport()->update();
}

void ChatView::setTextSize(int points) {
  textSize_ = points;
  document()->setDefaultFont(chatFont(points, false));
  QTextCursor all(document());
  all.select(QTextCursor::Document);
  QTextCharFormat size;
  size.setFontPointSize(points);
  all.mergeCharFormat(size);
}

void ChatView::contextMenuEvent(QContextMenuEvent* event) {
  popup_->popup(event->globalPos());
  event->accept();
}

QVariant ChatView::loadResource(int type, const QUrl& name) {
  if (type == QTextDocument::ImageResource && name.scheme() == QStringLiteral("smiley")) {
    bool ok = false;
    const int index = name.path().toInt(&ok);
    if (ok) return smileyPicture(index);
  }
  return QTextBrowser::loadResource(type, name);
}

}  // namespace kivane::client
