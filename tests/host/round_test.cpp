// Round and turn flow on a virtual clock: who moves when, refills, passes, exchanges, draws and
// the winner, each delay checked to the millisecond.
#include <algorithm>

#include "game_fixture.h"

namespace kivane::testing {
namespace {

using Round = GameFixture;

// With two seats and the default start, seat 1 moves first. After seat 1 scores a line, the next
// round's first turn goes to seat 2, and the new board and that turn are sent on the same tick.
TEST_F(Round, FirstGameStartsWithSeatOneAndTheNextRoundAfterTheScorer) {
  seat({"Ann", "Bob"});
  const std::size_t start = mark();
  EXPECT_EQ(startGame(1), "CMD_nextplayer+1+");
  // Seat 2 receives the game start as four lines in this order: the start notice, the board, its
  // own hand and the first turn.
  const auto toBob = sentSince(start, 2);
  ASSERT_EQ(toBob.size(), 4u);
  EXPECT_EQ(toBob[0], "CMD_startgame+Ann+3+2+");
  const std::string board0 = proto::theboard(state().board);
  // The recorded lines lack the terminator byte that proto::theboard puts at the end, so that byte
  // is cut off before comparing.
  EXPECT_EQ(toBob[1], board0.substr(0, board0.size() - 1));
  EXPECT_TRUE(toBob[2].starts_with("CMD_mycards+2+1+"));
  EXPECT_EQ(toBob[3], "CMD_nextplayer+1+");

  Board& board = state().board;
  // Colour 1 on (1,0) to (3,0), the placement at (4,0) and the corner (0,0) make the row of five,
  // and the expected line lists the corner as its first square.
  board.at(1, 0).chip = board.at(2, 0).chip = board.at(3, 0).chip = 1;
  // A wild card in slot 1 lets the placement at (4,0) through whatever card labels that square.
  hand(1)[1] = kWild1;
  // After the command come the seat, x, y and hand slot, as the log line "places colour 1 at (5,9)
  // with slot 3" confirms further down.
  request(1, "CMD_placechip+1+4+0+1+");
  const auto line = waitFor(2, "CMD_akivane");
  ASSERT_TRUE(line);
  // The trailing number pairs are the five squares of the line, x before y, from (0,0) to (4,0).
  EXPECT_EQ(line->text, "CMD_akivane+1+2+1+0+0+1+0+2+0+3+0+4+0");

  const std::size_t afterLine = mark();
  const auto nextBoard = waitFor(2, "CMD_theboard");
  ASSERT_TRUE(nextBoard);
  // After a scored line the new board follows 21 steps of 250 ms, which is 5250 ms, the same pause
  // the draw tests expect after a drawn round.
  EXPECT_EQ(nextBoard->at - line->at, 21 * 250);
  // The scorer's hand is not refilled and nobody gets a turn during the pause.
  EXPECT_TRUE(sentSince(afterLine, 1, "CMD_mycards").size() == 1);  // the new deal only
  const auto next = waitFor(2, "CMD_nextplayer");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->text, "CMD_nextplayer+2+");
  // The next round opens with the seat after the scorer, and that seat gets its turn on the very
  // tick of the new board.
  EXPECT_EQ(next->at, nextBoard->at);
}

// Four clients with game type 2 seat three players, so the client in seat 4 gets no hand and is
// never given the turn.
TEST_F(Round, ThreePlayersGoOneTwoThreeOneAndSkipASeatFourClient) {
  seat({"Ann", "Bob", "Cid", "Dee"});
  const std::size_t start = mark();
  EXPECT_EQ(startGame(2), "CMD_nextplayer+1+");
  EXPECT_TRUE(sentSince(start, 4, "CMD_mycards").empty());
  EXPECT_TRUE(state().slot(4).hand.empty());
  // Three hands of seven cards leave 104 - 21 = 83 cards in the deck.
  EXPECT_EQ(state().deck.remaining(), 104 - 21);

  request(1, "CMD_pass+1+");
  const auto passed = waitFor(4, "CMD_hepassed+1+");
  const auto second = waitFor(4, "CMD_nextplayer");
  ASSERT_TRUE(passed && second);
  // A pass hands on the turn 500 ms after the pass is announced.
  EXPECT_EQ(second->at - passed->at, 500);
  request(2, "CMD_pass+2+");
  ASSERT_TRUE(waitFor(4, "CMD_nextplayer"));
  // A wild card in slot 1 makes seat 3's placement at (5,5) legal.
  hand(3)[1] = kWild1;
  request(3, "CMD_placechip+3+5+5+1+");
  const auto played = waitFor(4, "CMD_playchip+3+5+5+1+");
  const auto fourth = waitFor(4, "CMD_nextplayer");
  ASSERT_TRUE(played && fourth);
  // A placement hands on the turn after the same 500 ms as a pass.
  EXPECT_EQ(fourth->at - played->at, 500);

  // The turn order wraps from seat 3 back to seat 1 and never names seat 4.
  EXPECT_EQ(sentSince(start, 4, "CMD_nextplayer"),
            (std::vector<std::string>{"CMD_nextplayer+1+", "CMD_nextplayer+2+", "CMD_nextplayer+3+",
                                      "CMD_nextplayer+1+"}));
}

// Game type 3 seats four players as partners. An exchange ends seat 3's turn like a move does, so
// seat 4 is next.
TEST_F(Round, PartnersExchangeBySeatThreeGivesTheTurnToSeatFour) {
  seat({"Ann", "Bob", "Cid", "Dee"});
  EXPECT_EQ(startGame(3), "CMD_nextplayer+1+");
  // Four hands of six cards leave 104 - 24 = 80 cards.
  EXPECT_EQ(state().deck.remaining(), 80);
  request(1, "CMD_pass+1+");
  ASSERT_TRUE(waitFor(3, "CMD_nextplayer+2+"));
  request(2, "CMD_pass+2+");
  ASSERT_TRUE(waitFor(3, "CMD_nextplayer+3+"));

  hand(3)[2] = kBomb1;  // a jack labels no square: always exchangeable
  // The card after the last one dealt is the one the next exchange or refill draws.
  const int top = state().deck.at(state().deck.dealt() + 1);
  const std::size_t before = mark();
  request(3, "CMD_exchangecard+3+2+");
  const auto exchanged = waitFor(3, "CMD_mycards");
  ASSERT_TRUE(exchanged);
  // The exchanged slot 2 is refilled at once with that top card.
  EXPECT_EQ(exchanged->text, "CMD_mycards+3+2+" + std::to_string(top));
  // Between a finished move and the next turn, no seat is current.
  EXPECT_EQ(state().currentplayer, 0);
  const auto next = waitFor(3, "CMD_nextplayer");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->text, "CMD_nextplayer+4+");
  // The next turn comes 500 ms after the replacement card, as it does after a move.
  EXPECT_EQ(next->at - exchanged->at, 500);
  // The full hand is not topped up again by the refill.
  EXPECT_EQ(sentSince(before, 3, "CMD_mycards").size(), 1u);
}

// A pass with a full hand draws nothing, so neither mycards nor outcards reaches the passer.
TEST_F(Round, AFullHandThatPassesGetsNoCardAndTheTurnMovesOnAfterHalfASecond) {
  seat({"Ann", "Bob"});
  startGame(1);
  const std::size_t before = mark();
  request(1, "CMD_pass+1+");
  const auto passed = waitFor(2, "CMD_hepassed+1+");
  const auto next = waitFor(2, "CMD_nextplayer");
  ASSERT_TRUE(passed && next);
  EXPECT_EQ(next->text, "CMD_nextplayer+2+");
  EXPECT_EQ(next->at - passed->at, 500);
  EXPECT_TRUE(sentSince(before, 1, "CMD_mycards").empty());
  EXPECT_TRUE(sentSince(before, 1, "CMD_outcards").empty());
}

TEST_F(Round, APlacementRefillsAfterAQuarterSecondAndGivesTheTurnAfterHalf) {
  seat({"Ann", "Bob"});
  startGame(1);
  hand(1)[3] = 5;  // labels (1,1) on the fixed board
  // The top card is remembered before the move so that the refill can be checked against it.
  const int top = state().deck.at(state().deck.dealt() + 1);
  request(1, "CMD_placechip+1+1+1+3+");
  const auto played = waitFor(2, "CMD_playchip+1+1+1+3+");
  const auto refill = waitFor(1, "CMD_mycards");
  const auto next = waitFor(2, "CMD_nextplayer");
  ASSERT_TRUE(played && refill && next);
  EXPECT_EQ(refill->text, "CMD_mycards+1+3+" + std::to_string(top));
  // The refill lands 250 ms after the move is shown, and the turn passes 250 ms after that.
  EXPECT_EQ(refill->at - played->at, 250);
  EXPECT_EQ(next->at - played->at, 500);
  // The played slot now holds the drawn card.
  EXPECT_EQ(hand(1)[3], top);
}

// With no card left to draw, the mover alone is told so, and the played slot stays empty.
TEST_F(Round, WithTheDeckSpentAPlacementGetsOutcardsInsteadOfMycards) {
  seat({"Ann", "Bob"});
  startGame(1);
  // The deck is spent so that the refill step has nothing to give.
  emptyTheDeck();
  hand(1)[1] = kWild1;
  const std::size_t before = mark();
  request(1, "CMD_placechip+1+5+5+1+");
  const auto played = waitFor(1, "CMD_playchip+1+5+5+1+");
  const auto out = waitFor(1, "CMD_outcards");
  const auto next = waitFor(2, "CMD_nextplayer+2+");
  ASSERT_TRUE(played && out && next);
  EXPECT_EQ(out->text, "CMD_outcards+1+");
  EXPECT_EQ(out->at - played->at, 250);
  EXPECT_EQ(next->at - played->at, 500);
  EXPECT_TRUE(sentSince(before, 1, "CMD_mycards").empty());
  EXPECT_TRUE(sentSince(before, 2, "CMD_outcards").empty()) << "sent to the mover only";
  EXPECT_EQ(hand(1)[1], kNoCard);
}

// When both seats pass in a row, the round is drawn on the tick of the last pass, and a fresh
// board comes 5250 ms later.
TEST_F(Round, WhenEveryonePassesTheRoundIsDrawnAndANewBoardComesAfterFiveSeconds) {
  seat({"Ann", "Bob"});
  startGame(1);
  request(1, "CMD_pass+1+");
  ASSERT_TRUE(waitFor(2, "CMD_nextplayer+2+"));
  request(2, "CMD_pass+2+");
  const auto passed = waitFor(1, "CMD_hepassed+2+");
  const auto draw = waitFor(1, "CMD_draw");
  ASSERT_TRUE(passed && draw);
  // The draw names seat 2, whose pass ended the round.
  EXPECT_EQ(draw->text, "CMD_draw+2+");
  EXPECT_EQ(draw->at, passed->at);

  const auto board = waitFor(1, "CMD_theboard");
  const auto next = waitFor(1, "CMD_nextplayer");
  ASSERT_TRUE(board && next);
  EXPECT_EQ(board->at - draw->at, 5250);
  EXPECT_EQ(next->text, "CMD_nextplayer+1+");
  EXPECT_EQ(next->at, board->at);  // no turn during the pause

  // Passes of the drawn round do not carry over: one pass in the new round is no draw.
  request(1, "CMD_pass+1+");
  // One pass in the new round only moves the turn on.
  const auto again = waitFor(1, "CMD_nextplayer");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->text, "CMD_nextplayer+2+");
}

// A seat that holds no cards and can draw none is announced when its turn would come. It is then
// skipped with the usual refill and turn steps.
TEST_F(Round, ASeatWithoutCardsIsAnnouncedWithNocardsAndSkipped) {
  seat({"Ann", "Bob", "Cid"});
  startGame(2);
  emptyTheDeck();
  // The deck is spent and seat 2's hand emptied, so seat 2 can neither play nor draw.
  emptyHand(2);
  hand(1)[1] = kWild1;
  request(1, "CMD_placechip+1+5+5+1+");
  const auto played = waitFor(3, "CMD_playchip");
  const auto nocards = waitFor(3, "CMD_nocards");
  const auto out = waitFor(2, "CMD_outcards+2+");
  const auto next = waitFor(3, "CMD_nextplayer");
  ASSERT_TRUE(played && nocards && out && next);
  EXPECT_EQ(nocards->text, "CMD_nocards+2+");
  // The announcement takes the place of seat 2's turn, 500 ms after seat 1's move.
  EXPECT_EQ(nocards->at - played->at, 500);
  // Seat 2 then gets its own outcards 250 ms later, at the refill step of a seat that drew
  // nothing.
  EXPECT_EQ(out->at - nocards->at, 250);
  EXPECT_EQ(next->text, "CMD_nextplayer+3+");
  // Seat 3's turn follows at the usual 500 ms.
  EXPECT_EQ(next->at - nocards->at, 500);
}

// A pass by seat 1 and an empty-handed seat 2 end the round, and the draw comes on the same tick
// as the nocards announcement.
TEST_F(Round, TheRoundIsDrawnOnceEverySeatHasPassedOrIsOutOfCards) {
  seat({"Ann", "Bob"});
  startGame(1);
  emptyTheDeck();
  emptyHand(2);
  request(1, "CMD_pass+1+");
  const auto passed = waitFor(2, "CMD_hepassed+1+");
  const auto nocards = waitFor(2, "CMD_nocards+2+");
  const auto draw = waitFor(2, "CMD_draw");
  const auto board = waitFor(2, "CMD_theboard");
  ASSERT_TRUE(passed && nocards && draw && board);
  EXPECT_EQ(nocards->at - passed->at, 500);
  EXPECT_EQ(draw->text, "CMD_draw+2+");
  EXPECT_EQ(draw->at, nocards->at);
  EXPECT_EQ(board->at - draw->at, 5250);
}

// Every non-corner square is taken except (5,5), the deck is spent and seat 2's hand is emptied.
// Seat 1's placement therefore fills the board, and the round is drawn 500 ms later.
TEST_F(Round, AFullBoardWithNoCardLeftIsADraw) {
  seat({"Ann", "Bob"});
  startGame(1);
  emptyTheDeck();
  // Corner squares keep no chip, so they are left alone.
  for (Square& square : state().board.squares)
    if (square.card != kCorner) square.chip = 2;
  state().board.at(5, 5).chip = 0;
  hand(1)[1] = kWild1;
  emptyHand(1, 1);
  emptyHand(2);
  request(1, "CMD_placechip+1+5+5+1+");
  const auto played = waitFor(2, "CMD_playchip");
  const auto draw = waitFor(2, "CMD_draw");
  ASSERT_TRUE(played && draw);
  EXPECT_EQ(draw->text, "CMD_draw+1+");  // the seat of the last turn, not the next one
  EXPECT_EQ(draw->at - played->at, 500);
}

// Four partners play to 1. Seat 4 closes a line in colour 2, both partners score, and the game
// ends 750 ms after the line.
TEST_F(Round, PartnersWonBySeatFourGiveTwoAndFour) {
  seat({"Ann", "Bob", "Cid", "Dee"});
  startGame(3, "1");
  // Seats 1 to 3 pass in turn so that seat 4 gets the turn.
  for (int s = 1; s <= 3; ++s) {
    request(s, "CMD_pass+" + std::to_string(s) + "+");
    ASSERT_TRUE(waitFor(1, "CMD_nextplayer+" + std::to_string(s + 1) + "+"));
  }
  Board& board = state().board;
  // Colour 2 on (2,3) to (5,3) plus seat 4's placement at (6,3) makes five in a row.
  for (int x = 2; x <= 5; ++x) board.at(x, 3).chip = 2;
  hand(4)[1] = kWild2;
  request(4, "CMD_placechip+4+6+3+1+");
  const auto line = waitFor(1, "CMD_akivane");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->text, "CMD_akivane+4+4+1+2+3+3+3+4+3+5+3+6+3");
  // Seat 2 scores together with seat 4, and the winner line below names both.
  EXPECT_EQ(state().slot(2).score, 1);
  EXPECT_EQ(state().slot(4).score, 1);
  const auto winner = waitFor(1, "CMD_winner");
  ASSERT_TRUE(winner);
  EXPECT_EQ(winner->text, "CMD_winner+2+4+");
  EXPECT_EQ(winner->at - line->at, 750);
  EXPECT_FALSE(state().gameon);
  // Ten more seconds bring no second winner line, so a finished game schedules nothing further.
  run(10'000);
  EXPECT_TRUE(sentSince(0, 1, "CMD_winner").size() == 1);
}

TEST_F(Round, ATwoPlayerWinnerHasNoPartnerAndTheNextGameStartsAfterTheLastMover) {
  seat({"Ann", "Bob"});
  startGame(1, "1");
  Board& board = state().board;
  // Colour 1 on (4,2) to (4,5) plus the placement at (4,6) makes a column of five.
  for (int y = 2; y <= 5; ++y) board.at(4, y).chip = 1;
  hand(1)[2] = kWild1;
  request(1, "CMD_placechip+1+4+6+2+");
  const auto line = waitFor(2, "CMD_akivane");
  const auto winner = waitFor(2, "CMD_winner");
  ASSERT_TRUE(line && winner);
  EXPECT_EQ(line->text, "CMD_akivane+1+2+1+4+2+4+3+4+4+4+5+4+6");
  // The second field is 0 when the winner has no partner.
  EXPECT_EQ(winner->text, "CMD_winner+1+0+");
  EXPECT_EQ(winner->at - line->at, 750);
  // Moves after the game are not taken.
  hand(1)[3] = kWild1;
  request(1, "CMD_placechip+1+7+7+3+");
  run(1000);
  // The square stays empty, so placements are refused once the game is over.
  EXPECT_EQ(state().board.at(7, 7).chip, 0);

  // The next game begins with seat 2, the seat after the last mover, and scores start again at 0.
  EXPECT_EQ(startGame(1), "CMD_nextplayer+2+");
  EXPECT_EQ(state().slot(1).score, 0);
}

// A play-to field that is not a number falls back to 3, both in the start notice and in the host
// state.
TEST_F(Round, APlaytoThatIsNoNumberGivesAGameToThree) {
  seat({"Ann", "Bob"});
  startGame(1, "x");
  EXPECT_EQ(sentSince(0, 2, "CMD_startgame"), std::vector<std::string>{"CMD_startgame+Ann+3+2+"});
  EXPECT_EQ(state().playto, 3);
}

// With only seat 1 connected, seat 2 is moved by the computer once the bot delay set here has
// passed.
TEST_F(Round, AnUnconnectedSeatIsPlayedByTheComputerAfterTheBotDelay) {
  seat({"Ann"});
  core.setBotSpeed(250);
  startGame(1);
  request(1, "CMD_pass+1+");
  const auto next = waitFor(1, "CMD_nextplayer+2+");
  ASSERT_TRUE(next);
  // The Computer timer falls due one bot delay after seat 2's turn begins.
  EXPECT_EQ(clock.dueAt(HostTimer::Computer), next->at + 250);
  const long movesBefore = state().counters.moves;
  const auto back = waitFor(1, "CMD_nextplayer+1+");
  ASSERT_TRUE(back);
  // The computer moves when its delay is up; then the refill and the next turn, as for anyone.
  EXPECT_EQ(back->at, next->at + 250 + 500);
  // The computer's move is counted once with no refusal, and its timer is left disarmed
  // afterwards.
  EXPECT_EQ(state().counters.moves, movesBefore + 1);
  EXPECT_EQ(state().counters.botRefused, 0);
  EXPECT_FALSE(clock.armed(HostTimer::Computer));
}

// Every logged event is a single line, except the score and draw lines, which also carry the board
// after the event.
TEST_F(Round, EveryGameEventIsOneLineOfTheLogAndARoundsEndShowsTheBoard) {
  seat({"Ann", "Bob"});
  clock.logLines.clear();
  startGame(1, "1");
  hand(1)[1] = 6;  // labels (0,1) and (2,3), not (1,1)
  // The illegal placement is logged as error 2 rather than as a move. The turn stays with seat 1,
  // which then exchanges.
  request(1, "CMD_placechip+1+1+1+1+");
  // A jack labels no square, so the exchange is allowed.
  hand(1)[2] = kBomb1;
  request(1, "CMD_exchangecard+1+2+");
  ASSERT_TRUE(waitFor(2, "CMD_nextplayer+2+"));
  request(2, "CMD_pass+2+");
  ASSERT_TRUE(waitFor(2, "CMD_nextplayer+1+"));
  // Colour 1 on (1,9) to (4,9), the corner (0,9) and the placement at (5,9) make the six squares
  // the score line reports.
  for (int x = 1; x <= 4; ++x) state().board.at(x, 9).chip = 1;
  hand(1)[3] = kWild1;
  request(1, "CMD_placechip+1+5+9+3+");
  ASSERT_TRUE(waitFor(2, "CMD_winner"));

  // Each expected text is only a prefix, so the exchange line stops before the card drawn in
  // return.
  const std::vector<std::string> expected = {
      "game start: \"Ann\" plays to 1, 2 players, fixed board",
      "round: new fixed board, 14 cards dealt, 90 left in the deck",
      "turn: seat 1",
      "error 2: seat 1 CMD_placechip at (1,1) with slot 1 (card 6)",
      "exchange: seat 1 slot 2, card 49 for ",
      "turn: seat 2",
      "pass: seat 2",
      "move: seat 1 places colour 1 at (5,9) with slot 3 (card 51)",
      "Zodezazi: seat 1 scores 1 of 1 with 6 squares from (0,9) to (5,9)",
      "winner: seat 1 with 1 point",
  };
  // Each expected text must start some log line, and their order is not checked.
  for (const std::string& line : expected) {
    const bool found = std::any_of(clock.logLines.begin(), clock.logLines.end(),
                                   [&](const std::string& l) { return l.starts_with(line); });
    EXPECT_TRUE(found) << line;
  }
  for (const std::string& line : clock.logLines) {
    // All lines other than score and draw lines must be one line.
    if (!line.starts_with("Zodezazi") && !line.starts_with("draw")) {
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
      continue;
    }
    // The event, then the board as ten rows: the bottom row with the corner and five chips.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 10) << line;
    EXPECT_NE(line.find("\n    * 1 1 1 1 1 . . . *"), std::string::npos) << line;
  }
}

// ---- startgame is checked whole before anything changes ----

TEST_F(Round, StartgameIsObeyedOnlyFromSlotOne) {
  // A well-formed startgame from seat 2 is ignored.
  seat({"Ann", "Bob"});
  const std::size_t before = mark();
  request(2, "CMD_startgame+Bob+3+1+0+");
  run(2000);
  EXPECT_FALSE(state().gameon);
  // Nothing at all is sent to either seat.
  EXPECT_TRUE(sentSince(before, 1).empty());
  EXPECT_TRUE(sentSince(before, 2).empty());
}

// Parameterised on a malformed startgame line, one of those listed below.
class BadStartgame : public GameFixture, public ::testing::WithParamInterface<const char*> {};

// A rejected startgame leaves the game off with no player count set, no step timer armed and no
// line sent.
TEST_P(BadStartgame, ChangesNothing) {
  seat({"Ann", "Bob"});
  const std::size_t before = mark();
  request(1, GetParam());
  run(2000);
  EXPECT_FALSE(state().gameon);
  EXPECT_EQ(state().numplayers, 0);
  EXPECT_FALSE(clock.armed(HostTimer::Step));
  EXPECT_TRUE(sentSince(before, 1).empty());
  EXPECT_TRUE(sentSince(before, 2).empty());
}

// The list varies the third field (0, 4, a letter, empty) and the fourth (2, a letter, -1), and it
// also cuts the line short at several points.
INSTANTIATE_TEST_SUITE_P(Fields, BadStartgame,
                         ::testing::Values("CMD_startgame+Ann+3+0+0+", "CMD_startgame+Ann+3+4+0+",
                                           "CMD_startgame+Ann+3+x+0+", "CMD_startgame+Ann+3++0+",
                                           "CMD_startgame+Ann+3+1+2+", "CMD_startgame+Ann+3+1+x+",
                                           "CMD_startgame+Ann+3+1+", "CMD_startgame+Ann+3+",
                                           "CMD_startgame+Ann+3+1+-1+", "CMD_startgame+"));

// A partners game clears slot 7 of all four hands, even a card left over from an earlier game, and
// deals six cards to slots 1 to 6.
TEST_F(Round, APartnersGameEmptiesSlotSevenOfEveryHand) {
  seat({"Ann", "Bob", "Cid", "Dee"});
  // The first game is for two players, and its hands use slot 7.
  startGame(1);
  EXPECT_NE(hand(1)[7], kNoCard);
  EXPECT_NE(hand(2)[7], kNoCard);
  hand(3)[7] = 17;  // a stale card of a seat that sat the last game out
  const std::size_t before = mark();
  startGame(3);
  for (int s = 1; s <= 4; ++s) {
    EXPECT_EQ(hand(s)[7], kNoCard) << "seat " << s;
    for (int k = 1; k <= 6; ++k) EXPECT_NE(hand(s)[k], kNoCard) << "seat " << s << " slot " << k;
    const auto deal = sentSince(before, s, "CMD_mycards");
    ASSERT_EQ(deal.size(), 1u);
    // A mycards line has one plus sign after the command and then one before each slot and each
    // card, so six pairs give 1 + 2 * 6 signs.
    EXPECT_EQ(std::count(deal[0].begin(), deal[0].end(), '+'), 1 + 2 * 6);
  }
}

}  // namespace
}  // namespace kivane::testing

namespace kivane::testing {
namespace {

// For the two-seat deal and the partners deal, each seated player receives exactly one mycards
// line with its own cards in slot order. Seats beyond the player count receive none.
TEST_F(Round, TheDealSendsEachSeatItsOwnHandOnly) {
  for (const int gametype : {1, 3}) {
    SCOPED_TRACE(gametype);
    HostState& s = state();
    // The game is switched off so that the second startGame is accepted.
    s.gameon = false;
    // Five clients are seated on the first pass only.
    if (s.numconnections == 0) seat({"Ann", "Bob", "Cid", "Dee", "Eve"});
    const std::size_t start = mark();
    startGame(gametype);
    // The game type plus one gives the number of seats dealt in, 2 or 4.
    const int seats = gametype + 1;
    const int size = handSizeFor(seats);
    EXPECT_EQ(s.deck.remaining(), 104 - seats * size);
    for (int seat = 1; seat <= 5; ++seat) {
      const auto sent = sentSince(start, seat, "CMD_mycards");
      if (seat > seats) {
        EXPECT_TRUE(sent.empty()) << seat;
        continue;
      }
      ASSERT_EQ(sent.size(), 1u) << seat;
      // The seat and the cards are read back from the line's argument.
      const auto cards = proto::readMycards(proto::splitCommand(sent[0]).argument);
      ASSERT_TRUE(cards);
      EXPECT_EQ(cards->seat, seat);
      ASSERT_EQ(cards->cards.size(), static_cast<std::size_t>(size));
      for (int k = 1; k <= size; ++k) {
        EXPECT_EQ(cards->cards[static_cast<std::size_t>(k - 1)].slot, k);
        // Each listed card matches the host's own hand at that slot.
        EXPECT_EQ(cards->cards[static_cast<std::size_t>(k - 1)].card, hand(seat)[k]);
        EXPECT_NE(hand(seat)[k], kNoCard);
      }
    }
  }
}

}  // namespace
}  // namespace kivane::testing
