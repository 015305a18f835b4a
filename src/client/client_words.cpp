// The words a screen reader says for the board, the hand and the seats.
#include <vector>

#include "client/client_core.h"
#include "protocol/cards.h"
#include "protocol/text.h"

namespace kivane::client {

namespace {

// Ranks in card-code order within a suit, and the suits in code order.
constexpr const char* kRanks[12] = {"Ace", "2", "3", "4",  "5",     "6",
                                    "7",   "8", "9", "10", "Queen", "King"};
constexpr const char* kSuits[4] = {"Clubs", "Diamonds", "Hearts", "Spades"};
// The built-in chips' colours, by chip colour 1..3.
constexpr const char* kColours[4] = {"", "orange", "blue", "purple"};

// Plain codes 1..kPlainCards are read as rank and suit, then bomb and wild codes are tested; any
// other code, 0 included, reads "Empty".
std::string cardWords(int card) {
  // The rank is the code's place within its run of twelve and the suit is the run. Code 14 gives
  // index 13, so kRanks[1] and kSuits[1], "2 of Diamonds". kSuits has four entries, so this holds
  // only for codes up to 48.
  if (card >= 1 && card <= kPlainCards)
    return joined({kRanks[(card - 1) % 12], " of ", kSuits[(card - 1) / 12]});
  if (isBomb(card)) return "Bomb card";
  if (isWild(card)) return "Wild card";
  return "Empty";
}

// The Zodezazi range is tested first and only strictly above 56, so picture 56 falls to the chip
// test as colour 3, "purple chip". Picture 58 gives kColours[2], "blue chip of a Zodezazi".
// Idle-board faces 1..48 and 0 read "free".
std::string chipWords(const ClientSquare& square) {
  if (square.overlay > kFirstZodezaziPicture && square.overlay <= kFirstZodezaziPicture + 3)
    return joined({kColours[square.overlay - kFirstZodezaziPicture], " chip of a Zodezazi"});
  if (square.overlay > kFirstChipPicture && square.overlay <= kFirstChipPicture + 3)
    return joined({kColours[square.overlay - kFirstChipPicture], " chip"});
  return "free";
}

// The place of a slot in the hand, 1..7 from the left: the number of the key that picks it.
int positionOf(const ClientView& view, int slot) {
  for (int position = 1; position <= kHandSlots; ++position)
    if (slotAtPosition(view, position) == slot) return position;
  return 0;
}

// Empty parts are skipped, so no separator doubles up: {"a", "", "b"} with ", " gives "a, b", and
// all-empty parts give an empty string.
std::string sentences(const std::vector<std::string>& parts, std::string_view between) {
  std::string text;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text.append(between);
    text.append(part);
  }
  return text;
}

}  // namespace

std::string ClientCore::squareWords(int x, int y) const {
  // The board's 0-based x and y are spoken from 1: square (0, 9) is "column 1, row 10". Corner
  // squares are named without their card.
  const std::string place =
      joined({"column ", std::to_string(x + 1), ", row ", std::to_string(y + 1)});
  if (isCornerSquare(x, y)) return joined({"Corner at ", place});
  return joined({cardWords(view_.clientboard[x][y].card), " at ", place});
}

std::string ClientCore::turnWords() const {
  // Outside a game the status line is read instead of a turn.
  if (!view_.gameOn) return view_.status;
  const int seat = view_.turnSeat;
  // A hidden turn marker (0) gives an empty sentence, which sentences() then drops from the
  // board's description.
  if (seat < 1 || seat > kSeats) return {};
  if (isMe(seat)) return view_.justWatchChecked ? kComputerPlaysYourTurn : "Your turn.";
  return joined({seatName(seat), "'s turn."});
}

AccessibleWords ClientCore::words() const {
  AccessibleWords words;
  const SquareMarker& highlight = view_.keyHighlight;
  words.boardName = "Board";
  // The highlighted square and its chip are added only while the key highlight is shown.
  if (highlight.visible) {
    words.boardName = joined({"Board: ", squareWords(highlight.x, highlight.y), ", ",
                              chipWords(view_.clientboard[highlight.x][highlight.y])});
  }

  std::vector<std::string> hand;
  bool holdsCards = false;
  // Cards are listed in the order they stand on screen, each with the position number whose key
  // picks it.
  for (int position = 1; position <= kHandSlots; ++position) {
    const int slot = slotAtPosition(view_, position);
    const HandSlot& held = view_.hand[slot];
    holdsCards = holdsCards || held.card != kNoCard;
    hand.push_back(joined({std::to_string(position), ": ", cardWords(held.card),
                           slot == view_.selectedslot ? " (picked)" : ""}));
  }
  // A hand whose slots are all empty adds no "Your cards" sentence.
  const std::string cards = holdsCards ? joined({"Your cards: ", sentences(hand, ", "), "."}) : "";
  words.boardDescription = sentences({turnWords(), view_.lastPlay, cards}, " ");

  for (int slot = 1; slot <= kHandSlots; ++slot) {
    // The name carries the slot's position, not its slot number, so it matches the key that picks
    // the card.
    words.cardName[slot] = joined({"Card ", std::to_string(positionOf(view_, slot))});
    words.cardDescription[slot] =
        sentences({cardWords(view_.hand[slot].card), slot == view_.selectedslot ? "picked" : "",
                   view_.newCardFrame && view_.newCardSlot == slot ? "just drawn" : ""},
                  ", ");
  }

  for (int seat = 1; seat <= kSeats; ++seat) {
    const SeatView& shown = view_.seats[seat];
    words.seatName[seat] = joined({"Seat ", std::to_string(seat), ": ", shown.name});
    // Chip pictures 54..56 map to colours 1..3; no picture (0) gives -53, which the range test
    // below drops.
    const int colour = shown.colourPicture - kFirstChipPicture;
    // Only seats 3 and 4 have a not-playing flag.
    const bool outOfGame = (seat == 3 && view_.notplaying3) || (seat == 4 && view_.notplaying4);
    words.seatDescription[seat] = sentences(
        {colour >= 1 && colour <= 3 ? joined({kColours[colour], " chips"}) : "",
         shown.scoreVisible && !shown.score.empty() ? joined({"score ", shown.score}) : "",
         isMe(seat) ? "you" : "", view_.turnSeat == seat ? "to move" : "",
         shown.eyes ? "just watching" : "", shown.winner ? "winner" : "",
         outOfGame ? "not playing" : ""},
        ", ");
  }
  return words;
}

}  // namespace kivane::client
