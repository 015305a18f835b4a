/*
 * Builds and runs the chat side of the game panel. It covers the chat view, the chat line with its
 * paste menu, ten phrase buttons (nine phrases and a chatter-sound menu), the smiley menu, and the
 * chat items of the Options menu. Outgoing requests are built from the core's login state and
 * number and leave through the hooks. The host's chat, sounds and program lines arrive through
 * chatReceived, soundRequested and systemLine and land in the chat view. The constructor builds
 * everything but the menu items; buildMenus must run before any call that reads those items, since
 * their pointers are set only there.
 */
#include "client/ui/chat_side.h"

#include <QActionGroup>
#include <QClipboard>
#include <QColorDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "client/client_core.h"
#include "client/ui/chat_view.h"
#include "client/ui/game_panel.h"
#include "client/ui/smileys.h"
#include "look/labels.h"
#include "look/table_colours.h"

namespace kivane::client {

namespace {

const QString kChatPlaceholder = QStringLiteral("<Enter Chat Here>");
constexpr std::array<const char*, 9> kDefaultPhrases{
    "Way To Go!", "Good One!", "Nice Try!",         "Excellent!",         "Brilliant!",
    "Wow, WTG!",  "Thanks!",   "Way To Go Teamie!", "Good Game Everyone!"};
constexpr std::array<int, 4> kTextSizes{8, 10, 12, 14};

// The program's own words are sender 0's.
constexpr int kSystemSender = 0;

// A chatter sound shown instead of heard, under the sender's name.
std::string chatterSoundLine(std::string_view name, int tag) {
  std::string line(name);
  line.append(": <Chatter Sound> ").append(chatterSoundCaption(tag));
  return line;
}

}  // namespace

// The view is created before anything else because buildInput sets its focus policy and buildMenus
// adds to its popup menu.
ChatSide::ChatSide(const ClientCore& core, QWidget* window, QWidget* panel, Hooks hooks)
    : QObject(window), core_(core), window_(window), panel_(panel), hooks_(std::move(hooks)) {
  // The view checks that a link is a web address; the address goes out through the hooks.
  chat_ = new ChatView([this](const QString& address) { hooks_.openUrl(address); }, panel_);
  GamePanel::place(chat_);
  chat_->setStyleSheet(QStringLiteral("QTextBrowser { background: %1; }").arg(look::kCream.name()));
  buildInput();
  buildPhraseButtons();
  buildSmileys();
}

void ChatSide::buildInput() {
  mychat_ = new QLineEdit(panel_);
  mychat_->setObjectName(QStringLiteral("mychat"));
  GamePanel::place(mychat_);
  mychat_->setFont(look::tableFont(look::kTextPixels));
  mychat_->setText(kChatPlaceholder);
  // The filter lets eventFilter take Esc and clear the placeholder before the line sees a key.
  mychat_->installEventFilter(this);
  // Tab goes from the board (the panel's focus proxy) straight to the chat line; the chat view
  // takes the focus only from a click, to copy from it.
  QWidget::setTabOrder(panel_->focusProxy(), mychat_);
  chat_->setFocusPolicy(Qt::ClickFocus);
  connect(mychat_, &QLineEdit::returnPressed, this, &ChatSide::sendit);
  mychat_->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* popupMychat = new QMenu(window_);
  popupMychat->setObjectName(QStringLiteral("popup_mychat"));
  // Paste replaces the whole line rather than inserting at the cursor; an empty clipboard leaves
  // the line as it is.
  QAction* paste = popupMychat->addAction(QStringLiteral("Paste"), this, [this] {
    const QString clip = QGuiApplication::clipboard()->text();
    if (!clip.isEmpty()) mychat_->setText(clip);
  });
  paste->setObjectName(QStringLiteral("Paste1"));
  connect(mychat_, &QWidget::customContextMenuRequested, this,
          [this, popupMychat](QPoint at) { popupMychat->popup(mychat_->mapToGlobal(at)); });
  // Applies the starting colour to the line's text palette.
  setChatColour(chatColour_);
}

void ChatSide::buildPhraseButtons() {
  // Buttons 1..9 send phrases and button 10 opens the chatter-sound menu. Each is stored in
  // phraseButtons_ under its own number.
  for (int button = 1; button <= 10; ++button) {
    auto* phrase = new QToolButton(panel_);
    phrase->setObjectName(QStringLiteral("b_phrase%1").arg(button));
    GamePanel::place(phrase);
    const bool sounds = button == 10;
    phrase->setFont(look::tableFont(11, true));
    // U+266A, a note: the chatter sounds.
    phrase->setText(sounds ? QStringLiteral("\u266A") : QString::number(button));
    // The tooltip holds the phrase itself: phrase() and b_phrase1Click read it back, and setPhrase
    // replaces it. Button n starts with kDefaultPhrases[n - 1].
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
  popupSounds_ = new QMenu(window_);
  popupSounds_->setObjectName(QStringLiteral("popup_sounds"));
  // Tag 0 is the Cancel item, which soundItemClick ignores; tags 1..kChatterSounds are named
  // "wave<n>" after their sounds.
  for (int tag = 0; tag <= kChatterSounds; ++tag) {
    const QString caption =
        tag == 0 ? QStringLiteral("<Cancel>") : look::fromUtf8(chatterSoundCaption(tag));
    QAction* item = popupSounds_->addAction(caption, this, [this, tag] { soundItemClick(tag); });
    item->setObjectName(tag == 0 ? QStringLiteral("Cancel1") : QStringLiteral("wave%1").arg(tag));
    item->setData(tag);
    item->setToolTip(caption);
  }
}

void ChatSide::buildSmileys() {
  auto* smilies = new QToolButton(panel_);
  smilies->setObjectName(QStringLiteral("button_smilies"));
  GamePanel::place(smilies);
  smilies->setIcon(QPixmap::fromImage(smileyPicture(0)));
  smilies_ = smilies;
  popupSmilies_ = new QMenu(window_);
  popupSmilies_->setObjectName(QStringLiteral("popup_smilies"));
  // Smiley tags start at 10 and picture tag - 10 is shown. Each item's caption is the same
  // ":)#<tag>" text that smileyItemClick appends, so the first picture gives ":)#10".
  for (int tag = 10; tag < 10 + kSmileyPictures; ++tag) {
    QAction* item = popupSmilies_->addAction(QIcon(QPixmap::fromImage(smileyPicture(tag - 10))),
                                             QStringLiteral(":)#%1").arg(tag), this,
                                             [this, tag] { smileyItemClick(tag); });
    item->setData(tag);
  }
  connect(smilies, &QToolButton::clicked, this, [this] { popupBelow(popupSmilies_, smilies_); });
}

void ChatSide::buildMenus(QMenu* options) {
  // Makes a checkable item with an object name and a starting state.
  const auto tick = [](QMenu* menu, const char* caption, const char* name, bool checked) {
    QAction* item = menu->addAction(QLatin1StringView(caption));
    item->setObjectName(QLatin1StringView(name));
    item->setCheckable(true);
    item->setChecked(checked);
    return item;
  };
  options->addSeparator();
  playSounds_ = tick(options, "&Play Sounds", "PlaySounds1", true);
  phraseSounds_ = tick(options, "Player P&hrase Sounds", "PlayerPhraseSounds1", true);
  for (QAction* item : {playSounds_, phraseSounds_})
    connect(item, &QAction::triggered, this, [this] { hooks_.optionChanged(); });
  QMenu* turnSound = options->addMenu(QStringLiteral("&Turn Sound"));
  turnSound->setObjectName(QStringLiteral("TurnSound1"));
  auto* turnSounds = new QActionGroup(this);
  // Classic (tag 0) starts ticked. The group keeps one of the two ticked, and turnSounds_ is
  // indexed by tag for setTurnSound.
  for (const auto& [caption, name, tag] :
       {std::tuple{"&Classic", "Classic1", 0}, std::tuple{"&New", "New1", 1}}) {
    QAction* item = tick(turnSound, caption, name, tag == 0);
    item->setData(tag);
    turnSounds->addAction(item);
    turnSounds_[static_cast<std::size_t>(tag)] = item;
    connect(item, &QAction::triggered, this,
            [this, tag = tag] { hooks_.turnSoundChosen(tag == 1); });
  }
  QAction* textColour = options->addAction(QStringLiteral("Te&xt Color"), this, [this] {
    // The dialog starts from the current colour; Cancel returns an invalid colour and nothing
    // changes.
    const QColor chosen = QColorDialog::getColor(screenColour(chatColour_), window_);
    if (!chosen.isValid()) return;
    // Packs red into the low byte, then green, then blue: red 255, green 128, blue 0 gives 255 +
    // 128 * 256 = 33023.
    setChatColour(static_cast<ColourValue>(chosen.red()) |
                  static_cast<ColourValue>(chosen.green()) << 8 |
                  static_cast<ColourValue>(chosen.blue()) << 16);
    hooks_.optionChanged();
  });
  textColour->setObjectName(QStringLiteral("TextColor1"));
  QMenu* textSize = options->addMenu(QStringLiteral("Text Si&ze"));
  textSize->setObjectName(QStringLiteral("TextSize1"));
  // A stored size that no item offers ticks none of them.
  textSizes_ = new QActionGroup(this);
  // ExclusiveOptional lets every item be unticked, which an exclusive group would not allow.
  textSizes_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (int points : kTextSizes) {
    QAction* item = textSize->addAction(QString::number(points));
    item->setObjectName(QStringLiteral("N%1").arg(points));
    item->setCheckable(true);
    // Ticks the item that matches the chat view's current size.
    item->setChecked(points == chat_->textSize());
    item->setData(points);
    textSizes_->addAction(item);
    connect(item, &QAction::triggered, this, [this, points] {
      setTextSize(points);
      hooks_.optionChanged();
    });
  }

  // Two items, one state: the Options menu's and the chat view's popup's.
  scrollChatOff2_ = tick(options, "Sc&roll Chat Off", "ScrollChatOff2", false);
  scrollChatOff2_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  scrollChatOff1_ = tick(chat_->popupMenu(), "Scroll Chat Off", "ScrollChatOff1", false);
  scrollChatOff1_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  // Each item's triggered signal carries its new checked state; setScrollChatOff copies that state
  // to the view and to both items, so they stay in step.
  for (QAction* item : {scrollChatOff1_, scrollChatOff2_})
    connect(item, &QAction::triggered, this, [this](bool off) { setScrollChatOff(off); });
  QAction* clear1 =
      options->addAction(QStringLiteral("&Clear Main Chat"), this, &ChatSide::clearMainChat);
  clear1->setObjectName(QStringLiteral("ClearMainChat1"));
  QAction* clear2 = chat_->popupMenu()->addAction(QStringLiteral("Clear Main Chat"), this,
                                                  &ChatSide::clearMainChat);
  clear2->setObjectName(QStringLiteral("ClearMainChat2"));
}

bool ChatSide::eventFilter(QObject* watched, QEvent* event) {
  // Esc leaves the chat line and gives the keys back to the game (the panel hands the focus on to
  // the board).
  if (watched == mychat_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    // The event is consumed, so the Esc never reaches the line.
    panel_->setFocus(Qt::ShortcutFocusReason);
    return true;
  }
  // The placeholder goes before the first key reaches the line, Enter included.
  if (watched == mychat_ && event->type() == QEvent::KeyPress &&
      mychat_->text() == kChatPlaceholder)
    mychat_->clear();
  return QObject::eventFilter(watched, event);
}

bool ChatSide::playsSounds() const {
  return playSounds_->isChecked();
}

void ChatSide::setPlaySounds(bool on) {
  playSounds_->setChecked(on);
}

bool ChatSide::playerPhraseSounds() const {
  return phraseSounds_->isChecked();
}

void ChatSide::setPlayerPhraseSounds(bool on) {
  phraseSounds_->setChecked(on);
}

int ChatSide::textSize() const {
  return chat_->textSize();
}

void ChatSide::setTextSize(int points) {
  chat_->setTextSize(points);
  // Set on every item, not only the matching one: a size no item offers unticks them all.
  for (QAction* item : textSizes_->actions()) item->setChecked(item->data().toInt() == points);
}

void ChatSide::setTurnSound(bool isNew) {
  // setChecked emits toggled, not triggered, so no hook runs; the group unticks the other item.
  turnSounds_[isNew ? 1 : 0]->setChecked(true);
}

void ChatSide::setPhrase(int button, const QString& phrase) {
  // at() checks the index against the array's size.
  phraseButtons_.at(static_cast<std::size_t>(button))->setToolTip(phrase);
}

void ChatSide::setChatColour(ColourValue colour) {
  // The colour is kept in packed form; the screen colour is derived from it only for the palette.
  chatColour_ = colour;
  QPalette palette = mychat_->palette();
  palette.setColor(QPalette::Text, screenColour(colour));
  mychat_->setPalette(palette);
}

void ChatSide::setScrollChatOff(bool off) {
  chat_->setScrollOff(off);
  scrollChatOff1_->setChecked(off);
  scrollChatOff2_->setChecked(off);
}

void ChatSide::clearMainChat() {
  chat_->clearChat();
  // After clearing, the focus returns to the chat line.
  mychat_->setFocus();
}

void ChatSide::popupBelow(QMenu* menu, const QWidget* button) {
  // The menu's top-left corner goes one pixel below and to the right of the button's bottom-right
  // corner.
  menu->popup(panel_->parentWidget()->mapToGlobal(button->geometry().bottomRight() + QPoint(1, 1)));
}

void ChatSide::sendit() {
  // Before login nothing is sent and the typed line is kept.
  if (!core_.loggedin()) return;
  const std::string request =
      typedLineRequest(core_.mynumber(), mychat_->text().toStdString(), colourText(chatColour_));
  // An empty request sends nothing, but the line is still cleared below.
  if (!request.empty()) hooks_.send(request);
  mychat_->clear();
}

QString ChatSide::phrase(int button) const {
  return phraseButtons_.at(static_cast<std::size_t>(button))->toolTip();
}

void ChatSide::b_phrase1Click(int button) {
  // Before login there is no number to send under; the pause is left alone.
  if (!core_.loggedin() || !throttle_.take()) return;
  const QString phrase = phraseButtons_[static_cast<std::size_t>(button)]->toolTip();
  hooks_.send(phraseRequest(core_.mynumber(), phrase.toStdString(), colourText(chatColour_)));
}

void ChatSide::soundItemClick(int tag) {
  // Cancel (tag 0) and any click before login send nothing.
  if (tag == 0 || !core_.loggedin()) return;
  hooks_.send(chatterSoundRequest(core_.mynumber(), tag));
}

void ChatSide::smileyItemClick(int tag) {
  // The placeholder is removed first, so the smiley code is not appended to "<Enter Chat Here>".
  // The cursor then goes to the end of the line.
  if (mychat_->text() == kChatPlaceholder) mychat_->clear();
  mychat_->setText(mychat_->text() + QStringLiteral(":)#%1").arg(tag));
  mychat_->setCursorPosition(static_cast<int>(mychat_->text().size()));
}

bool ChatSide::drawStep() {
  return chat_->recolourStep();
}

void ChatSide::drawAll() {
  chat_->flush();
}

void ChatSide::systemLine(std::string_view text) {
  // Program lines are added under sender 0 in the system line colour.
  chat_->addlinetochat(kSystemSender, text, kSystemLineColour);
}

void ChatSide::chatReceived(int sender, std::string_view text) {
  // The received text carries its own colour, which is split from the line before display.
  const ReceivedChat chat = splitReceivedChat(text);
  chat_->addlinetochat(sender, chat.line, chat.colour);
}

void ChatSide::soundRequested(int sender, std::string_view sound) {
  // Only the twenty chatter sounds: a peer cannot make every window play the winner's fanfare.
  const int tag = chatterSoundTag(sound);
  // Tag 0 is what an unknown sound name gives; such a request is ignored.
  if (tag == 0) return;
  if (phraseSounds_->isChecked()) {
    // Heard whatever "Play Sounds" says.
    hooks_.playSound(QStringLiteral("wave%1").arg(tag));
    return;
  }
  // Only seats have a name label to name the sender by.
  if (sender < 1 || sender > kSeats) return;
  // With phrase sounds off, the sound is shown as a line in the form "name: <Chatter Sound>
  // caption", using the seat's current name label.
  const std::string& name = core_.view().seats[static_cast<std::size_t>(sender)].name;
  chat_->addlinetochat(sender, chatterSoundLine(name, tag), kSystemLineColour);
}

}  // namespace kivane::client
