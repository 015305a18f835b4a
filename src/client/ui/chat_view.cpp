#include "client/ui/chat_view.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "client/ui/smileys.h"
#include "look/labels.h"
#include "protocol/limits.h"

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

// Lines that go at once when the view is full. Each time lines go, the document places every
// line below them anew, so they go in batches rather than one for every line that comes.
constexpr int kLinesDroppedAtOnce = 50;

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
  staleBefore_.fill(kNothingStale);
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  document()->setDocumentMargin(5);
  // A bound the document keeps itself; lines go before they reach it (addlinetochat).
  document()->setMaximumBlockCount(limits::kMaxChatViewLines);
  document()->setDefaultFont(chatFont(textSize_, false));
  connect(this, &QTextBrowser::anchorClicked, this, [this] {
    // A click opens the link under the pointer, the keyboard the link it selected.
    const int position = releasedAt_
                             ? document()->documentLayout()->hitTest(
                                   QPointF(*releasedAt_ + QPoint(horizontalScrollBar()->value(),
                                                                 verticalScrollBar()->value())),
                                   Qt::ExactHit)
                             : textCursor().selectionStart();
    const qsizetype index = linkAt(position);
    if (index >= 0 && index < linkurls_.size()) openLink_(linkurls_[index]);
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

QTextCharFormat ChatView::linkFormat(bool odd) const {
  QTextCharFormat format;
  format.setFont(chatFont(textSize_, false));
  format.setForeground(linkColour());
  format.setFontUnderline(true);
  format.setAnchor(true);
  // The document keeps every format it was ever given, so a link's address or number in its
  // format would make each link cost memory until the view is cleared. Links are found by where
  // they stand; two names keep neighbouring links apart.
  format.setAnchorHref(odd ? QStringLiteral("odd") : QStringLiteral("even"));
  return format;
}

qsizetype ChatView::linkAt(int position) const {
  const QTextBlock block = document()->findBlock(position);
  if (!block.isValid() || empty_) return -1;
  const auto line = static_cast<std::size_t>(block.blockNumber());
  qsizetype index = 0;
  for (std::size_t earlier = 0; earlier < line && earlier < lines_.size(); ++earlier)
    index += lines_[earlier].links;
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    if (!fragment.charFormat().isAnchor()) continue;
    if (fragment.contains(position)) return index;
    ++index;
  }
  return -1;
}

void ChatView::mouseReleaseEvent(QMouseEvent* event) {
  // The release that opens a link tells which link it is.
  releasedAt_ = event->position().toPoint();
  QTextBrowser::mouseReleaseEvent(event);
  releasedAt_.reset();
}

bool ChatView::addlinetochat(int sender, std::string_view body, ColourValue colour) {
  const std::optional<ChatLine> cut = cutChatLine(sender, body);
  if (!cut) return false;
  const int slot = cut->sender;
  const auto index = static_cast<std::size_t>(slot);
  const QColor shown = screenColour(colour);
  const qint64 number = firstLine_ + static_cast<qint64>(lines_.size());
  if (shown != slotColours_[index]) {
    slotColours_[index] = shown;
    if (!slotLines_[index].empty()) staleBefore_[index] = number;
  }

  if (static_cast<int>(lines_.size()) >= limits::kMaxChatViewLines) {
    // Lowering the document's own bound drops its oldest lines and the text it keeps of them.
    document()->setMaximumBlockCount(limits::kMaxChatViewLines - kLinesDroppedAtOnce);
    document()->setMaximumBlockCount(limits::kMaxChatViewLines);
    forgetDroppedLines();
  }
  QTextCursor cursor(document());
  // One edit for the whole line: the document lays it out once, not once per word, which made a
  // line of many words cost the square of its length.
  cursor.beginEditBlock();
  cursor.movePosition(QTextCursor::End);
  if (!empty_) cursor.insertBlock();
  empty_ = false;
  cursor.block().setUserState(slot);
  const QTextCharFormat text = slotFormat(slot);
  Line line{slot, 0};
  for (const ChatItem& item : cut->items) {
    const QString words = QString::fromStdString(item.text);
    switch (item.kind) {
      case ChatItem::Kind::kText:
        cursor.insertText(words, text);
        break;
      case ChatItem::Kind::kLink:
        oddLink_ = !oddLink_;
        cursor.insertText(words, linkFormat(oddLink_));
        linkurls_.append(QString::fromStdString(item.target));
        ++line.links;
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
  cursor.endEditBlock();
  slotLines_[index].push_back(number);
  lines_.push_back(line);
  if (document()->allFormats().size() > formatLimit_) rebuild();
  if (!scrollOff_) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  viewport()->update();
  return true;
}

bool ChatView::recolourStep() {
  return recolourRuns(limits::kRecolourEditsPerFrame);
}

void ChatView::flush() {
  recolourRuns(std::numeric_limits<int>::max());
}

QTextBlock ChatView::blockOf(qint64 line) const {
  return document()->findBlockByNumber(static_cast<int>(line - firstLine_));
}

bool ChatView::recolourRuns(int edits) {
  bool stale = false;
  for (int slot = 0; slot < kChatSlots; ++slot) {
    qint64& before = staleBefore_[static_cast<std::size_t>(slot)];
    const std::deque<qint64>& lines = slotLines_[static_cast<std::size_t>(slot)];
    for (; before != kNothingStale && edits > 0; --edits) {
      const auto end = std::lower_bound(lines.begin(), lines.end(), before);
      if (end == lines.begin()) {
        before = kNothingStale;
        break;
      }
      // The newest stale line and as many older ones as one edit may lay out again; the edit
      // spans the lines of other senders in between too.
      auto first = std::prev(end);
      const QTextBlock newest = blockOf(*first);
      const int stop = newest.position() + newest.length();
      while (first != lines.begin() &&
             stop - blockOf(*std::prev(first)).position() <= limits::kMaxRecolourChars)
        --first;
      recolour(slot, first, std::prev(end));
      before = *first;
    }
    if (before != kNothingStale) stale = true;
  }
  return stale;
}

void ChatView::recolour(int slot, std::deque<qint64>::const_iterator first,
                        std::deque<qint64>::const_iterator last) {
  QTextCharFormat colour;
  colour.setForeground(slotColours_[static_cast<std::size_t>(slot)]);
  QTextCursor cursor(document());
  // One edit for the run, so that the document lays it out once.
  cursor.beginEditBlock();
  // Start and end of each stretch of text between links and smileys. Those keep their own formats:
  // a format the document has not seen yet stays with it until the view is cleared.
  std::vector<std::pair<int, int>> stretches;
  for (auto line = first;; ++line) {
    const QTextBlock block = blockOf(*line);
    stretches.clear();
    bool open = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const int end = fragment.position() + fragment.length();
      const QTextCharFormat format = fragment.charFormat();
      if (format.isAnchor() || format.isImageFormat()) {
        open = false;
      } else if (open) {
        stretches.back().second = end;
      } else {
        stretches.emplace_back(fragment.position(), end);
        open = true;
      }
    }
    // Merging splits and joins fragments, so the block is read before it is changed.
    for (const auto& [start, end] : stretches) {
      cursor.setPosition(start);
      cursor.setPosition(end, QTextCursor::KeepAnchor);
      cursor.mergeCharFormat(colour);
    }
    if (line == last) break;
  }
  cursor.endEditBlock();
}

void ChatView::rebuild() {
  QScrollBar* bar = verticalScrollBar();
  const bool atEnd = bar->value() == bar->maximum();
  const int scrolled = bar->value();
  const QTextDocumentFragment shown(document());
  document()->clear();
  QTextCursor(document()).insertFragment(shown);
  // What the document keeps beside the text: each line's sender.
  QTextBlock block = document()->begin();
  for (const Line& line : lines_) {
    block.setUserState(line.slot);
    block = block.next();
  }
  formatLimit_ =
      std::max<qsizetype>(limits::kMaxChatViewFormats, 2 * document()->allFormats().size());
  bar->setValue(atEnd ? bar->maximum() : scrolled);
}

void ChatView::forgetDroppedLines() {
  while (static_cast<int>(lines_.size()) > document()->blockCount()) {
    const Line gone = lines_.front();
    lines_.pop_front();
    slotLines_[static_cast<std::size_t>(gone.slot)].pop_front();
    linkurls_.remove(0, gone.links);
    ++firstLine_;
  }
}

void ChatView::clearChat() {
  clear();
  linkurls_.clear();
  lines_.clear();
  firstLine_ = 0;
  for (std::deque<qint64>& lines : slotLines_) lines.clear();
  staleBefore_.fill(kNothingStale);
  formatLimit_ = limits::kMaxChatViewFormats;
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
  // The lines take a new height; the view goes back to the last one, as for a new line. The
  // layout of a long chat would otherwise finish later, after the scroll bar was set.
  document()->documentLayout()->documentSize();
  if (!scrollOff_) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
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
