// What the user's clicks do: local checks of a move before it is requested, the hand, the
// buttons and the seat menu.
#include "client/client_core.h"
#include "protocol/catalogue.h"

namespace kivane::client {

void ClientCore::refuse(std::string_view text) {
  io_.messageBox(text);
  io_.playSound("invalid");
}

void ClientCore::boardRelease(int x, int y, bool fromPaintBox) {
  const ViewGuard guard(*this);
  if (fromPaintBox) view_.newCardFrame = false;
  if (!myMove()) return;
  if (view_.selectedslot == 0) {
    view_.exchangeButton = false;
    refuse("You have not selected a card.");
    return;
  }
  if (!onBoard(x, y)) return;
  if (isCornerSquare(x, y)) {
    refuse("You cannot put a chip there");
    return;
  }
  const int slot = view_.selectedslot;
  const int card = view_.hand[slot].card;
  const ClientSquare& square = view_.clientboard[x][y];

  // The order of the checks decides which refusal a move gets: a bomb is only asked whether
  // there is a chip, anything else whether the square is free before whether it matches.
  if (isBomb(card)) {
    if (square.overlay == 0) {
      refuse("There is no chip to remove.");
      return;
    }
    view_.whoseturn = 0;
    io_.send(proto::removechip({mynumber_, x, y, slot}));
    view_.selectedslot = 0;
    return;
  }
  if (square.overlay != 0) {
    refuse("There is a chip already there.");
    return;
  }
  if (isWild(card)) {
    view_.whoseturn = 0;
    io_.send(proto::placewild({mynumber_, x, y, slot}));
    view_.selectedslot = 0;
    return;
  }
  if (card != square.card) {
    refuse("That card doesn't match the square.");
    return;
  }
  view_.exchangeButton = false;
  view_.passButton = false;
  view_.whoseturn = 0;
  io_.send(proto::placechip({mynumber_, x, y, slot}));
  view_.selectedslot = 0;
  view_.flash1.visible = false;
  view_.flash2.visible = false;
}

void ClientCore::flashRelease(int marker) {
  if (marker != 1 && marker != 2) return;
  const SquareMarker& flash = marker == 1 ? view_.flash1 : view_.flash2;
  if (!flash.visible) return;
  boardRelease(flash.x, flash.y, false);
}

void ClientCore::cardRelease(int slot, bool rightButton) {
  if (slot < 1 || slot > kHandSlots) return;
  const ViewGuard guard(*this);
  // A card clicked with the mouse is played with the mouse; a key shows the highlight again.
  view_.keyHighlight.visible = false;
  view_.bomb.visible = false;
  view_.highlite.visible = false;
  view_.newCardFrame = false;
  view_.exchangeButton = false;
  view_.flash1.visible = false;
  view_.flash2.visible = false;
  if (rightButton) {
    // Sorting by hand works at any time, whatever "Auto Sort" says.
    resetHand();
    view_.selectedslot = 0;
    sortcards();
    return;
  }
  if (!myMove()) return;
  resetHand();
  if (view_.selectedslot == slot) {
    view_.selectedslot = 0;
    return;
  }
  const int card = view_.hand[slot].card;
  if (card < kBomb1) {
    int found = 0;
    for (int x = 0; x < kBoardSide && found < 2; ++x) {
      for (int y = 0; y < kBoardSide && found < 2; ++y) {
        const ClientSquare& square = view_.clientboard[x][y];
        if (square.card != card || square.overlay != 0) continue;
        (found == 0 ? view_.flash1 : view_.flash2) = {true, x, y};
        ++found;
      }
    }
    // A card without a free square is dead and may be exchanged.
    if (found == 0) view_.exchangeButton = true;
  }
  view_.hand[slot].raised = true;
  view_.selectedslot = slot;
}

void ClientCore::hover(int x, int y) {
  if (!onBoard(x, y)) return;
  const ViewGuard guard(*this);
  view_.mouseoverTag = view_.clientboard[x][y].card;
}

void ClientCore::hoverLeave() {
  const ViewGuard guard(*this);
  view_.mouseoverTag = -1;
}

void ClientCore::exchangeClick() {
  const ViewGuard guard(*this);
  view_.flash1.visible = false;
  view_.flash2.visible = false;
  view_.exchangeButton = false;
  resetHand();
  if (!myMove()) return;
  view_.whoseturn = 0;
  if (view_.selectedslot == 0) return;
  if (loggedin_) io_.send(proto::exchangecard({mynumber_, view_.selectedslot}));
  view_.selectedslot = 0;
}

void ClientCore::passClick() {
  const ViewGuard guard(*this);
  hideMoveMarkers();
  view_.selectedslot = 0;
  resetHand();
  // The turn stays: the host's next turn announcement moves it on.
  if (myMove()) io_.send(proto::pass({mynumber_}));
}

void ClientCore::startClick() {
  if (!loggedin_) {
    io_.messageBox("You are not connected");
    return;
  }
  // A new game throws the running one away.
  if (view_.gameOn &&
      !io_.ask("A game is being played. Do you want to end it and start a new game?"))
    return;
  io_.showGameStart();
}

bool ClientCore::mayExit() {
  if (!ishost_ || !view_.gameOn) return true;
  return io_.ask("A game is being played. Exiting ends it for every player. Do you want to exit?");
}

void ClientCore::startgame(int playto, int gametype, int boardtype) {
  if (!loggedin_ || !leadsGame()) return;
  io_.send(proto::startgameRequest({playername_, playto, gametype, boardtype}));
}

void ClientCore::autoSortClick() {
  setAutoSort(!view_.autoSort);
  io_.saveSettings();
}

void ClientCore::setAutoSort(bool checked) {
  const ViewGuard guard(*this);
  view_.autoSort = checked;
}

void ClientCore::setTurnSoundNew(bool isNew) {
  const ViewGuard guard(*this);
  view_.turnSoundNew = isNew;
}

void ClientCore::justWatchClick() {
  if (!loggedin_ || mynumber_ > kSeats) return;
  // The check mark follows the host's answer, not the click.
  io_.send(proto::justwatch({mynumber_, view_.justWatchChecked ? 2 : 1}));
}

SeatMenu ClientCore::seatMenuFor(int seat) {
  if (seat < 1 || seat > kSeats) return {};
  popupSeat_ = seat;
  const bool leads = leadsGame();
  SeatMenu menu{leads, leads, leads};
  if (view_.seats[seat].name == kWaiting) menu.removeFromGame = false;
  return menu;
}

void ClientCore::setToJustWatch() {
  if (loggedin_ && popupSeat_ >= 1) io_.send(proto::justwatch({popupSeat_, 1}));
}

void ClientCore::unsetJustWatch() {
  if (loggedin_ && popupSeat_ >= 1) io_.send(proto::justwatch({popupSeat_, 2}));
}

void ClientCore::removeFromGame() {
  if (popupSeat_ >= 1) kicking(popupSeat_);
}

void ClientCore::kicking(int number) {
  if (leadsGame() && loggedin_) io_.send(proto::kickhim({mynumber_, number}));
}

}  // namespace kivane::client
