/*
 * Builds the game start dialog and the two small controls it uses. BoxImage draws one of two box
 * pictures made in advance, and turns a completed left click or a bare Space into clicked().
 * UpDown holds a clamped score and steps it from its arrows or the arrow keys. Tgamestart wires
 * three BoxImage rows as a one-of-three game choice, whose number lives in the title label's "Tag"
 * property, and a fourth BoxImage as the board toggle. It also wires an UpDown whose changed()
 * rewrites the read-only score edit. Pressing Start passes score, game and board to the StartGame
 * callback, hides the dialog and then runs settingsChanged.
 */
#include "windows/game_start.h"

#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <utility>

#include "look/drawing.h"
#include "look/picture_button.h"
#include "look/table_colours.h"

namespace kivane {

namespace {

using namespace look::drawing;

// The table's colours, so that the dialog sits on the game like part of it.
using look::kCream;
using look::kPanelColour;
using look::kWindowColour;
// kGold frames the options inset and its rule; kInk outlines the boxes and spin buttons and
// colours the arrows and the score text.
const QColor kGold(0xb1, 0x77, 0x27);
const QColor kInk(0x1c, 0x2a, 0x58);

// The score shown in the edit and given to UpDown1 until setPlayto changes it; it lies inside
// kMinScore..kMaxScore.
constexpr int kDefaultScore = 3;
// The rows are one block centred in the inset, boxes in a column and the words beside them.
constexpr int kRowLeft = 48;
// 32 to the right of the boxes: a 24-wide box plus an 8-pixel gap before its words.
constexpr int kLabelLeft = 80;
// Game rows sit 24 apart, a 21-high box plus a 3-pixel gap.
constexpr std::array<int, 3> kGameRowY{44, 68, 92};
constexpr int kBoardRowY = 124;
constexpr int kScoreRowY = 151;
// The inset behind all rows runs from y 35 to 177, since QRect::bottom is top + height - 1; the
// Start button is placed below that bottom.
const QRect kOptionsPanel(10, 35, 237, 143);

// The frame round the control that has the focus.
void drawFocusFrame(QPainter& painter, const QRect& around) {
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0xff, 0xe6, 0x00), 1.5, Qt::DotLine));
  // A 1.5-wide pen is centred on the path, so pulling each edge in by half its width, 0.75, keeps
  // the whole dotted line inside `around` instead of clipped at the widget's edge.
  painter.drawRoundedRect(QRectF(around).adjusted(0.75, 0.75, -0.75, -0.75), 3.0, 3.0);
}

// Makes a caption owned by `parent`, a fixed 170 wide and as tall as a box, so its text lines up
// with the box beside it; callers ignore the returned pointer.
QLabel* optionLabel(QWidget* parent, const QString& text, QPoint at, const QColor& colour) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(at.x(), at.y(), 170, BoxImage::kSize.height());
  label->setFont(letterFont(13));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

// picture_ starts at -1, so a new box draws nothing until setPicture picks 0 or 1; the dialog
// calls it on each box right after construction.
BoxImage::BoxImage(int tag, std::array<QPixmap, 2> pictures, QWidget* parent)
    : QWidget(parent), tag_(tag), pictures_(std::move(pictures)) {
  setFixedSize(kSize);
  setCursor(Qt::PointingHandCursor);
  // Tab reaches it; a click does not take the focus from where the keys were.
  setFocusPolicy(Qt::TabFocus);
}

void BoxImage::setPicture(int index) {
  picture_ = index;
  update();
}

void BoxImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Indexes outside 0..1 are skipped, so the array is never read out of range; the focus frame is
  // still drawn.
  if (picture_ == 0 || picture_ == 1)
    painter.drawPixmap(0, 0, pictures_[static_cast<std::size_t>(picture_)]);
  if (hasFocus()) drawFocusFrame(painter, rect());
}

void BoxImage::keyPressEvent(QKeyEvent* event) {
  // Only a bare Space counts. Every other key, Up and Down included, goes to QWidget, which
  // ignores it, so it travels on to the dialog's keyPressEvent.
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
    Q_EMIT clicked();
    return;
  }
  QWidget::keyPressEvent(event);
}

void BoxImage::mousePressEvent(QMouseEvent* event) {
  // Any press resets the flag, so a right-button press is never the start of a click.
  pressed_ = event->button() == Qt::LeftButton;
}

void BoxImage::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs a left press followed by a left release inside the box; dragging out before
  // releasing cancels it.
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos());
  pressed_ = false;
  if (click) Q_EMIT clicked();
}

// Members are set in declaration order, so position_ is clamped against the corrected bounds:
// UpDown(5, 2, 9) gives the range 5..5 and position 5.
UpDown::UpDown(int minimum, int maximum, int position, QWidget* parent)
    : QWidget(parent),
      minimum_(minimum),
      maximum_(std::max(minimum, maximum)),
      position_(std::clamp(position, minimum_, maximum_)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
}

// Steps go through setPosition, so at an end the key changes nothing and emits no signal.
void UpDown::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      setPosition(position_ + 1);
      return;
    case Qt::Key_Down:
      setPosition(position_ - 1);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void UpDown::setPosition(int position) {
  position = std::clamp(position, minimum_, maximum_);
  // An unchanged position, including a clamped step at an end, returns here with no repaint or
  // signal, so listeners see only real moves.
  if (position == position_) return;
  position_ = position;
  update();
  Q_EMIT changed(position_);
}

void UpDown::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Like any spin arrow, the step comes with the press, so that holding the arrow shows it sunk.
  pressedStep_ = event->position().y() < height() / 2.0 ? 1 : -1;
  update();
  setPosition(position_ + pressedStep_);
}

void UpDown::mouseReleaseEvent(QMouseEvent*) {
  // A release anywhere clears the sunk look; the step was already taken on the press.
  pressedStep_ = 0;
  update();
}

void UpDown::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  prepare(painter);
  const double half = height() / 2.0;
  for (const int step : {1, -1}) {
    // Each button fills one half, inset by half a pixel so that the 1-wide outline falls on whole
    // pixels; the up button starts at 0.5, the down one at half + 0.5.
    const QRectF button(0.5, step > 0 ? 0.5 : half + 0.5, width() - 1.0, half - 1.0);
    const bool down = pressedStep_ == step;
    QLinearGradient fill(button.topLeft(), button.bottomLeft());
    fill.setColorAt(0.0, down ? kCream.darker(125) : kCream.lighter(106));
    fill.setColorAt(1.0, down ? kCream.darker(105) : kCream.darker(118));
    painter.setPen(QPen(kInk, 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(button, 2.0, 2.0);

    // An arrow that cannot move further is shown faded, as the edit cannot go past the range.
    const bool atEnd = step > 0 ? position_ >= maximum_ : position_ <= minimum_;
    // A pressed button moves its arrow half a pixel down and right, so that it reads as sunk.
    const QPointF centre = button.center() + QPointF(down ? 0.5 : 0.0, down ? 0.5 : 0.0);
    // The arrow's half-width is 28% of the button width, capped at 4: the dialog's 15-wide control
    // gives a 14-wide button and 3.92.
    const double w = std::min(button.width() * 0.28, 4.0);
    // Multiplying by step flips the triangle: for +1 the base sits below the centre and the tip
    // above, so it points up; for -1 the reverse.
    const double h = w * 0.75 * step;
    const QPolygonF arrow({centre + QPointF(-w, h * 0.6), centre + QPointF(w, h * 0.6),
                           centre + QPointF(0.0, -h * 0.9)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(atEnd ? QColor(kInk.red(), kInk.green(), kInk.blue(), 70) : kInk);
    painter.drawPolygon(arrow);
  }
  if (hasFocus()) drawFocusFrame(painter, rect());
}

Tgamestart::Tgamestart(StartGame startGame, std::function<void()> settingsChanged, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      startGame_(std::move(startGame)),
      settingsChanged_(std::move(settingsChanged)) {
  setObjectName(QStringLiteral("gamestart"));
  setWindowTitle(QStringLiteral("Kivane - Game Start"));
  setFixedSize(kClientSize);

  label3_ = new QLabel(QStringLiteral("Game Options"), this);
  label3_->setObjectName(QStringLiteral("Label3"));
  label3_->setGeometry(0, 5, kClientSize.width(), 26);
  label3_->setAlignment(Qt::AlignCenter);
  label3_->setFont(letterFont(19));
  QPalette titlePalette = label3_->palette();
  titlePalette.setColor(QPalette::WindowText, kCream);
  label3_->setPalette(titlePalette);
  // The title's Tag holds the chosen game; starting at 1 matches the first game box, which is
  // ticked below.
  label3_->setProperty("Tag", 1);
  auto* shadow = new QGraphicsDropShadowEffect(label3_);
  shadow->setOffset(1.0, 1.5);
  shadow->setBlurRadius(2.0);
  shadow->setColor(QColor(0x10, 0x18, 0x38, 200));
  label3_->setGraphicsEffect(shadow);

  // Both pictures are drawn once and shared by all four boxes.
  const std::array<QPixmap, 2> box = boxPictures();
  const std::array<QString, 3> gameNames{QStringLiteral("2 Player Game"),
                                         QStringLiteral("3 Player Game"),
                                         QStringLiteral("Partners Game")};
  for (int game = 1; game <= 3; ++game) {
    const auto i = static_cast<std::size_t>(game - 1);
    auto* image = new BoxImage(game, box, this);
    image->setObjectName(QStringLiteral("image_game%1").arg(game));
    image->move(kRowLeft, kGameRowY[i]);
    image->setPicture(game == 1 ? 1 : 0);
    // All three rows go through image_game1Click, each passing its own box.
    connect(image, &BoxImage::clicked, this, [this, image] { image_game1Click(image); });
    image->setAccessibleName(gameNames[i]);
    imageGame_[i] = image;
    optionLabel(this, gameNames[i], {kLabelLeft, kGameRowY[i]}, Qt::white);
  }

  // The board box's tag is the board type; it starts at 1 with the ticked picture, so a new dialog
  // offers a random board.
  imageGametype_ = new BoxImage(1, box, this);
  imageGametype_->setObjectName(QStringLiteral("image_gametype"));
  imageGametype_->move(kRowLeft, kBoardRowY);
  imageGametype_->setPicture(1);
  connect(imageGametype_, &BoxImage::clicked, this, [this] { image_gametypeClick(); });
  imageGametype_->setAccessibleName(QStringLiteral("Random Board"));
  optionLabel(this, QStringLiteral("Random Board"), {kLabelLeft, kBoardRowY}, Qt::white);

  optionLabel(this, QStringLiteral("Play to Score:"), {kRowLeft + 2, kScoreRowY}, kCream);
  editPlaytoscore_ = new QLineEdit(QString::number(kDefaultScore), this);
  editPlaytoscore_->setObjectName(QStringLiteral("edit_playtoscore"));
  editPlaytoscore_->setReadOnly(true);
  // The edit ends at x 186 (156 + 30), where the UpDown begins, and with no right border the two
  // read as one spin box.
  editPlaytoscore_->setGeometry(kLabelLeft + 76, kScoreRowY, 30, BoxImage::kSize.height());
  editPlaytoscore_->setAlignment(Qt::AlignCenter);
  editPlaytoscore_->setFont(letterFont(13));
  editPlaytoscore_->setStyleSheet(
      QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %2; "
                     "border-right: none; padding: 0; }")
          .arg(kCream.lighter(104).name(), kInk.name()));

  upDown1_ = new UpDown(kMinScore, kMaxScore, kDefaultScore, this);
  upDown1_->setObjectName(QStringLiteral("UpDown1"));
  upDown1_->setGeometry(kLabelLeft + 106, kScoreRowY, 15, BoxImage::kSize.height());
  upDown1_->setAccessibleName(QStringLiteral("Play to Score:"));
  // Every real move of the score, from the arrows, the keys or setPlayto, rewrites the edit and
  // the screen reader texts.
  connect(upDown1_, &UpDown::changed, this, [this](int position) {
    editPlaytoscore_->setText(QString::number(position));
    describeChoices();
  });

  buttonStart_ = new look::PictureButton(startPicture(), this);
  buttonStart_->setObjectName(QStringLiteral("button_start"));
  // Centred across the dialog, and 8 below the inset's bottom of 177, so at y 185.
  buttonStart_->move((kClientSize.width() - buttonStart_->width()) / 2, kOptionsPanel.bottom() + 8);
  connect(buttonStart_, &look::PictureButton::clicked, this, [this] { button_startClick(); });
  buttonStart_->setAccessibleName(QStringLiteral("Start"));
  buttonStart_->setFocusPolicy(Qt::TabFocus);

  // The focus path runs down the rows as they stand, then to Start; the score is read, not typed.
  editPlaytoscore_->setFocusPolicy(Qt::NoFocus);
  QWidget::setTabOrder(imageGame_[0], imageGame_[1]);
  QWidget::setTabOrder(imageGame_[1], imageGame_[2]);
  QWidget::setTabOrder(imageGame_[2], imageGametype_);
  QWidget::setTabOrder(imageGametype_, upDown1_);
  QWidget::setTabOrder(upDown1_, buttonStart_);
  // Runs once so that the screen reader texts match the starting choices before anything changes.
  describeChoices();
}

void Tgamestart::describeChoices() {
  // Each game box is compared with the title's Tag; tags 1..3 are unique and game() only takes one
  // of them, so exactly one box reads "chosen".
  for (BoxImage* image : imageGame_)
    image->setAccessibleDescription(image->tag() == game() ? QStringLiteral("chosen")
                                                           : QStringLiteral("not chosen"));
  imageGametype_->setAccessibleDescription(
      imageGametype_->tag() == 1 ? QStringLiteral("ticked") : QStringLiteral("not ticked"));
  upDown1_->setAccessibleDescription(QString::number(playto()));
}

void Tgamestart::showEvent(QShowEvent* event) {
  // game() stays within 1..3, because the Tag only ever receives game box tags, so the index below
  // is 0..2.
  QDialog::showEvent(event);
  // The keys start on the game that is chosen, so Up and Down change it at once.
  imageGame_[static_cast<std::size_t>(game() - 1)]->setFocus(Qt::TabFocusReason);
}

void Tgamestart::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Escape and other keys not handled here still fall through to QDialog::keyPressEvent below.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    button_startClick();
    return;
  }
  // Up and Down reach the dialog from a game box because BoxImage passes them on; UpDown consumes
  // its own, so they never arrive while the score control has the focus.
  const auto focused = std::find(imageGame_.begin(), imageGame_.end(), focusWidget());
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && focused != imageGame_.end()) {
    // Up moves one row higher: from the second box (index 1) Up gives 0, while from the first it
    // gives -1, which is out of range, so the key is swallowed with nothing chosen.
    const auto next = focused - imageGame_.begin() + (key == Qt::Key_Up ? -1 : 1);
    if (next >= 0 && next < static_cast<int>(imageGame_.size())) {
      BoxImage* chosen = imageGame_[static_cast<std::size_t>(next)];
      image_game1Click(chosen);
      chosen->setFocus(Qt::TabFocusReason);
    }
    return;
  }
  QDialog::keyPressEvent(event);
}

int Tgamestart::game() const {
  // The chosen game is stored only in this property, written by the constructor and
  // image_game1Click.
  return label3_->property("Tag").toInt();
}

int Tgamestart::boardType() const {
  return imageGametype_->tag();
}

int Tgamestart::playto() const {
  return upDown1_->position();
}

void Tgamestart::setPlayto(int score) {
  // UpDown clamps to kMinScore..kMaxScore, and the edit follows through changed().
  upDown1_->setPosition(score);
}

void Tgamestart::changebox(int value) {
  // The same value serves as tag and picture index, so the tick shows exactly when the board is
  // random.
  if (value != 0 && value != 1) return;
  imageGametype_->setTag(value);
  imageGametype_->setPicture(value);
  describeChoices();
}

void Tgamestart::image_game1Click(BoxImage* clicked) {
  // A click on the game already chosen returns here, so the boxes behave like radio buttons: one
  // always stays ticked.
  if (clicked->tag() == game()) return;
  for (BoxImage* image : imageGame_) image->setPicture(0);
  label3_->setProperty("Tag", clicked->tag());
  clicked->setPicture(1);
  describeChoices();
}

void Tgamestart::image_gametypeClick() {
  // Flips 1 to 0 and 0 to 1, both values that changebox accepts.
  changebox(imageGametype_->tag() == 0 ? 1 : 0);
}

void Tgamestart::button_startClick() {
  // The choice is read and passed on before hide(), and settingsChanged runs last; an empty
  // callback is skipped.
  if (startGame_) startGame_(playto(), game(), boardType());
  hide();
  if (settingsChanged_) settingsChanged_();
}

void Tgamestart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  prepare(painter);
  QLinearGradient table(0, 0, 0, height());
  table.setColorAt(0.0, kWindowColour);
  table.setColorAt(1.0, kPanelColour);
  painter.fillRect(rect(), table);

  // The options sit on a darker inset, framed like the board, with a rule between the game
  // choice and the table settings.
  const QRectF inset = QRectF(kOptionsPanel).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(kGold, 1.0));
  // The inset's fill is translucent, so the table gradient shows through it, darkened.
  painter.setBrush(QColor(0x14, 0x1e, 0x46, 110));
  painter.drawRoundedRect(inset, 6.0, 6.0);
  painter.setPen(QPen(QColor(kGold.red(), kGold.green(), kGold.blue(), 150), 1.0));
  // The rule sits halfway between the last game box's bottom and the board row: (92 + 21 + 124) /
  // 2 + 0.5 = 119.
  const double rule = (kGameRowY.back() + BoxImage::kSize.height() + kBoardRowY) / 2.0 + 0.5;
  painter.drawLine(QPointF(inset.left() + 12.0, rule), QPointF(inset.right() - 12.0, rule));
}

std::array<QPixmap, 2> Tgamestart::boxPictures() {
  std::array<QPixmap, 2> pictures;
  for (int index = 0; index < 2; ++index) {
    QImage image = canvas(BoxImage::kSize.width(), BoxImage::kSize.height());
    QPainter painter(&image);
    prepare(painter);
    // A 16-pixel box from 2.5 to 18.5, leaving room to its right in the 24-wide picture for the
    // shadow and the tick.
    const QRectF box(2.5, 2.5, 16.0, 16.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    // The shadow is the same box moved one pixel down and right, in translucent black.
    painter.drawRoundedRect(box.translated(1.0, 1.0), 3.0, 3.0);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0.0, QColor(0xd8, 0xcc, 0xa8));
    fill.setColorAt(0.35, kCream);
    fill.setColorAt(1.0, QColor(0xff, 0xfb, 0xee));
    painter.setPen(QPen(kInk, 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 3.0, 3.0);

    if (index == 1) {
      // The tick overshoots the box to the upper right, as a quick pen stroke would.
      QPainterPath tick;
      tick.moveTo(5.5, 10.5);
      tick.lineTo(9.8, 15.5);
      // The stroke ends at (21.5, 1.5), past the box's right edge of 18.5 and its top of 2.5, but
      // still inside the picture.
      tick.cubicTo(12.5, 9.5, 16.0, 4.5, 21.5, 1.5);
      painter.setBrush(Qt::NoBrush);
      // The tick is stroked twice, a wide dark pen under a narrower green one, leaving a dark edge
      // one pixel wide on each side: (4.4 - 2.4) / 2.
      painter.setPen(
          QPen(QColor(0x0c, 0x40, 0x10), 4.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.drawPath(tick);
      painter.setPen(
          QPen(QColor(0x3c, 0xc8, 0x32), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.drawPath(tick);
    }
    // The painter is ended before the image is converted, so all its drawing is in the image.
    painter.end();
    pictures[static_cast<std::size_t>(index)] = QPixmap::fromImage(image);
  }
  return pictures;
}

QPixmap Tgamestart::startPicture() {
  return look::drawing::letteredButton(104, 28, QStringLiteral("START"), QColor(0x5a, 0xd0, 0x4c),
                                       QColor(0x1c, 0x78, 0x1c), 17);
}

}  // namespace kivane
