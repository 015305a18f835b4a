// The three board moves and the exchange through the host: announcements, error numbers to the
// mover only, Zodezazi scoring, and requests that are refused without any effect.
#include "game_fixture.h"

namespace kivane::testing {
namespace {

// On the fixed board card 5 labels (1,1) and (3,3); card 6 labels (0,1) and (2,3).
inline constexpr int kFive = 5;

// Two seats, Ann at 1 and Bob at 2, with seat 1 to move; the mark taken after the start lets each
// test see only the messages its own requests caused.
class Moves : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    seat({"Ann", "Bob"});
    ASSERT_EQ(startGame(1), "CMD_nextplayer+1+");
    before_ = mark();
  }

  // Everything that was sent since the test's own requests began.
  std::vector<std::string> toAnn() { return sentSince(before_, 1); }
  std::vector<std::string> toBob() { return sentSince(before_, 2); }

  // Seat 1 still has its turn: a pass is taken.
  void expectSeatOneStillToMove() {
    EXPECT_EQ(state().currentplayer, 1);
    const std::size_t at = mark();
    request(1, "CMD_pass+1+");
    run(20);
    EXPECT_EQ(sentSince(at, 2), std::vector<std::string>{"CMD_hepassed+1+"});
  }

  std::size_t before_ = 0;
};

// One refused move per case: the chip on (1,1) and the card in slot 1 are set first. As the table
// reads, error 1 is a taken square, 2 a card that does not allow the square, 3 a removal without a
// bomb, 4 a placewild without a wild and 5 an exchange of a card that still has a free square.
struct ErrorCase {
  const char* name;
  int chipAt11;  // the chip on (1,1) before the request
  int card;      // seat 1's hand slot 1
  const char* request;
  int error;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.name;
}

// NoBombOnAnEmptySquareIsStillTwo shows that an empty target is reported before the kind of card;
// in the last case (1,1) is taken but (3,3), card 5's other square, is still free, so the exchange
// is still refused.
const ErrorCase kErrors[] = {
    {"ChipOnATakenSquare", 2, kFive, "CMD_placechip+1+1+1+1+", 1},
    {"ChipOnOwnChip", 1, kWild1, "CMD_placechip+1+1+1+1+", 1},
    {"WildOnATakenSquare", 2, kWild2, "CMD_placewild+1+1+1+1+", 1},
    {"CardOfAnotherSquare", 0, 6, "CMD_placechip+1+1+1+1+", 2},
    {"EmptyHandSlot", 0, kNoCard, "CMD_placechip+1+1+1+1+", 2},
    {"BombIsNoPlacement", 0, kBomb1, "CMD_placechip+1+1+1+1+", 2},
    {"BombOnAnEmptySquare", 0, kBomb2, "CMD_removechip+1+1+1+1+", 2},
    {"NoBombOnAnEmptySquareIsStillTwo", 0, kFive, "CMD_removechip+1+1+1+1+", 2},
    {"BombOnACorner", 0, kBomb1, "CMD_removechip+1+0+0+1+", 2},
    {"RemoveWithAPlainCard", 2, kFive, "CMD_removechip+1+1+1+1+", 3},
    {"RemoveWithAWildCard", 2, kWild1, "CMD_removechip+1+1+1+1+", 3},
    {"WildWithAMatchingPlainCard", 0, kFive, "CMD_placewild+1+1+1+1+", 4},
    {"WildWithABomb", 0, kBomb1, "CMD_placewild+1+1+1+1+", 4},
    {"ExchangeOfACardWithTwoFreeSquares", 0, kFive, "CMD_exchangecard+1+1+", 5},
    {"ExchangeOfACardWithOneFreeSquare", 2, kFive, "CMD_exchangecard+1+1+", 5},
};

class MoveErrors : public Moves, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(MoveErrors, GoToTheMoverOnlyAndChangeNothing) {
  const ErrorCase& c = GetParam();
  state().board.at(1, 1).chip = static_cast<std::uint8_t>(c.chipAt11);
  hand(1)[1] = static_cast<std::uint8_t>(c.card);
  // Snapshots of board, hand and deck position, to show afterwards that the refused move changed
  // none of them.
  const Board board = state().board;
  const Hand hand1 = hand(1);
  const int deckpos = state().deck.dealt();

  request(1, c.request);
  // 2000 ms is well past any delayed step of a move, and the step timer being unarmed afterwards
  // shows none was scheduled.
  run(2000);
  EXPECT_EQ(toAnn(), std::vector<std::string>{"CMD_anerror+1+" + std::to_string(c.error) + "+"});
  EXPECT_TRUE(toBob().empty());
  EXPECT_EQ(state().board, board);
  EXPECT_EQ(hand(1).cards, hand1.cards);
  EXPECT_EQ(state().deck.dealt(), deckpos);
  EXPECT_FALSE(clock.armed(HostTimer::Step));
  expectSeatOneStillToMove();
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveErrors, ::testing::ValuesIn(kErrors),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Moves, AMatchingCardPlacesAChip) {
  hand(1)[4] = kFive;
  request(1, "CMD_placechip+1+3+3+4+");
  run(20);
  EXPECT_EQ(toBob(), std::vector<std::string>{"CMD_playchip+1+3+3+4+"});
  EXPECT_EQ(state().board.at(3, 3).chip, 1);
  // Only 20 ms have passed, so the slot is still empty: the refill comes 250 ms after the
  // announcement, as ABombRemovesTheMoversOwnChip measures.
  EXPECT_EQ(hand(1)[4], kNoCard);
}

TEST_F(Moves, AWildCardInPlacechipIsAnnouncedAsPlaychip) {
  hand(1)[2] = kWild2;
  request(1, "CMD_placechip+1+7+2+2+");
  run(20);
  // A wild card sent with placechip is announced like a plain card; only placewild turns into
  // playawild.
  EXPECT_EQ(toBob(), std::vector<std::string>{"CMD_playchip+1+7+2+2+"});
  EXPECT_EQ(state().board.at(7, 2).chip, 1);
}

TEST_F(Moves, PlacewildIsAnnouncedAsPlayawild) {
  hand(1)[2] = kWild1;
  request(1, "CMD_placewild+1+7+2+2+");
  run(20);
  EXPECT_EQ(toBob(), std::vector<std::string>{"CMD_playawild+1+7+2+2+"});
  EXPECT_EQ(state().board.at(7, 2).chip, 1);
}

TEST_F(Moves, ABombRemovesTheMoversOwnChip) {
  state().board.at(4, 4).chip = 1;
  hand(1)[5] = kBomb2;
  // The refill is the next undealt card, read before the move takes it.
  const int top = state().deck.at(state().deck.dealt() + 1);
  request(1, "CMD_removechip+1+4+4+5+");
  const auto removed = waitFor(2, "CMD_removeachip");
  const auto refill = waitFor(1, "CMD_mycards");
  const auto next = waitFor(2, "CMD_nextplayer");
  ASSERT_TRUE(removed && refill && next);
  EXPECT_EQ(removed->text, "CMD_removeachip+1+4+4+5+");
  EXPECT_EQ(refill->text, "CMD_mycards+1+5+" + std::to_string(top));
  // Timed on the test clock: the refill follows the announcement by 250 ms and the next turn by
  // 500 ms.
  EXPECT_EQ(refill->at - removed->at, 250);
  EXPECT_EQ(next->at - removed->at, 500);
  EXPECT_EQ(state().board.at(4, 4).chip, 0);
}

TEST_F(Moves, ARunOfSevenIsAnnouncedWholeAndScoresOnce) {
  Board& board = state().board;
  // Three chips on each side of (4,6), so the placed chip joins them into seven.
  for (int x : {1, 2, 3, 5, 6, 7}) board.at(x, 6).chip = 1;
  hand(1)[1] = kWild1;
  request(1, "CMD_placechip+1+4+6+1+");
  const auto line = waitFor(2, "CMD_akivane");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->text, "CMD_akivane+1+2+1+1+6+2+6+3+6+4+6+5+6+6+6+7+6");
  // One point for the whole run of seven, not one for each five it contains.
  EXPECT_EQ(state().slot(1).score, 1);
  EXPECT_EQ(state().slot(2).score, 0);
}

TEST_F(Moves, MovesDuringThePauseAfterAZodezaziAreIgnored) {
  Board& board = state().board;
  for (int x = 1; x <= 4; ++x) board.at(x, 8).chip = 1;
  hand(1)[1] = kWild1;
  hand(1)[2] = kWild1;
  // Completes the row from (1,8) to (5,8); the second wild in slot 2 would make the following
  // placechip legal if it were not ignored during the pause.
  request(1, "CMD_placechip+1+5+8+1+");
  ASSERT_TRUE(waitFor(2, "CMD_akivane"));
  const std::size_t at = mark();
  request(1, "CMD_placechip+1+5+5+2+");
  request(1, "CMD_pass+1+");
  run(1000);
  EXPECT_TRUE(sentSince(at, 2).empty());
  EXPECT_EQ(state().board.at(5, 5).chip, 0);
}

// ---- a seat moves once per turn ----

TEST_F(Moves, ASecondMoveInTheSameTurnIsIgnored) {
  hand(1)[1] = kWild1;
  hand(1)[2] = kWild2;
  // Four requests in one write, so all have arrived before the host carries out the first; only
  // that one takes effect and the turn passes to seat 2.
  send(1, proto::placechip({1, 5, 5, 1}) + proto::placechip({1, 6, 6, 2}) + proto::pass({1}) +
              proto::exchangecard({1, 2}));
  const auto next = waitFor(2, "CMD_nextplayer");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->text, "CMD_nextplayer+2+");
  EXPECT_EQ(sentSince(before_, 2, "CMD_playchip"),
            std::vector<std::string>{"CMD_playchip+1+5+5+1+"});
  EXPECT_TRUE(sentSince(before_, 2, "CMD_hepassed").empty());
  EXPECT_EQ(state().board.at(6, 6).chip, 0);
  // The ignored second placechip left its card in slot 2.
  EXPECT_EQ(hand(1)[2], kWild2);
}

TEST_F(Moves, AMoveOfAnotherSeatOrInAnotherSeatsNameIsIgnored) {
  hand(2)[1] = kWild1;
  request(2, "CMD_placechip+2+5+5+1+");  // not seat 2's turn
  request(2, "CMD_pass+1+");             // seat 2 speaking for seat 1
  run(2000);
  // Unlike the moves in MoveErrors, these get no error number: the host ignores them without a
  // word.
  EXPECT_TRUE(toAnn().empty());
  EXPECT_TRUE(toBob().empty());
  EXPECT_EQ(state().board.at(5, 5).chip, 0);
  expectSeatOneStillToMove();
}

// ---- corners, squares and slots out of range are refused without effect ----

class RefusedMoves : public Moves, public ::testing::WithParamInterface<const char*> {};

// Every slot holds a wild, slot 2 a bomb and (9,8) an opponent's chip, so each request below fails
// only for the one field that is a corner, out of range or malformed.
TEST_P(RefusedMoves, ChangeNothing) {
  for (int k = 1; k <= kHandSlots; ++k) hand(1)[k] = kWild1;
  hand(1)[2] = kBomb1;
  state().board.at(9, 8).chip = 2;
  const Board board = state().board;
  const Hand hand1 = hand(1);

  request(1, GetParam());
  run(2000);
  EXPECT_TRUE(toAnn().empty());
  EXPECT_TRUE(toBob().empty());
  EXPECT_EQ(state().board, board);
  EXPECT_EQ(hand(1).cards, hand1.cards);
  expectSeatOneStillToMove();
}

// Corners, coordinates outside 0 to 9, slots 0, 8 and 9, a number too big for an int, and missing
// or non-numeric fields are all refused silently, with no error number.
INSTANTIATE_TEST_SUITE_P(
    Requests, RefusedMoves,
    ::testing::Values("CMD_placechip+1+0+0+1+", "CMD_placechip+1+9+0+1+", "CMD_placewild+1+0+9+1+",
                      "CMD_placewild+1+9+9+1+", "CMD_placechip+1+10+3+1+",
                      "CMD_placechip+1+3+10+1+", "CMD_placechip+1+-1+3+1+",
                      "CMD_placechip+1+3+99999999999+1+", "CMD_placechip+1+3+3+0+",
                      "CMD_placechip+1+3+3+8+", "CMD_placechip+1+3+3+", "CMD_placewild+1+3+3+x+",
                      "CMD_removechip+1+10+8+2+", "CMD_removechip+1+9+8+0+",
                      "CMD_removechip+1+9+8+9+", "CMD_exchangecard+1+0+", "CMD_exchangecard+1+8+",
                      "CMD_exchangecard+1+", "CMD_placechip+", "CMD_pass+x+"));

TEST_F(Moves, SlotSevenIsOutOfRangeInAPartnersGame) {
  seat({"Cid", "Dee"});
  // Seating Cid and Dee makes four seats, partners 1 with 3 and 2 with 4; the three passes bring
  // the turn round to seat 1.
  ASSERT_EQ(startGame(3), "CMD_nextplayer+2+");  // the seat after the last mover
  request(2, "CMD_pass+2+");
  ASSERT_TRUE(waitFor(1, "CMD_nextplayer+3+"));
  request(3, "CMD_pass+3+");
  ASSERT_TRUE(waitFor(1, "CMD_nextplayer+4+"));
  request(4, "CMD_pass+4+");
  ASSERT_TRUE(waitFor(1, "CMD_nextplayer+1+"));
  const std::size_t at = mark();
  request(1, "CMD_exchangecard+1+7+");  // an empty slot 7 would otherwise draw a seventh card
  hand(1)[1] = kWild1;
  // Slot 7 is empty, so an in-range slot would earn error 2 as EmptyHandSlot does; getting no
  // answer at all shows the slot number itself is refused.
  request(1, "CMD_placechip+1+5+5+7+");
  run(2000);
  EXPECT_TRUE(sentSince(at, 1).empty());
  EXPECT_EQ(hand(1)[7], kNoCard);
}

// ---- partners ----

TEST_F(Moves, PartnersCompleteEachOthersLineAndShareTheScore) {
  seat({"Cid", "Dee"});
  ASSERT_EQ(startGame(3), "CMD_nextplayer+2+");
  request(2, "CMD_pass+2+");
  ASSERT_TRUE(waitFor(1, "CMD_nextplayer+3+"));
  Board& board = state().board;
  // Seat 1's colour; seat 3 plays the same colour, so its chip at (8,5) makes five in column 8.
  for (int y = 1; y <= 4; ++y) board.at(8, y).chip = 1;  // seat 1's chips
  hand(3)[6] = kWild1;
  request(3, "CMD_placechip+3+8+5+6+");
  const auto line = waitFor(1, "CMD_akivane");
  ASSERT_TRUE(line);
  // Announced in seat 3's name, though four of the five chips are seat 1's.
  EXPECT_EQ(line->text, "CMD_akivane+3+4+1+8+1+8+2+8+3+8+4+8+5");
  EXPECT_EQ(state().board.at(8, 5).chip, 1);
  // The point goes to both partners and to neither opponent.
  EXPECT_EQ(state().slot(1).score, 1);
  EXPECT_EQ(state().slot(3).score, 1);
  EXPECT_EQ(state().slot(2).score, 0);
  EXPECT_EQ(state().slot(4).score, 0);
}

}  // namespace
}  // namespace kivane::testing
