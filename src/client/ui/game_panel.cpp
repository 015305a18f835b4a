#include "client/ui/game_panel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <optional>
#include <utility>

#include "client/ui/board_view.h"
#include "look/labels.h"
#include "look/picture_button.h"
#include "look/table_colours.h"

namespace kivane::client {

namespace {

using look::fromBgr;
using look::kCream;

const QColor kFrameBorder = fromBgr(2586545);
const QColor kNewCardColour = fromBgr(1739955);

// One item's place in its parent.
struct Place {
  const char* name;
  QRect rect;
};

// Where the panel's items stand. A seat's row beside the board is its colour picture, then name,
// score, eyes and winner, each centred on the picture's middle so that the row reads as one line;
// the turn arrow and the "not playing" picture share the colour picture's row. The markers stand
// in the board's frame and move from square to square.
constexpr Place kPlaces[] = {
    // Centred in the window; this is its place in a window of the default size.
    {"panel_board", {12, 5, 687, 496}},
    {"FlatPanel1", {2, 16, 400, 400}},
    {"paintbox_board", {1, 1, BoardView::kSide, BoardView::kSide}},
    {"image_highlite", {0, 0, 40, 39}},
    {"image_bomb", {0, 0, 40, 39}},
    {"image_flash1", {0, 0, 40, 39}},
    {"image_flash2", {0, 0, 40, 39}},
    {"image_keyhighlight", {0, 0, 40, 39}},
    // Behind the card just drawn, 4 pixels wider on each side.
    {"shape_highlite", {0, 0, 48, 47}},
    // The hand at rest before its first sort: slot 7 leftmost, then slots 1 to 6.
    {"image_card7", {40, 454, 40, 39}},
    {"image_card1", {88, 454, 40, 39}},
    {"image_card2", {136, 454, 40, 39}},
    {"image_card3", {184, 454, 40, 39}},
    {"image_card4", {232, 454, 40, 39}},
    {"image_card5", {280, 454, 40, 39}},
    {"image_card6", {328, 454, 40, 39}},
    {"image_mouseover", {408, 39, 40, 39}},
    {"label_status", {1, 420, 400, 16}},
    {"label_playtoscore", {572, 12, 115, 16}},
    {"button_pass", {2, 420, 111, 15}},
    {"button_exchange", {290, 420, 111, 15}},
    {"button_start", {495, 54, 120, 30}},
    {"image_Turn", {406, 0, 27, 26}},
    {"image_color1", {424, 83, 25, 24}},
    {"label_playername1", {454, 87, 136, 16}},
    {"label_score1", {592, 87, 24, 16}},
    {"image_eyes1", {620, 87, 25, 16}},
    {"image_winner1", {650, 83, 25, 24}},
    {"image_color2", {424, 115, 25, 24}},
    {"label_playername2", {454, 119, 136, 16}},
    {"label_score2", {592, 119, 24, 16}},
    {"image_eyes2", {620, 119, 25, 16}},
    {"image_winner2", {650, 115, 25, 24}},
    {"image_color3", {424, 147, 25, 24}},
    {"image_notplaying3", {424, 147, 25, 24}},
    {"label_playername3", {454, 151, 136, 16}},
    {"label_score3", {592, 151, 24, 16}},
    {"image_eyes3", {620, 151, 25, 16}},
    {"image_winner3", {650, 147, 25, 24}},
    {"image_color4", {424, 179, 25, 24}},
    {"image_notplaying4", {424, 179, 25, 24}},
    {"label_playername4", {454, 183, 136, 16}},
    {"label_score4", {592, 183, 24, 16}},
    {"image_eyes4", {620, 183, 25, 16}},
    {"image_winner4", {650, 179, 25, 24}},
    // Ends just above the hover preview.
    {"image_logo", {420, 0, 150, 38}},
    // The chat side.
    {"mainchat", {410, 232, 274, 240}},
    {"mychat", {410, 473, 247, 22}},
    {"b_phrase1", {410, 212, 25, 19}},
    {"b_phrase2", {438, 212, 25, 19}},
    {"b_phrase3", {465, 212, 25, 19}},
    {"b_phrase4", {493, 212, 25, 19}},
    {"b_phrase5", {521, 212, 25, 19}},
    {"b_phrase6", {548, 212, 25, 19}},
    {"b_phrase7", {576, 212, 25, 19}},
    {"b_phrase8", {604, 212, 25, 19}},
    {"b_phrase9", {631, 212, 25, 19}},
    {"b_phrase10", {659, 212, 25, 19}},
    {"button_smilies", {660, 475, 22, 20}},
};

// A sorted hand stands in `handorder`, its first card here and each next one a step to the right;
// the selected card stands raised. It starts where the dealt hand's leftmost card rests (slot 7),
// so that a sort only changes the order of the cards and the hand does not shift sideways.
constexpr int kSortedLeft = 40;
constexpr int kCardStep = 48;
constexpr int kRaisedTop = 444;
constexpr QPoint kNewCardMargin{4, 4};

QString numbered(const char* name, int number) {
  return QLatin1StringView(name) + QString::number(number);
}

// Where the card of `slot` stands in the hand the view shows.
QPoint handPlace(const ClientView& v, int slot) {
  const QRect designed = GamePanel::placeOf(numbered("image_card", slot));
  int left = designed.left();
  if (v.handSorted) {
    const auto order = std::find(v.handorder.begin(), v.handorder.end(), slot);
    left = kSortedLeft + kCardStep * static_cast<int>(order - v.handorder.begin());
  }
  return {left, v.hand[static_cast<std::size_t>(slot)].raised ? kRaisedTop : designed.top()};
}

// The key of keyboard play a key press on the board stands for. Keys held with Ctrl, Alt or Meta
// belong to the menus' shortcuts.
std::optional<Key> playKey(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  const int key = event.key();
  if (key >= Qt::Key_1 && key <= Qt::Key_7)
    return static_cast<Key>(static_cast<int>(Key::Card1) + (key - Qt::Key_1));
  switch (key) {
    case Qt::Key_Left:
      return Key::Left;
    case Qt::Key_Right:
      return Key::Right;
    case Qt::Key_Up:
      return Key::Up;
    case Qt::Key_Down:
      return Key::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Key::Enter;
    case Qt::Key_P:
      return Key::Pass;
    case Qt::Key_E:
      return Key::Exchange;
    default:
      return {};
  }
}

// A chip of the picture set made small enough for a seat's colour picture, centred in it.
QPixmap seatChipOf(const QPixmap& chip, QSize size) {
  QPixmap seat(size);
  seat.fill(Qt::transparent);
  if (chip.isNull()) return seat;
  const QPixmap small = chip.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QPainter painter(&seat);
  painter.drawPixmap((size.width() - small.width()) / 2, (size.height() - small.height()) / 2,
                     small);
  return seat;
}

QLabel* placedPicture(QWidget* parent, const QString& name, const QPixmap& picture) {
  return look::pictureLabel(parent, name, GamePanel::placeOf(name), picture);
}

QLabel* placedText(QWidget* parent, const QString& name, const QColor& colour) {
  return look::textLabel(parent, name, GamePanel::placeOf(name), colour, true);
}

look::PictureButton* placedButton(QWidget* parent, const char* name, QPixmap picture) {
  auto* button = new look::PictureButton(std::move(picture), parent);
  button->setObjectName(QLatin1StringView(name));
  GamePanel::place(button);
  return button;
}

}  // namespace

QRect GamePanel::placeOf(QStringView name) {
  for (const Place& p : kPlaces)
    if (name == QLatin1StringView(p.name)) return p.rect;
  return {};
}

void GamePanel::place(QWidget* item) {
  item->setGeometry(placeOf(item->objectName()));
}

GamePanel::GamePanel(const ClientBoard* board, QWidget* parent)
    : QFrame(parent), pictures_(look::PictureSet::builtIn()), boardModel_(board) {
  setObjectName(QStringLiteral("panel_board"));
  place(this);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, look::kPanelColour);
  setPalette(palette);

  // Made in the order they overlap: later items are drawn over earlier ones.
  buildBoard();
  buildHand();
  status_ = placedText(this, QStringLiteral("label_status"), kCream);
  status_->setAlignment(Qt::AlignCenter);
  playto_ = placedText(this, QStringLiteral("label_playtoscore"), kCream);
  pass_ = placedButton(this, "button_pass", look::passButtonPicture());
  exchange_ = placedButton(this, "button_exchange", look::exchangeButtonPicture());
  start_ = placedButton(this, "button_start", look::startButtonPicture());
  buildSeats();
  buildKeys();

  logo_ = new QLabel(this);
  logo_->setObjectName(QStringLiteral("image_logo"));
  const QRect logoPlace = placeOf(logo_->objectName());
  logo_->setPixmap(
      look::logoPicture().scaled(logoPlace.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  logo_->setGeometry(logoPlace);
  logo_->setCursor(Qt::PointingHandCursor);
  logo_->installEventFilter(this);

  connect(start_, &look::PictureButton::clicked, this, &GamePanel::startClicked);
  connect(pass_, &look::PictureButton::clicked, this, &GamePanel::passClicked);
  connect(exchange_, &look::PictureButton::clicked, this, &GamePanel::exchangeClicked);
  connect(board_, &BoardView::released, this, [this](QPoint at, Qt::MouseButton) {
    Q_EMIT boardReleased(BoardView::squareOf(at.x()), BoardView::squareOf(at.y()));
  });
  connect(board_, &BoardView::moved, this, [this](QPoint at) {
    Q_EMIT boardHovered(BoardView::squareOf(at.x()), BoardView::squareOf(at.y()));
  });
  setMouseTracking(true);
  status_->setMouseTracking(true);
  status_->installEventFilter(this);
}

void GamePanel::buildBoard() {
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("FlatPanel1"));
  place(frame);
  frame->setStyleSheet(
      QStringLiteral("QFrame#FlatPanel1 { background: black; border: 1px solid %1; }")
          .arg(kFrameBorder.name()));
  board_ = new BoardView(boardModel_, &pictures_, frame);
  place(board_);

  highlite_ = placedPicture(frame, QStringLiteral("image_highlite"), look::highliteFrame());
  bomb_ = placedPicture(frame, QStringLiteral("image_bomb"), look::bombMarker());
  // The markers take a release of any button, as the board under them does (eventFilter).
  for (int marker : {1, 2}) {
    QLabel* flash = placedPicture(frame, numbered("image_flash", marker), look::flashFrame());
    flash->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    flash->setCursor(Qt::PointingHandCursor);
    flash->installEventFilter(this);
    flash_[static_cast<std::size_t>(marker)] = flash;
  }
  keyRing_ = placedPicture(frame, QStringLiteral("image_keyhighlight"), look::keyRing());
}

void GamePanel::buildHand() {
  newCard_ = new QFrame(this);
  newCard_->setObjectName(QStringLiteral("shape_highlite"));
  place(newCard_);
  newCard_->setStyleSheet(QStringLiteral("background: %1;").arg(kNewCardColour.name()));
  newCard_->hide();
  for (int slot = 1; slot <= 7; ++slot) {
    auto* card = new HandCard(&pictures_, this);
    card->setObjectName(numbered("image_card", slot));
    card->setToolTip(QString::number(slot));
    cards_[static_cast<std::size_t>(slot)] = card;
    connect(card, &HandCard::released, this, [this, slot](Qt::MouseButton button) {
      Q_EMIT cardReleased(slot, button == Qt::RightButton);
    });
  }
  mouseover_ = new HandCard(&pictures_, this);
  mouseover_->setObjectName(QStringLiteral("image_mouseover"));
  place(mouseover_);
}

void GamePanel::buildSeats() {
  // Drawn once: the seat pictures are set again on every change of the view.
  for (int colour = 1; colour <= 3; ++colour)
    seatChips_[static_cast<std::size_t>(colour)] = look::colourChip(colour);
  turn_ = placedPicture(this, QStringLiteral("image_Turn"), look::turnArrow());
  for (int seat = 1; seat <= kSeats; ++seat) {
    const auto i = static_cast<std::size_t>(seat);
    colours_[i] = placedPicture(this, numbered("image_color", seat), {});
    names_[i] = placedText(this, numbered("label_playername", seat), Qt::white);
    names_[i]->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(names_[i], &QWidget::customContextMenuRequested, this,
            [this, seat, label = names_[i]](QPoint at) {
              Q_EMIT seatMenuRequested(seat, label->mapToGlobal(at));
            });
    scores_[i] = placedText(this, numbered("label_score", seat), kCream);
    scores_[i]->setAlignment(Qt::AlignCenter);
    eyes_[i] = placedPicture(this, numbered("image_eyes", seat), look::eyesPicture());
    winners_[i] = placedPicture(this, numbered("image_winner", seat), look::winnerPicture());
    if (seat >= 3) {
      notPlaying_[i] =
          placedPicture(this, numbered("image_notplaying", seat), look::notPlayingPicture());
    }
  }
}

void GamePanel::buildKeys() {
  // The board takes the keys of play; the panel hands its focus on to the board, so that whoever
  // gives focus back to the game (the chat line on Esc) need not know the board.
  board_->setFocusPolicy(Qt::StrongFocus);
  board_->installEventFilter(this);
  setFocusProxy(board_);
  pass_->setAccessibleName(QStringLiteral("I have no moves"));
  pass_->setAccessibleDescription(QStringLiteral("Pass this turn (P)"));
  exchange_->setAccessibleName(QStringLiteral("Exchange card"));
  exchange_->setAccessibleDescription(
      QStringLiteral("Exchange the picked card, which has no free "
                     "square (E)"));
  start_->setAccessibleName(QStringLiteral("Start Game"));
  start_->setAccessibleDescription(QStringLiteral("Choose a game and start it (Ctrl+N)"));
}

void GamePanel::describe(const AccessibleWords& words) {
  // Set only when they change: a screen reader speaks each change of the focused widget's words.
  const auto say = [](QWidget* widget, const std::string& name, const std::string& description) {
    const QString newName = look::fromUtf8(name);
    const QString newDescription = look::fromUtf8(description);
    if (widget->accessibleName() != newName) widget->setAccessibleName(newName);
    if (widget->accessibleDescription() != newDescription)
      widget->setAccessibleDescription(newDescription);
  };
  say(board_, words.boardName, words.boardDescription);
  for (int slot = 1; slot <= kHandSlots; ++slot) {
    const auto i = static_cast<std::size_t>(slot);
    say(cards_[i], words.cardName[i], words.cardDescription[i]);
  }
  for (int seat = 1; seat <= kSeats; ++seat) {
    const auto i = static_cast<std::size_t>(seat);
    say(names_[i], words.seatName[i], words.seatDescription[i]);
  }
}

void GamePanel::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  // The game starts with the keys on the board, not in the chat line.
  if (!std::exchange(focusGiven_, true)) board_->setFocus(Qt::OtherFocusReason);
}

bool GamePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == board_ && event->type() == QEvent::KeyPress) {
    const std::optional<Key> pressed = playKey(*static_cast<QKeyEvent*>(event));
    if (!pressed) return false;
    Q_EMIT boardKey(*pressed);
    return true;
  }
  for (int marker : {1, 2}) {
    if (watched != flash_[static_cast<std::size_t>(marker)]) continue;
    // The press is kept, so that the release comes back to the marker it began on.
    if (event->type() == QEvent::MouseButtonPress) return true;
    if (event->type() == QEvent::MouseButtonRelease) {
      Q_EMIT markerReleased(marker);
      return true;
    }
  }
  if (watched == logo_ && event->type() == QEvent::MouseButtonRelease) {
    // A press that wandered off the logo before its release is no click.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && logo_->rect().contains(mouse->position().toPoint()))
      Q_EMIT logoClicked();
    return true;
  }
  if (watched == status_ && event->type() == QEvent::MouseMove) Q_EMIT hoverLeft();
  return QFrame::eventFilter(watched, event);
}

void GamePanel::mouseMoveEvent(QMouseEvent* event) {
  Q_EMIT hoverLeft();
  QFrame::mouseMoveEvent(event);
}

void GamePanel::setPictures(look::PictureSet pictures) {
  pictures_ = std::move(pictures);
  const QSize seatSize = placeOf(u"image_color1").size();
  for (int colour = 1; colour <= 3; ++colour) {
    seatChips_[static_cast<std::size_t>(colour)] =
        seatChipOf(pictures_.at(look::PictureSet::kFirstChip + colour), seatSize);
  }
  // At once rather than with the next frame, so that no frame shows two sets at a time.
  board_->repaint();
  for (int slot = 1; slot <= 7; ++slot) cards_[static_cast<std::size_t>(slot)]->repaint();
  mouseover_->repaint();
}

void GamePanel::refresh(const ClientView& v) {
  board_->update();
  for (int seat = 1; seat <= kSeats; ++seat) {
    const auto i = static_cast<std::size_t>(seat);
    const SeatView& s = v.seats[i];
    look::showFitted(names_[i], look::fromUtf8(s.name));
    names_[i]->setToolTip(look::fromUtf8(s.botName));
    names_[i]->setVisible(s.nameVisible);
    scores_[i]->setText(look::fromUtf8(s.score));
    scores_[i]->setVisible(s.scoreVisible);
    const int colour = s.colourPicture - kFirstChipPicture;
    const bool coloured = colour >= 1 && colour <= 3;
    if (coloured) colours_[i]->setPixmap(seatChips_[static_cast<std::size_t>(colour)]);
    colours_[i]->setVisible(coloured);
    eyes_[i]->setVisible(s.eyes);
    winners_[i]->setVisible(s.winner);
  }
  notPlaying_[3]->setVisible(v.notplaying3);
  notPlaying_[4]->setVisible(v.notplaying4);
  look::showFitted(status_, look::fromUtf8(v.status));
  look::showFitted(playto_, look::fromUtf8(v.playtoscore));

  for (int slot = 1; slot <= 7; ++slot) {
    HandCard* card = cards_[static_cast<std::size_t>(slot)];
    card->setCard(v.hand[static_cast<std::size_t>(slot)].card);
    card->move(handPlace(v, slot));
    card->show();
  }
  if (v.newCardFrame && v.newCardSlot >= 1 && v.newCardSlot <= 7) {
    newCard_->move(cards_[static_cast<std::size_t>(v.newCardSlot)]->pos() - kNewCardMargin);
    newCard_->show();
    newCard_->lower();
  } else {
    newCard_->hide();
  }

  const auto place = [](QWidget* marker, const SquareMarker& m) {
    marker->move(BoardView::squareRect(m.x, m.y).topLeft());
    marker->setVisible(m.visible);
    if (m.visible) marker->raise();
  };
  place(highlite_, v.highlite);
  place(bomb_, v.bomb);
  place(flash_[1], v.flash1);
  place(flash_[2], v.flash2);
  place(keyRing_, v.keyHighlight);

  if (v.turnSeat >= 1 && v.turnSeat <= kSeats) {
    // The arrow points at the seat's row.
    turn_->move(turn_->x(), colours_[static_cast<std::size_t>(v.turnSeat)]->y());
    turn_->show();
  } else {
    turn_->hide();
  }
  mouseover_->setCard(v.mouseoverTag);
  pass_->setVisible(v.passButton);
  exchange_->setVisible(v.exchangeButton);
  start_->setVisible(v.startButton);
}

}  // namespace kivane::client
