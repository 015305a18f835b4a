#include "host/invariants.h"

#include <gtest/gtest.h>

#include <functional>

#include "game_fixture.h"
#include "host/virtual_clock.h"

namespace kivane::testing {
namespace {

// A round just dealt by the host itself, three players on the fixed board.
HostState dealtRound() {
  VirtualClock clock;
  HostCore core(clock, 77);
  core.start();
  core.startGameAsHost(3, 2, kFixedBoard);
  return core.state();
}

TEST(Invariants, HoldForARoundTheHostDealt) {
  EXPECT_EQ(brokenInvariant(dealtRound()), std::nullopt);
}

// Each fault a rule could make, and the word of the report that names it.
TEST(Invariants, EachBrokenRuleIsReported) {
  struct Case {
    const char* what;
    std::function<void(HostState&)> breakIt;
    const char* report;
  };
  const Case cases[] = {
      {"a chip on a corner", [](HostState& s) { s.board.at(9, 0).chip = 1; }, "corner"},
      {"a colour nobody plays", [](HostState& s) { s.board.at(4, 4).chip = 4; }, "colour 4"},
      {"a card labelling a third square",
       [](HostState& s) { s.board.at(4, 4).card = s.board.at(5, 5).card; }, "labels 3 squares"},
      {"a corner label off the corners", [](HostState& s) { s.board.at(4, 4).card = kCorner; },
       "is labelled"},
      {"a card played but not counted", [](HostState& s) { s.slot(2).hand[3] = kNoCard; },
       "make 103"},
      {"a card kept after its move", [](HostState& s) { ++s.discarded; }, "make 105"},
      {"a score past the play-to score", [](HostState& s) { s.slot(3).score = 4; }, "4 points"},
  };
  for (const Case& c : cases) {
    HostState state = dealtRound();
    c.breakIt(state);
    const auto broken = brokenInvariant(state);
    ASSERT_TRUE(broken) << c.what;
    EXPECT_NE(broken->find(c.report), std::string::npos) << c.what << ": " << *broken;
  }
}

#ifndef NDEBUG
class InvariantsAfterAMove : public GameFixture {};

// The host looks after every move it carries out, so a fault stops it at the move that made it.
TEST_F(InvariantsAfterAMove, ABrokenStateStopsTheHost) {
  seat({"Ann", "Bob"});
  startGame(1);
  hand(1)[1] = kWild1;
  state().board.at(0, 9).chip = 2;  // as a faulty rule might have left it
  EXPECT_DEATH(
      {
        request(1, "CMD_placechip+1+5+5+1+");
        run(100);
      },
      "broken invariant after a move: a chip on corner \\(0,9\\)");
}
#endif

}  // namespace
}  // namespace kivane::testing
