// The mirror of the game: what each game message from the host does to the view.
#include <algorithm>
#include <optional>

#include "client/client_core.h"
#include "client/wire_text.h"
#include "protocol/catalogue.h"
#include "protocol/text.h"

namespace kivane::client {

namespace {

// Seats are numbered from 1 to kSeats; 0 means no seat (no one is to move). Seat numbers from the
// host are checked with this before they index view_.seats.
bool isSeat(int n) {
  return n >= 1 && n <= kSeats;
}

// A marker shown at (x, y), in the same {visible, x, y} order that cardRelease uses to fill the
// flash markers.
SquareMarker markerAt(int x, int y) {
  return {true, x, y};
}

}  // namespace

// Only the card is cleared; the slot's raised flag stays as it was until resetHand lowers it.
void ClientCore::emptySlot(int slot) {
  view_.hand[slot].card = kNoCard;
}

// Lowers every card in the hand without touching selectedslot, so callers clear the selection
// themselves where they need to.
void ClientCore::resetHand() {
  for (int slot = 1; slot <= kHandSlots; ++slot) view_.hand[slot].raised = false;
}

// The last-move frame (highlite) and the bomb marker are left as they are; callers that hide those
// do it separately.
void ClientCore::hideMoveMarkers() {
  view_.flash1.visible = false;
  view_.flash2.visible = false;
  view_.exchangeButton = false;
  view_.passButton = false;
}

void ClientCore::playTurnSound() {
  io_.playSound(view_.turnSoundNew ? "turnnew" : "turn");
}

// Wraps idleBoard in a ViewGuard. startthegame calls idleBoard directly, inside its own message
// handling.
void ClientCore::clearall() {
  const ViewGuard guard(*this);
  idleBoard();
}

// The board between games: every square gets a random overlay, every hand slot is emptied and
// every seat's score reads "0". Square cards are not touched.
void ClientCore::idleBoard() {
  view_.exchangeButton = false;
  view_.passButton = false;
  for (auto& column : view_.clientboard)
    for (ClientSquare& square : column) square.overlay = 1 + rng_.random(kPlainCards);
  for (int slot = 1; slot <= kHandSlots; ++slot) emptySlot(slot);
  for (int seat = 1; seat <= kSeats; ++seat) {
    view_.seats[seat].score.assign(1, '0');  // not = "0": GCC 12 warns falsely (-Wrestrict)
    view_.seats[seat].winner = false;
  }
}

void ClientCore::sortcards() {
  const ViewGuard guard(*this);
  // handorder holds slot numbers, not cards. The swaps change only the order in which slots are
  // shown; each card stays in its slot. Example: slots holding 5, 0, 3 end up ordered as 0, 3, 5.
  auto& order = view_.handorder;
  // A stable exchange sort: equal cards keep their order, empty slots (0) gather on the left.
  for (int pass = 0; pass < kHandSlots; ++pass)
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
      if (view_.hand[order[i + 1]].card < view_.hand[order[i]].card)
        std::swap(order[i], order[i + 1]);
  view_.handSorted = true;
}

// A start message that cannot be read changes nothing. Otherwise the view is reset before the
// seats are shown. resetHand and idleBoard leave no card raised or held, and whoseturn stays 0
// until the host's first turn announcement.
void ClientCore::startthegame(std::string_view data) {
  const auto start = proto::readStartgame(data);
  if (!start) return;
  const std::string name = decodeWireName(start->starter);

  view_.exchangeButton = false;
  view_.passButton = false;
  view_.startButton = false;
  view_.justWatchChecked = false;
  // Nothing of the last game's moves stays on the new board; the first turn shows the arrow.
  view_.highlite.visible = false;
  view_.bomb.visible = false;
  view_.newCardFrame = false;
  // Turn seat 0 hides the turn arrow until getnextplayer or boardstat names a seat.
  view_.turnSeat = 0;
  view_.whoseturn = 0;
  view_.selectedslot = 0;
  view_.keyHighlight = ClientView{}.keyHighlight;  // a new board, and the middle to start from
  view_.lastPlay.clear();
  resetHand();
  idleBoard();
  view_.numplayers = start->numplayers;
  view_.gameOn = true;
  view_.playtoscore = joined({"Play to Score: ", std::to_string(start->playto)});
  showSeatsOf(start->numplayers);
  systemLine(joined({name, " has started a game."}));
}

// Each seat's chip picture is set per game size. In a four-player game, seats 1 and 3 share one
// colour and seats 2 and 4 share the other. Any count other than 3 or 4, including 0, is shown as
// a two-player game, and the loop below uses that corrected count.
void ClientCore::showSeatsOf(int numplayers) {
  auto& seats = view_.seats;
  const int chip = kFirstChipPicture;
  switch (numplayers) {
    case 3:
      view_.notplaying3 = false;
      view_.notplaying4 = true;
      seats[1].colourPicture = chip + 1;
      seats[2].colourPicture = chip + 2;
      seats[3].colourPicture = chip + 3;
      seats[4].colourPicture = 0;
      break;
    case 4:
      view_.notplaying3 = false;
      view_.notplaying4 = false;
      seats[1].colourPicture = seats[3].colourPicture = chip + 1;
      seats[2].colourPicture = seats[4].colourPicture = chip + 2;
      break;
    default:
      numplayers = 2;
      view_.notplaying3 = true;
      view_.notplaying4 = true;
      seats[1].colourPicture = chip + 1;
      seats[2].colourPicture = chip + 2;
      seats[3].colourPicture = 0;
      seats[4].colourPicture = 0;
      break;
  }
  // Seats inside the game get their computer name if empty. Seats beyond it lose their score text.
  // Example: for 3 players, seat 4 gets a blank score.
  for (int seat = 1; seat <= kSeats; ++seat) {
    SeatView& shown = seats[seat];
    if (seat <= numplayers) {
      computerTakesEmpty(seat);
      continue;
    }
    shown.score.clear();
    // A computer player of an earlier, larger game does not sit beside this one.
    if (shown.name == shown.botName) shown.name = kWaiting;
  }
}

// A seat is handed to its computer player only if it is waiting and a bot name is known.
void ClientCore::computerTakesEmpty(int seat) {
  SeatView& shown = view_.seats[seat];
  if (shown.name == kWaiting && !shown.botName.empty()) shown.name = shown.botName;
}

// A waiting seat inside a running game is played by the computer, so it is named after its bot, or
// generically if it has no bot name. Otherwise, and outside a game, the stored name is returned as
// it is, kWaiting included.
std::string ClientCore::seatName(int seat) const {
  const SeatView& shown = view_.seats[seat];
  if (shown.name != kWaiting || !view_.gameOn || seat > view_.numplayers) return shown.name;
  return shown.botName.empty() ? std::string("The computer") : shown.botName;
}

std::vector<std::string> ClientCore::otherPlayers() const {
  // Before any game (numplayers 0), all seats are considered. A count above kSeats is capped.
  const int seats = view_.numplayers > 0 ? std::min(view_.numplayers, kSeats) : kSeats;
  std::vector<std::string> players;
  for (int seat = 1; seat <= seats; ++seat) {
    const std::string& name = view_.seats[seat].name;
    if (isMe(seat) || name == kWaiting) continue;
    players.push_back(name);
  }
  return players;
}

std::string ClientCore::scoreHolders(int seat, bool partners) const {
  const auto called = [this](int s) { return isMe(s) ? std::string("You") : seatName(s); };
  if (!partners) return joined({called(seat), isMe(seat) ? " now have" : " now has"});
  int first = seat;
  int second = partnerOf(seat);
  if (isMe(second)) std::swap(first, second);
  return joined({called(first), " and ", called(second), " now have"});
}

// Gathers the seats whose chip colour is `colour`. If any of them is mine, the result is "yours".
// No owner gives an empty string. Two owners, as in a partners game, are joined with "and". Only
// the first two names are used.
std::string ClientCore::ownersOf(int colour) const {
  std::vector<std::string> names;
  bool mine = false;
  for (int seat = 1; seat <= view_.numplayers && seat <= kSeats; ++seat) {
    if (chipColour(seat, view_.numplayers) != colour) continue;
    if (isMe(seat)) mine = true;
    names.push_back(seatName(seat));
  }
  if (mine) return "yours";
  if (names.empty()) return {};
  return names.size() == 1 ? names[0] : joined({names[0], " and ", names[1]});
}

// Sets the card of every square and clears every overlay, so no chip or idle picture is left. A
// message that cannot be read is ignored.
void ClientCore::theboard(std::string_view data) {
  const auto board = proto::readTheboard(data);
  if (!board) return;
  for (int x = 0; x < kBoardSide; ++x) {
    for (int y = 0; y < kBoardSide; ++y) {
      ClientSquare& square = view_.clientboard[x][y];
      square.card = board->at(x, y).card;
      square.overlay = 0;
    }
  }
}

// The flash markers go for every seat's message, but only the own seat's cards change the hand. An
// entry with kNoCard empties its slot and reports that the player is out of cards.
void ClientCore::mycards(std::string_view data) {
  const auto cards = proto::readMycards(data);
  if (!cards) return;
  view_.flash1.visible = false;
  view_.flash2.visible = false;
  if (!isMe(cards->seat)) return;

  // Counts the real cards, so a single card drawn after a move can be told apart from a dealt
  // hand.
  int counted = 0;
  for (const proto::SlotCard& dealt : cards->cards) {
    HandSlot& slot = view_.hand[dealt.slot];
    if (dealt.card != kNoCard) {
      slot.card = dealt.card;
      slot.raised = false;
      ++counted;
    } else {
      emptySlot(dealt.slot);
      view_.status = "Out of Cards";
    }
  }
  if (view_.autoSort) sortcards();
  // Only the one card drawn after a move is framed; a whole new hand is not.
  view_.newCardFrame = counted == 1;
  if (view_.newCardFrame) view_.newCardSlot = cards->cards.back().slot;
}

// The score target, the seat to move and the player count are taken from every board status. The
// board and the seats are taken only when the message names this client.
void ClientCore::boardstat(std::string_view data) {
  // The seat to move is 0 between a move and the next turn.
  const auto stat = proto::readBoardstat(data);
  if (!stat) return;
  view_.playtoscore = joined({"Play to Score: ", std::to_string(stat->playto)});
  view_.whoseturn = stat->current;
  view_.numplayers = stat->numplayers;
  if (!isMe(stat->n)) return;

  for (int x = 0; x < kBoardSide; ++x) {
    for (int y = 0; y < kBoardSide; ++y) {
      const Square& sent = stat->board.at(x, y);
      ClientSquare& square = view_.clientboard[x][y];
      square.card = sent.card;
      // Chip codes map to pictures. Code 1 gives colour 1, and codes 2 and 4 both give colour 2.
      // Code 3 shows colour 3 only in a three-player game and nothing otherwise. Any other code
      // shows an empty square.
      switch (sent.chip) {
        case 1:
          square.overlay = kFirstChipPicture + 1;
          break;
        case 2:
        case 4:
          square.overlay = kFirstChipPicture + 2;
          break;
        case 3:
          square.overlay = stat->numplayers == 3 ? kFirstChipPicture + 3 : 0;
          break;
        default:
          square.overlay = 0;
          break;
      }
    }
  }
  // A player who joins a running game sees its seats as those who were there from the start.
  view_.gameOn = true;
  view_.startButton = false;
  showSeatsOf(stat->numplayers);
  // A 0 from the host leaves the turn arrow on the seat it was on.
  if (isSeat(view_.whoseturn)) view_.turnSeat = view_.whoseturn;
  // If the turn is the own seat but myMove() is false, the computer plays it for this player.
  if (myMove()) {
    view_.status = "Your Turn.";
    playTurnSound();
  } else if (isMe(view_.whoseturn)) {
    view_.status = kComputerPlaysYourTurn;
  } else if (view_.whoseturn != 0) {
    view_.status = joined({seatName(view_.whoseturn), "'s turn."});
  }
}

// Clears every trace of the last turn: markers, buttons, the hovered card (-1, as in hoverLeave)
// and the selection. Only the own move shows the pass button. The exchange button waits until
// cardRelease finds a dead card.
void ClientCore::getnextplayer(std::string_view data) {
  const auto seat = proto::readSeat(data);
  if (!seat || !isSeat(*seat)) return;
  hideMoveMarkers();
  view_.mouseoverTag = -1;
  view_.selectedslot = 0;
  view_.whoseturn = *seat;
  view_.turnSeat = *seat;
  if (myMove()) {
    view_.status = "Your Turn.";
    playTurnSound();
    view_.passButton = true;
  } else if (isMe(*seat)) {
    view_.status = kComputerPlaysYourTurn;
  } else {
    view_.status = joined({seatName(*seat), "'s turn."});
  }
}

void ClientCore::playchip(std::string_view data) {
  chipPlaced(data, false);
}

void ClientCore::playawild(std::string_view data) {
  chipPlaced(data, true);
}

// The chip's picture comes from shownColour of the mover. For the own seat, the played slot is
// emptied; the card that replaces it arrives through mycards.
void ClientCore::chipPlaced(std::string_view data, bool wild) {
  const auto move = proto::readChipMove(data);
  if (!move) return;
  hideMoveMarkers();
  view_.bomb.visible = false;
  view_.clientboard[move->x][move->y].overlay =
      kFirstChipPicture + shownColour(move->seat, view_.numplayers);
  // A wild card leaves the last-move frame where the previous move put it.
  if (!wild) view_.highlite = markerAt(move->x, move->y);
  if (isMe(move->seat)) emptySlot(move->slot);
  resetHand();
  io_.playSound(wild ? "wild" : "place");
  if (isMe(move->seat))
    view_.status = wild ? "You played a wild card." : "You placed a chip";
  else
    view_.status =
        joined({seatName(move->seat), wild ? " played a wild card." : " placed a chip."});
  view_.lastPlay = joined({isMe(move->seat) ? std::string("You") : seatName(move->seat),
                           wild ? " played a wild card on the " : " placed a chip on the ",
                           squareWords(move->x, move->y), "."});
}

void ClientCore::removeachip(std::string_view data) {
  const auto move = proto::readChipMove(data);
  if (!move) return;
  hideMoveMarkers();
  view_.bomb.visible = false;
  // The colour is read from the overlay before it is cleared. Example: an overlay of
  // kFirstChipPicture + 2 gives colour 2. An empty square gives a value outside 1..3, and then
  // only the status line goes to the chat.
  ClientSquare& square = view_.clientboard[move->x][move->y];
  const int colour = square.overlay - kFirstChipPicture;
  square.overlay = 0;
  view_.highlite = markerAt(move->x, move->y);
  view_.bomb = markerAt(move->x, move->y);
  if (isMe(move->seat)) emptySlot(move->slot);
  resetHand();
  io_.playSound("bomb");
  view_.status = isMe(move->seat) ? std::string("You removed a chip.")
                                  : joined({seatName(move->seat), " removed a chip."});
  view_.lastPlay = joined({isMe(move->seat) ? std::string("You") : seatName(move->seat),
                           " removed a chip from the ", squareWords(move->x, move->y), "."});
  // The status line is gone with the next move; the chat keeps who lost a chip to whom.
  const std::string owners = colour >= 1 && colour <= 3 ? ownersOf(colour) : std::string();
  if (owners.empty())
    systemLine(view_.status);
  else if (owners == "yours")
    systemLine(joined({seatName(move->seat), " removed one of your chips."}));
  else
    systemLine(joined({isMe(move->seat) ? std::string("You") : seatName(move->seat),
                       " removed a chip of ", owners, "."}));
}

// A line that cannot be read is ignored. Otherwise the status is appended to lastPlay, both score
// labels of a partners game get the same number, and each square of the line gets the Zodezazi
// picture of the scorer's colour.
void ClientCore::akivane(std::string_view data) {
  const auto line = proto::readAkivane(data);
  if (!line) return;
  const int seat = line->seat;
  hideMoveMarkers();
  view_.bomb.visible = false;
  view_.status = isMe(seat) ? std::string("You got a Zodezazi!")
                            : joined({seatName(seat), " got a Zodezazi!"});
  // The space is added only when there is an earlier text to follow.
  view_.lastPlay = joined({view_.lastPlay, view_.lastPlay.empty() ? "" : " ", view_.status});
  const std::string score = std::to_string(line->score);
  view_.seats[seat].score = score;
  const bool partners = isPartnersGame(line->numplayers);
  if (partners) view_.seats[partnerOf(seat)].score = score;
  systemLine(joined({view_.status, " ", scoreHolders(seat, partners), " ", score,
                     line->score == 1 ? " point." : " points."}));
  const int picture = kFirstZodezaziPicture + shownColour(seat, line->numplayers);
  for (const Point& p : line->line) view_.clientboard[p.x][p.y].overlay = picture;
  io_.playSound("kivane");
}

void ClientCore::anerror(std::string_view data) {
  const auto refusal = proto::readAnerror(data);
  // Refusals for other seats are ignored.
  if (!refusal || !isMe(refusal->seat)) return;
  // By MoveError number.
  static constexpr const char* kErrors[kLastMoveError] = {
      "Chip already there",
      "No chip to remove",
      "You do not have a bomb card.",
      "You do not have a wild card.",
      "That card cannot be exchanged.",
      "You cannot remove that chip.",
  };
  // Error numbers count from 1, hence the index error - 1. A number outside 1..kLastMoveError
  // leaves the status as it was.
  if (refusal->error >= 1 && refusal->error <= kLastMoveError)
    view_.status = kErrors[refusal->error - 1];
  // Moves set whoseturn to 0 when they are sent. Giving the turn back lets the player try another
  // move after the refusal.
  view_.whoseturn = mynumber_;
  io_.playSound("invalid");
}

void ClientCore::outcards(std::string_view data) {
  const auto seat = proto::readSeat(data);
  // Only the own seat is told about running out of cards.
  if (seat && isMe(*seat)) view_.status = "No more cards left to draw.";
}

void ClientCore::hepassed(std::string_view data) {
  const auto seat = proto::readSeat(data);
  if (!seat || !isSeat(*seat)) return;
  hideMoveMarkers();
  view_.status = joined({seatName(*seat), " passed."});
  // The status names the seat even for the own player. The last-play text says "You" instead.
  view_.lastPlay = isMe(*seat) ? std::string("You passed.") : view_.status;
}

void ClientCore::nocards(std::string_view data) {
  const auto seat = proto::readSeat(data);
  if (!seat || !isSeat(*seat)) return;
  view_.status = joined({seatName(*seat), " cannot place a chip."});
}

// The message carries nothing that is read.
void ClientCore::draw(std::string_view) {
  view_.status = "The round ended in a draw.";
  systemLine("The round ended in a draw.");
}

void ClientCore::winner(std::string_view data) {
  const auto won = proto::readWinner(data);
  if (!won) return;
  // A partner of 0 means the game had no partners.
  const auto [seat, partner] = *won;
  hideMoveMarkers();
  io_.playSound("winner");

  std::string result;
  // With a partner, both names are used even when one of them is this player.
  if (isMe(seat) && partner == 0)
    result = "You have Won the Game!";
  else if (partner != 0)
    result = joined({seatName(seat), " and ", seatName(partner), " have Won the Game!"});
  else
    result = joined({seatName(seat), " has won the game!"});
  view_.seats[seat].winner = true;
  if (partner != 0) view_.seats[partner].winner = true;
  view_.status = joined({"Game Over! ", result});
  view_.turnSeat = 0;
  view_.whoseturn = 0;
  view_.gameOn = false;
  systemLine(result);
  // Only the player who leads the game gets the start button back.
  if (leadsGame()) view_.startButton = true;

  // Spectators and seats outside the game keep no tally of it.
  if (loggedin_ && mynumber_ <= view_.numplayers) {
    // Only logged-in players whose seat was in the game count it. A win of the own side, partner
    // included, is recorded as "addtomine"; any other is recorded under the winner's name.
    if (isMe(seat) || isMe(partner))
      io_.addGame("addtomine");
    else
      io_.addGame(seatName(seat));
  }
}

}  // namespace kivane::client
