#pragma once
// The chat view `mainchat`: lines of players and of the program, coloured by sender, with
// clickable links and smiley pictures.

#include <QColor>
#include <QStringList>
#include <QTextBrowser>
#include <array>
#include <functional>
#include <string_view>

#include "client/chat_text.h"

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
  // sender's lines. False when the line was dropped (no sender slot).
  bool addlinetochat(int sender, std::string_view body, ColourValue colour);
  // "Clear Main Chat": an empty view whose next link is number 0 again.
  void clearChat();

  // "Text Size" in points, for all text and links.
  void setTextSize(int points);
  int textSize() const { return textSize_; }
  // "Scroll Chat Off": new lines leave the view where it stands.
  void setScrollOff(bool off) { scrollOff_ = off; }
  bool scrollOff() const { return scrollOff_; }

  // `linkurls`: the address of every link since the last clear, by link number.
  const QStringList& linkurls() const { return linkurls_; }
  QColor slotColour(int slot) const { return slotColours_[static_cast<std::size_t>(slot)]; }
  // `popup_mainchat`; the window adds its own items to it.
  QMenu* popupMenu() const { return popup_; }

  static QColor linkColour();
  // Serves the smiley pictures ("smiley:N") to the document.
  QVariant loadResource(int type, const QUrl& name) override;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QTextCharFormat slotFormat(int slot) const;
  QTextCharFormat linkFormat(int number) const;
  // Gives every earlier line of `slot` the slot's present colour.
  void recolour(int slot);

  std::function<void(const QString&)> openLink_;
  std::array<QColor, kChatSlots> slotColours_{};
  QStringList linkurls_;
  int textSize_ = 10;
  bool scrollOff_ = false;
  bool empty_ = true;
  QMenu* popup_ = nullptr;
};

}  // namespace kivane::client
