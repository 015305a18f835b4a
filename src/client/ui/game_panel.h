#pragma once
// The game panel `panel_board`: the board in its frame, the hand, the seats beside the board, the
// markers and the buttons. Every item stands where one table, keyed by its object name, puts it.

#include <QFrame>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QStringView>
#include <array>

#include "client/client_keys.h"
#include "client/client_view.h"
#include "look/pictures.h"

class QLabel;

namespace kivane::look {
class PictureButton;
}  // namespace kivane::look

namespace kivane::client {

class BoardView;
class HandCard;

// The panel's widgets, drawn from the client's view; clicks leave as signals.
class GamePanel : public QFrame {
  Q_OBJECT

 public:
  // `board` must outlive the panel.
  GamePanel(const ClientBoard* board, QWidget* parent);

  // The place of the item named `name` in its parent (the board's frame for the markers); an
  // empty rectangle for a name the table does not hold.
  static QRect placeOf(QStringView name);
  // Puts `item` at its place, found by its object name.
  static void place(QWidget* item);

  // Shows what the client's rules left in the view.
  void refresh(const ClientView& view);
  // Gives the board, the hand and the seat rows the words a screen reader says for them.
  void describe(const AccessibleWords& words);

  // Puts a tile set in place of the pictures: the board, the hand and the preview are drawn
  // anew from it at once, and the seats' colour pictures show its chips from the next refresh.
  void setPictures(look::PictureSet pictures);

 Q_SIGNALS:
  // Square (x, y) of the board; outside 0..9 for a release dragged off the board.
  void boardReleased(int x, int y);
  void boardHovered(int x, int y);
  // The pointer moved over the panel off the board: the preview has nothing to show.
  void hoverLeft();
  // A button released over `image_flash1` (1) or `image_flash2` (2).
  void markerReleased(int marker);
  void cardReleased(int slot, bool rightButton);
  void passClicked();
  void exchangeClicked();
  void startClicked();
  // A right click on the name label of `seat`.
  void seatMenuRequested(int seat, QPoint globalPos);
  void logoClicked();
  // A key of keyboard play pressed while the board has the focus.
  void boardKey(Key pressed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildBoard();
  void buildHand();
  void buildSeats();
  // Names the buttons for a screen reader and lets the board take keys.
  void buildKeys();

  look::PictureSet pictures_;
  const ClientBoard* boardModel_;
  BoardView* board_ = nullptr;
  std::array<HandCard*, 8> cards_{};
  std::array<QLabel*, 5> names_{};
  std::array<QLabel*, 5> scores_{};
  std::array<QLabel*, 5> colours_{};
  std::array<QPixmap, 4> seatChips_{};  // the seat colour pictures of chip colours 1..3
  std::array<QLabel*, 5> eyes_{};
  std::array<QLabel*, 5> winners_{};
  std::array<QLabel*, 5> notPlaying_{};
  QLabel* status_ = nullptr;
  QLabel* playto_ = nullptr;
  QLabel* turn_ = nullptr;
  HandCard* mouseover_ = nullptr;
  QLabel* highlite_ = nullptr;
  QLabel* bomb_ = nullptr;
  std::array<QLabel*, 3> flash_{};
  QLabel* keyRing_ = nullptr;
  bool focusGiven_ = false;
  QFrame* newCard_ = nullptr;
  look::PictureButton* pass_ = nullptr;
  look::PictureButton* exchange_ = nullptr;
  look::PictureButton* start_ = nullptr;
  QLabel* logo_ = nullptr;
};

}  // namespace kivane::client
