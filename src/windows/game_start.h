#pragma once
// The game start dialog `Tgamestart`, in which the hosting player chooses the kind of game, the
// score to play to and the board layout, and asks the host to start.

#include <QDialog>
#include <QPixmap>
#include <QSize>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;

namespace kivane {

namespace look {
class PictureButton;
}  // namespace look

// A box picture, empty (picture 0) or ticked (picture 1), that reports a left click or Space, with
// the number it stands for (its tag). It takes the focus from Tab and shows it with a frame.
class BoxImage : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize kSize{24, 21};

  BoxImage(int tag, std::array<QPixmap, 2> pictures, QWidget* parent = nullptr);

  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  int picture() const { return picture_; }
  // Shows picture 0 or 1; any other index shows nothing.
  void setPicture(int index);

 Q_SIGNALS:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int tag_;
  int picture_ = -1;
  bool pressed_ = false;
  std::array<QPixmap, 2> pictures_;
};

// An up-down control: a position between a minimum and a maximum that its two arrows, or the Up
// and Down keys while it has the focus, move one step per press, stopping at the ends.
class UpDown : public QWidget {
  Q_OBJECT

 public:
  UpDown(int minimum, int maximum, int position, QWidget* parent = nullptr);

  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  int position() const { return position_; }
  // Clamped to the range; emits changed() only when the position moves.
  void setPosition(int position);

 Q_SIGNALS:
  void changed(int position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int minimum_;
  int maximum_;
  int position_;
  int pressedStep_ = 0;  // +1 while the up arrow is held, -1 for the down arrow
};

// The game start dialog `Tgamestart`: the chosen game (kept in `Label3`'s tag), the board option
// (`image_gametype`'s tag) and the score (`UpDown1`, shown in `edit_playtoscore`).
class Tgamestart : public QDialog {
  Q_OBJECT

 public:
  // Receives the choice when the player presses Start: score 1..10, game 1..3 (2 players,
  // 3 players, partners), board 1 random or 0 fixed.
  using StartGame = std::function<void(int playto, int game, int board)>;

  static constexpr QSize kClientSize{257, 219};
  static constexpr int kMinScore = 1;
  static constexpr int kMaxScore = 10;

  // `settingsChanged` runs after each start, once the dialog is hidden, so that the score and
  // the board option can be stored.
  explicit Tgamestart(StartGame startGame, std::function<void()> settingsChanged = {},
                      QWidget* parent = nullptr);

  int game() const;
  int boardType() const;
  int playto() const;
  // Restores a stored score, clamped to 1..10.
  void setPlayto(int score);
  // Sets the board option: 1 random, 0 fixed. Any other value is ignored, so that a damaged
  // settings file cannot put a board type on the wire that the host does not know.
  void changebox(int value);

  // The pictures of `imagelist_box`: 0 an empty box, 1 a ticked one, both 24x21.
  static std::array<QPixmap, 2> boxPictures();
  // The face of the Start button.
  static QPixmap startPicture();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Enter starts the game from wherever the focus is; Up and Down on a game box choose the game
  // above or below it.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void image_game1Click(BoxImage* clicked);
  // Tells a screen reader which game, board and score the boxes show.
  void describeChoices();
  void image_gametypeClick();
  void button_startClick();

  StartGame startGame_;
  std::function<void()> settingsChanged_;
  QLabel* label3_ = nullptr;
  std::array<BoxImage*, 3> imageGame_{};
  BoxImage* imageGametype_ = nullptr;
  QLineEdit* editPlaytoscore_ = nullptr;
  UpDown* upDown1_ = nullptr;
  look::PictureButton* buttonStart_ = nullptr;
};

}  // namespace kivane
