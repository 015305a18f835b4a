// The chat side of the main window: the chat view, the input line, the phrase buttons, the
// chatter sounds and smileys, and the chat's options.
#include <QActionGroup>
#include <QClipboard>
#include <QColorDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "client/ui/chat_view.h"
#include "client/ui/main_window.h"
#include "client/ui/main_window_look.h"
#include "client/ui/smileys.h"

namespace kivane {

using namespace window_look;

// Builds and runs the chat side of the main window: the input line with its paste popup, nine
// phrase buttons and a tenth for the chatter sounds menu, the smiley button and its menu, and the
// chat items of the Options menu and of the chat view's popup. Typed lines, phrases and chatter
// sounds leave through send() as requests built by the client helpers, and only while core_
// reports a login. Incoming chat, system lines and chatter-sound notices all end in
// chat_->addlinetochat. buildChatInput needs panel_, buildChatMenus needs chat_, and chatColour_
// is shared by the colour item, the input line's palette and every outgoing line.
void Tchat::buildChatInput() {
  mychat_ = new QLineEdit(panel_);
  mychat_->setObjectName(QStringLiteral("mychat"));
  mychat_->setGeometry(410, 473, 247, 22);
  mychat_->setFont(tableFont(kTextPixels));
  // The placeholder is real text, not a hint, so smileyItemClick removes it before appending.
  mychat_->setText(kChatPlaceholder);
  mychat_->installEventFilter(this);
  connect(mychat_, &QLineEdit::returnPressed, this, &Tchat::sendit);
  mychat_->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* popupMychat = new QMenu(this);
  popupMychat->setObjectName(QStringLiteral("popup_mychat"));
  QAction* paste = popupMychat->addAction(QStringLiteral("Paste"), this, [this] {
    const QString clip = QGuiApplication::clipboard()->text();
    // Paste replaces the whole line instead of inserting at the cursor; an empty clipboard leaves
    // the line as it was.
    if (!clip.isEmpty()) mychat_->setText(clip);
  });
  paste->setObjectName(QStringLiteral("Paste1"));
  connect(mychat_, &QWidget::customContextMenuRequested, this,
          [this, popupMychat](QPoint at) { popupMychat->popup(mychat_->mapToGlobal(at)); });
  // The palette can only be set now that mychat_ exists.
  setChatColour(chatColour_);

  // Buttons are numbered from 1, so phraseButtons_ is indexed by that number and its slot 0 stays
  // unused, while kPhraseX and kDefaultPhrases take button - 1: button 3 uses kPhraseX[2] and
  // kDefaultPhrases[2].
  for (int button = 1; button <= 10; ++button) {
    auto* phrase = new QToolButton(panel_);
    phrase->setObjectName(QStringLiteral("b_phrase%1").arg(button));
    const bool sounds = button == 10;
    phrase->setGeometry(sounds ? 659 : kPhraseX[static_cast<std::size_t>(button - 1)], 212, 25, 19);
    phrase->setFont(tableFont(11, true));
    // U+266A, a note: the chatter sounds.
    phrase->setText(sounds ? QStringLiteral("\u266A") : QString::number(button));
    // The tooltip is where a button's phrase lives: b_phrase1Click reads it back as the text to
    // send.
    phrase->setToolTip(
        sounds ? QStringLiteral("Chatter Sounds")
               : QLatin1StringView(kDefaultPhrases[static_cast<std::size_t>(button - 1)]));
    phraseButtons_[static_cast<std::size_t>(button)] = phrase;
    if (sounds) {
      connect(phrase, &QToolButton::clicked, this,
              [this, phrase] { popupBelow(popupSounds_, phrase); });
    } else {
      connect(phrase, &QToolButton::clicked, this, [this, button] { b_phrase1Click(button); });
    }
  }
  popupSounds_ = new QMenu(this);
  popupSounds_->setObjectName(QStringLiteral("popup_sounds"));
  // The bound is inclusive, since tag 0 is the "<Cancel>" item and soundItemClick ignores it; tags
  // 1 to kChatterSounds are the sounds.
  for (int tag = 0; tag <= client::kChatterSounds; ++tag) {
    const QString caption =
        tag == 0
            ? QStringLiteral("<Cancel>")
            : QString::fromUtf8(client::chatterSoundCaption(tag).data(),
                                static_cast<qsizetype>(client::chatterSoundCaption(tag).size()));
    QAction* item = popupSounds_->addAction(caption, this, [this, tag] { soundItemClick(tag); });
    item->setObjectName(tag == 0 ? QStringLiteral("Cancel1") : QStringLiteral("wave%1").arg(tag));
    item->setData(tag);
    item->setToolTip(caption);
  }

  auto* smilies = new QToolButton(panel_);
  smilies->setObjectName(QStringLiteral("button_smilies"));
  smilies->setGeometry(660, 475, 22, 20);
  smilies->setIcon(QPixmap::fromImage(client::smileyPicture(0)));
  smilies_ = smilies;
  popupSmilies_ = new QMenu(this);
  popupSmilies_->setObjectName(QStringLiteral("popup_smilies"));
  // Smiley tags start at 10, so tag 10 shows picture 0 and inserts ":)#10" into the line.
  for (int tag = 10; tag < 10 + client::kSmileyPictures; ++tag) {
    QAction* item = popupSmilies_->addAction(
        QIcon(QPixmap::fromImage(client::smileyPicture(tag - 10))),
        QStringLiteral(":)#%1").arg(tag), this, [this, tag] { smileyItemClick(tag); });
    item->setData(tag);
  }
  connect(smilies, &QToolButton::clicked, this, [this] { popupBelow(popupSmilies_, smilies_); });
}

void Tchat::buildChatMenus(QMenu* options) {
  // Makes a checkable item in `menu` with the given caption, object name and starting tick.
  const auto tick = [this](QMenu* menu, const char* caption, const char* name, bool checked) {
    QAction* item = menu->addAction(QLatin1StringView(caption));
    item->setObjectName(QLatin1StringView(name));
    item->setCheckable(true);
    item->setChecked(checked);
    return item;
  };
  options->addSeparator();
  playSounds_ = tick(options, "Play Sounds", "PlaySounds1", true);
  phraseSounds_ = tick(options, "Player Phrase Sounds", "PlayerPhraseSounds1", true);
  QMenu* turnSound = options->addMenu(QStringLiteral("Turn Sound"));
  turnSound->setObjectName(QStringLiteral("TurnSound1"));
  auto* turnSounds = new QActionGroup(this);
  for (const auto& [caption, name, tag] :
       {std::tuple{"Classic", "Classic1", 0}, std::tuple{"New", "New1", 1}}) {
    // "Classic" (tag 0) starts ticked; the group keeps exactly one of the two checked.
    QAction* item = tick(turnSound, caption, name, tag == 0);
    item->setData(tag);
    turnSounds->addAction(item);
    connect(item, &QAction::triggered, this,
            [this, tag = tag] { core_->setTurnSoundNew(tag == 1); });
  }
  QAction* textColour = options->addAction(QStringLiteral("Text Color"), this, [this] {
    const QColor chosen = QColorDialog::getColor(client::screenColour(chatColour_), this);
    // A cancelled dialog returns an invalid colour, and the old colour stays.
    if (!chosen.isValid()) return;
    // Packs red into the low byte: red 0x12, green 0x34, blue 0x56 give 0x563412.
    setChatColour(static_cast<client::ColourValue>(chosen.red()) |
                  static_cast<client::ColourValue>(chosen.green()) << 8 |
                  static_cast<client::ColourValue>(chosen.blue()) << 16);
  });
  textColour->setObjectName(QStringLiteral("TextColor1"));
  QMenu* textSize = options->addMenu(QStringLiteral("Text Size"));
  textSize->setObjectName(QStringLiteral("TextSize1"));
  auto* sizes = new QActionGroup(this);
  for (int points : kTextSizes) {
    QAction* item = textSize->addAction(QString::number(points));
    item->setObjectName(QStringLiteral("N%1").arg(points));
    item->setCheckable(true);
    // The item for the chat view's current size starts ticked.
    item->setChecked(points == chat_->textSize());
    item->setData(points);
    sizes->addAction(item);
    connect(item, &QAction::triggered, this, [this, points] { chat_->setTextSize(points); });
  }

  // Two items, one state: the Options menu's and the chat view's popup's.
  scrollChatOff2_ = tick(options, "Scroll Chat Off", "ScrollChatOff2", false);
  scrollChatOff2_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  scrollChatOff1_ = tick(chat_->popupMenu(), "Scroll Chat Off", "ScrollChatOff1", false);
  scrollChatOff1_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  // Both items go through setScrollChatOff, which ticks both, so either shortcut or menu keeps the
  // two in step.
  for (QAction* item : {scrollChatOff1_, scrollChatOff2_})
    connect(item, &QAction::triggered, this, [this](bool off) { setScrollChatOff(off); });
  QAction* clear1 =
      options->addAction(QStringLiteral("Clear Main Chat"), this, &Tchat::clearMainChat);
  clear1->setObjectName(QStringLiteral("ClearMainChat1"));
  QAction* clear2 =
      chat_->popupMenu()->addAction(QStringLiteral("Clear Main Chat"), this, &Tchat::clearMainChat);
  clear2->setObjectName(QStringLiteral("ClearMainChat2"));
}

void Tchat::setChatColour(client::ColourValue colour) {
  chatColour_ = colour;
  QPalette palette = mychat_->palette();
  palette.setColor(QPalette::Text, client::screenColour(colour));
  mychat_->setPalette(palette);
}

void Tchat::setScrollChatOff(bool off) {
  chat_->setScrollOff(off);
  scrollChatOff1_->setChecked(off);
  scrollChatOff2_->setChecked(off);
}

void Tchat::clearMainChat() {
  chat_->clearChat();
  // Focus goes back to the input line so typing can resume at once.
  mychat_->setFocus();
}

void Tchat::popupBelow(QMenu* menu, const QWidget* button) {
  // The point is one pixel below and right of the button's bottom-right corner, mapped to the
  // screen from the central widget's coordinates.
  menu->popup(centralWidget()->mapToGlobal(button->geometry().bottomRight() + QPoint(1, 1)));
}

void Tchat::sendit() {
  // Before login nothing is sent and the typed text stays in the line.
  if (!core_->loggedin()) return;
  const std::string request = client::typedLineRequest(
      core_->mynumber(), mychat_->text().toStdString(), client::colourText(chatColour_));
  // An empty request sends nothing, yet the line is still cleared.
  if (!request.empty()) send(request);
  mychat_->clear();
}

void Tchat::b_phrase1Click(int button) {
  // Before login there is no number to send under; the pause is left alone.
  if (!core_->loggedin() || !throttle_.take()) return;
  // The phrase text is read from the button's tooltip, where buildChatInput or the phrase editor
  // put it.
  const QString phrase = phraseButtons_[static_cast<std::size_t>(button)]->toolTip();
  send(client::phraseRequest(core_->mynumber(), phrase.toStdString(),
                             client::colourText(chatColour_)));
}

void Tchat::soundItemClick(int tag) {
  // Tag 0 is "<Cancel>", and before login there is no number to send under.
  if (tag == 0 || !core_->loggedin()) return;
  send(client::chatterSoundRequest(core_->mynumber(), tag));
}

void Tchat::smileyItemClick(int tag) {
  if (mychat_->text() == kChatPlaceholder) mychat_->clear();
  mychat_->setText(mychat_->text() + QStringLiteral(":)#%1").arg(tag));
  // Puts the cursor after the inserted smiley so typing continues behind it.
  mychat_->setCursorPosition(static_cast<int>(mychat_->text().size()));
}

void Tchat::systemLine(std::string_view text) {
  // Chat lines start with the sender's number and "+"; 0 marks a system line.
  std::string line = "0+";
  line.append(text);
  chat_->addlinetochat(line, client::kSystemLineColour);
}

void Tchat::chatReceived(std::string_view data) {
  const client::ReceivedChat chat = client::splitReceivedChat(data);
  chat_->addlinetochat(chat.line, chat.colour);
}

void Tchat::soundRequested(std::string_view data) {
  const std::optional<client::SoundRequest> request = client::readSoundRequest(data);
  if (!request) return;
  // Only the twenty chatter sounds: a peer cannot make every window play the winner's fanfare.
  const int tag = client::chatterSoundTag(request->sound);
  // Tag 0 means the name is not one of the chatter sounds.
  if (tag == 0) return;
  // With "Player Phrase Sounds" ticked the sound is played and no chat line is written; otherwise
  // the sound is shown as text instead.
  if (phraseSounds_->isChecked()) {
    // Heard whatever "Play Sounds" says.
    effects_.playSound(QStringLiteral("wave%1").arg(tag));
    return;
  }
  // Only seats have a name label to name the sender by.
  if (request->sender < 1 || request->sender > client::kSeatCount) return;
  // Sender 2 gives "2+", then seat 2's name, then ": <Chatter Sound> " and the sound's caption.
  std::string line = std::to_string(request->sender);
  line.append("+")
      .append(core_->view().seats[static_cast<std::size_t>(request->sender)].name)
      .append(": <Chatter Sound> ")
      .append(client::chatterSoundCaption(tag));
  chat_->addlinetochat(line, client::kSystemLineColour);
}

}  // namespace kivane
