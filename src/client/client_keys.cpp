// Keyboard play: the keys of the board turn into the calls its clicks make.
#include <cstdlib>
#include <limits>

#include "client/client_core.h"
#include "protocol/cards.h"

namespace kivane::client {

void ClientCore::key(Key pressed) {
  const ViewGuard guard(*this);
  switch (pressed) {
    case Key::Card1:
    case Key::Card2:
    case Key::Card3:
    case Key::Card4:
    case Key::Card5:
    case Key::Card6:
    case Key::Card7:
      pickCard(static_cast<int>(pressed) - static_cast<int>(Key::Card1) + 1);
      break;
    case Key::Left:
      moveHighlight(-1, 0);
      break;
    case Key::Right:
      moveHighlight(1, 0);
      break;
    case Key::Up:
      moveHighlight(0, -1);
      break;
    case Key::Down:
      moveHighlight(0, 1);
      break;
    case Key::Enter:
      enterPressed();
      break;
    // A button that is not shown cannot be clicked, so neither can its key press it.
    case Key::Pass:
      if (view_.passButton) passClick();
      break;
    case Key::Exchange:
      if (view_.exchangeButton) exchangeClick();
      break;
  }
}

void ClientCore::pickCard(int position) {
  const int slot = slotAtPosition(view_, position);
  cardRelease(slot, false);
  if (view_.selectedslot == slot) showHighlight();
}

bool ClientCore::keyTarget(int x, int y) const {
  if (view_.selectedslot == 0 || !onBoard(x, y) || isCornerSquare(x, y)) return false;
  const int card = view_.hand[view_.selectedslot].card;
  const ClientSquare& square = view_.clientboard[x][y];
  if (isBomb(card)) {
    int colour = 0;
    if (square.overlay > kFirstZodezaziPicture)
      colour = square.overlay - kFirstZodezaziPicture;
    else if (square.overlay > kFirstChipPicture)
      colour = square.overlay - kFirstChipPicture;
    return colour != 0 && colour != myColour();
  }
  if (square.overlay != 0) return false;
  return isWild(card) || (card != kNoCard && card == square.card);
}

void ClientCore::showHighlight() {
  SquareMarker& highlight = view_.keyHighlight;
  // Nearest by the squared distance; among equals, the first in the order the matching-square
  // markers are found (column by column), so a plain card starts where `image_flash1` stands.
  const int fromX = highlight.x;
  const int fromY = highlight.y;
  int best = std::numeric_limits<int>::max();
  for (int x = 0; x < kBoardSide; ++x) {
    for (int y = 0; y < kBoardSide; ++y) {
      const int distance = (x - fromX) * (x - fromX) + (y - fromY) * (y - fromY);
      if (distance >= best || !keyTarget(x, y)) continue;
      best = distance;
      highlight = {true, x, y};
    }
  }
}

void ClientCore::moveHighlight(int dx, int dy) {
  if (!myMove() || view_.selectedslot == 0) return;
  SquareMarker& highlight = view_.keyHighlight;
  // The first arrow only shows where the highlight stands.
  if (!highlight.visible) {
    showHighlight();
    return;
  }
  // The nearest target ahead: a step sideways counts as two steps ahead, so the highlight keeps
  // to its row or column unless the way ahead is much longer. Nothing ahead: it stays.
  int bestCost = std::numeric_limits<int>::max();
  int bestAside = 0;
  int toX = highlight.x;
  int toY = highlight.y;
  for (int x = 0; x < kBoardSide; ++x) {
    for (int y = 0; y < kBoardSide; ++y) {
      const int ahead = (x - highlight.x) * dx + (y - highlight.y) * dy;
      if (ahead <= 0 || !keyTarget(x, y)) continue;
      const int aside = std::abs((x - highlight.x) * dy) + std::abs((y - highlight.y) * dx);
      const int cost = ahead + 2 * aside;
      if (cost > bestCost || (cost == bestCost && aside >= bestAside)) continue;
      bestCost = cost;
      bestAside = aside;
      toX = x;
      toY = y;
    }
  }
  highlight.x = toX;
  highlight.y = toY;
}

void ClientCore::enterPressed() {
  if (!myMove()) return;
  const SquareMarker& highlight = view_.keyHighlight;
  // With no card picked, Enter is a click on the board and gets the same refusal.
  if (view_.selectedslot == 0 || highlight.visible) {
    boardRelease(highlight.x, highlight.y, true);
    return;
  }
  showHighlight();
}

void ClientCore::dropStaleHighlight() {
  SquareMarker& highlight = view_.keyHighlight;
  if (highlight.visible && !(myMove() && keyTarget(highlight.x, highlight.y)))
    highlight.visible = false;
}

}  // namespace kivane::client
