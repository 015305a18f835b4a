#pragma once
// The chat side of the main window: the chat view, the input line, the phrase buttons, the
// chatter sounds and smileys, the chat's options, and the lines the program itself writes into
// the chat.

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <string_view>

#include "client/chat_text.h"

class QAbstractButton;
class QAction;
class QActionGroup;
class QLineEdit;
class QMenu;
class QWidget;

namespace kivane::client {

class ChatView;
class ClientCore;

// The chat's widgets on the game panel, its popups and its items of the Options menu.
class ChatSide : public QObject {
  Q_OBJECT

 public:
  // What the chat asks of the rest of the window.
  struct Hooks {
    std::function<void(std::string_view bytes)> send;
    std::function<void(const QString& url)> openUrl;
    // Plays a clip whatever "Play Sounds" says: a chatter sound is heard as long as the listener
    // wants chatter sounds.
    std::function<void(const QString& name)> playSound;
    // "Turn Sound": true for the new one.
    std::function<void(bool isNew)> turnSoundChosen;
    // The user changed one of the chat's options that the settings file keeps.
    std::function<void()> optionChanged;
  };

  // Builds the chat's widgets on `panel` and its popups on `window`. `core` tells whether the
  // client is logged in, under which number, and the names of the seats.
  ChatSide(const ClientCore& core, QWidget* window, QWidget* panel, Hooks hooks);

  // Adds the sound and chat options to `options`, and the chat's own items to the chat view's
  // popup.
  void buildMenus(QMenu* options);

  // A line of the program's own, in the system colour.
  void systemLine(std::string_view text);
  // CMD_chat and CMD_action from the host.
  void chatReceived(int sender, std::string_view text);
  // CMD_playasound from the host.
  void soundRequested(int sender, std::string_view sound);
  // "Play Sounds": whether the game's own sounds are heard.
  bool playsSounds() const;
  // One tick of the window's dispatch timer: counts the pause between phrases.
  void tick() { throttle_.tick(); }
  // One frame's share of what new lines changed in the earlier ones (a sender's new colour); true
  // while some remains for the next frame.
  bool drawStep();
  // All of it at once.
  void drawAll();

  // The chat colour: the input line's font colour, sent with every line.
  void setChatColour(ColourValue colour);
  ColourValue chatColour() const { return chatColour_; }

  // The options the settings file keeps, set without counting as the user's change.
  int textSize() const;
  // Every text style takes the size; the "Text Size" item of that size is ticked, or none.
  void setTextSize(int points);
  void setPlaySounds(bool on);
  bool playerPhraseSounds() const;
  void setPlayerPhraseSounds(bool on);
  // Ticks "Classic" or "New".
  void setTurnSound(bool isNew);
  // Puts a phrase on button 1..9: its tooltip.
  void setPhrase(int button, const QString& phrase);
  QString phrase(int button) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildInput();
  void buildPhraseButtons();
  void buildSmileys();
  void sendit();
  void b_phrase1Click(int button);
  void soundItemClick(int tag);
  void smileyItemClick(int tag);
  void setScrollChatOff(bool off);
  void clearMainChat();
  // Opens `menu` at the bottom-right corner of `button`, taken as a point of the window.
  void popupBelow(QMenu* menu, const QWidget* button);

  const ClientCore& core_;
  QWidget* window_;
  QWidget* panel_;
  Hooks hooks_;
  ChatView* chat_ = nullptr;
  QLineEdit* mychat_ = nullptr;
  std::array<QAbstractButton*, 11> phraseButtons_{};  // b_phrase1 .. b_phrase10
  QAbstractButton* smilies_ = nullptr;
  QMenu* popupSounds_ = nullptr;
  QMenu* popupSmilies_ = nullptr;
  QAction* playSounds_ = nullptr;
  QAction* phraseSounds_ = nullptr;
  QActionGroup* textSizes_ = nullptr;
  std::array<QAction*, 2> turnSounds_{};  // Classic1, New1
  QAction* scrollChatOff1_ = nullptr;
  QAction* scrollChatOff2_ = nullptr;
  ColourValue chatColour_ = kBlackColour;
  PhraseThrottle throttle_;
};

}  // namespace kivane::client
