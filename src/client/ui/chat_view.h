#pragma once
// The chat view `mainchat`: lines of players and of the program, coloured by sender, with
// clickable links and smiley pictures.

#include <QColor>
#include <QPoint>
#include <QStringList>
#include <QTextBlock>
#include <QTextBrowser>
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>

#include "client/chat_text.h"
#include "protocol/limits.h"

class QMenu;

namespace kivane::client {

// A colour of the wire as the screen shows it; system colours come from the palette.
QColor screenColour(ColourValue value);

class ChatView : public QTextBrowser {
  Q_OBJECT

 public:
  // `openLink` receives the web address of a clicked link.
  explicit ChatView(std::function<void(const QString& address)> openLink,
                    QWidget* parent = nullptr);

  // `addlinetochat`: appends the sender's line in `colour`, which becomes the colour of all of that
  // sender's lines, the earlier ones over the next recolourStep()s. False when the line was
  // dropped (no sender slot).
  bool addlinetochat(int sender, std::string_view body, ColourValue colour);
  // One frame's share of giving earlier lines their sender's present colour, newest first; true
  // while lines remain. Done in shares, a burst of lines in changing colours lays a sender's lines
  // out again at most once a frame, and no frame lays out much of the document.
  bool recolourStep();
  // All of it at once.
  void flush();
  // "Clear Main Chat": an empty view, with no links.
  void clearChat();

  // "Text Size" in points, for all text and links.
  void setTextSize(int points);
  int textSize() const { return textSize_; }
  // "Scroll Chat Off": new lines leave the view where it stands.
  void setScrollOff(bool off) { scrollOff_ = off; }
  bool scrollOff() const { return scrollOff_; }

  // `linkurls`: the address of every link the view still shows, in the order they stand.
  const QStringList& linkurls() const { return linkurls_; }
  QColor slotColour(int slot) const { return slotColours_[static_cast<std::size_t>(slot)]; }
  // `popup_mainchat`; the window adds its own items to it.
  QMenu* popupMenu() const { return popup_; }

  static QColor linkColour();
  // Serves the smiley pictures ("smiley:N") to the document.
  QVariant loadResource(int type, const QUrl& name) override;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // One line of the view: whose it is and how many links it holds.
  struct Line {
    int slot = 0;
    int links = 0;
  };

  QTextCharFormat slotFormat(int slot) const;
  QTextCharFormat linkFormat(bool odd) const;
  // Recolours at most `edits` runs of lines whose colour is stale; true while lines remain.
  bool recolourRuns(int edits);
  // Gives the lines numbered [first, last] of `slot` the slot's present colour, in one edit.
  void recolour(int slot, std::deque<qint64>::const_iterator first,
                std::deque<qint64>::const_iterator last);
  QTextBlock blockOf(qint64 line) const;
  // The index in linkurls_ of the link at a position of the document; -1 where there is none.
  qsizetype linkAt(int position) const;
  // Forgets the lines the document dropped from its top to stay within kMaxChatViewLines.
  void forgetDroppedLines();
  // Builds the document again from its lines, with only the formats they use.
  void rebuild();

  std::function<void(const QString&)> openLink_;
  std::array<QColor, kChatSlots> slotColours_{};
  QStringList linkurls_;
  bool oddLink_ = false;  // whether the last link was an odd one
  // The lines shown, oldest first: lines_[i] is the document's block i once the view holds a line.
  std::deque<Line> lines_;
  // The number of the oldest line shown, counted from the last clear; line n is the document's
  // block n - firstLine_.
  qint64 firstLine_ = 0;
  // The numbers of each slot's lines, oldest first, so that a new colour finds them without
  // looking at anyone else's.
  std::array<std::deque<qint64>, kChatSlots> slotLines_{};
  // Per slot, the lines numbered below this still want the slot's present colour; kNothingStale
  // when none does.
  static constexpr qint64 kNothingStale = -1;
  std::array<qint64, kChatSlots> staleBefore_{};
  // How many formats the document may gather before rebuild().
  qsizetype formatLimit_ = limits::kMaxChatViewFormats;
  // Where the mouse button was released, while the view handles that release.
  std::optional<QPoint> releasedAt_;
  int textSize_ = 10;
  bool scrollOff_ = false;
  bool empty_ = true;
  QMenu* popup_ = nullptr;
};

}  // namespace kivane::client
