// What the user's clicks do: local checks before a move is requested, the hand, the buttons.
#include "client_fixture.h"

namespace kivane::testing {
namespace {

// Seat 1 on its turn, in the position of SeatOneOnTurn.
class Input : public SeatOneOnTurn {
 protected:
  // A left release on a hand slot; cardRelease(slot, true) is the right click that sorts the hand
  // instead.
  void select(int slot) { core.cardRelease(slot, false); }
  // A release inside the board's paint box, the kind that also hides the new-card frame.
  void click(int x, int y) { core.boardRelease(x, y, true); }
};

TEST_F(Input, RefusedMovesSendNothing) {
  struct Case {
    const char* what;
    int slot;  // 0: nothing selected
    int x, y;
    const char* box;
  };
  const Case cases[] = {
      {"no card selected", 0, 1, 0, "You have not selected a card."},
      {"no card selected, on a corner", 0, 0, 0, "You have not selected a card."},
      {"a card on a corner", 1, 9, 9, "You cannot put a chip there"},
      {"a bomb on a corner", 2, 0, 9, "You cannot put a chip there"},
      {"a bomb on an empty square", 2, 1, 0, "There is no chip to remove."},
      {"a wild card on a chip", 3, 5, 1, "There is a chip already there."},
      {"a wild card on a Zodezazi chip", 3, 3, 3, "There is a chip already there."},
      {"a matching card on a chip", 5, 6, 1, "There is a chip already there."},
      {"a card on another chip", 1, 5, 1, "There is a chip already there."},
      {"a card on another square", 1, 2, 2, "That card doesn't match the square."},
      {"an empty slot", 6, 2, 2, "That card doesn't match the square."},
  };
  for (const Case& c : cases) {
    // This right click also sorts the hand. Sorting changes the display order but not which card a
    // slot holds, so c.slot still names the intended card.
    core.cardRelease(1, true);  // puts any selection down
    if (c.slot != 0) select(c.slot);
    io.forget();
    click(c.x, c.y);
    EXPECT_EQ(io.boxes, Strings{c.box}) << c.what;
    EXPECT_EQ(io.sounds, Strings{"invalid"}) << c.what;
    EXPECT_TRUE(io.sent.empty()) << c.what;
    // A refused move keeps both the turn and the selection, so another square can be tried at
    // once.
    EXPECT_EQ(view().whoseturn, 1) << c.what;
    EXPECT_EQ(view().selectedslot, c.slot) << c.what;
  }
}

TEST_F(Input, AcceptedMovesAreSentOnce) {
  struct Case {
    const char* what;
    int slot, x, y;
    std::string message;
  };
  const Case cases[] = {
      {"a matching card", 1, 6, 8, proto::placechip({1, 6, 8, 1})},
      {"a wild card anywhere free", 3, 2, 2, proto::placewild({1, 2, 2, 3})},
      {"a bomb on a chip", 2, 6, 5, proto::removechip({1, 6, 5, 2})},
      {"a bomb on a Zodezazi chip", 2, 3, 3, proto::removechip({1, 3, 3, 2})},
  };
  for (const Case& c : cases) {
    // Each accepted move sets whoseturn to 0, so the turn must be handed back before the next
    // case.
    feed(proto::nextplayer(1));
    select(c.slot);
    io.forget();
    click(c.x, c.y);
    EXPECT_EQ(io.sent, Strings{c.message}) << c.what;
    EXPECT_TRUE(io.boxes.empty()) << c.what;
    EXPECT_EQ(view().whoseturn, 0) << c.what;
    EXPECT_EQ(view().selectedslot, 0) << c.what;

    // With whoseturn at 0, clicks on the same square or a free one send nothing and open no box.
    click(c.x, c.y);  // until the host answers, the board is inert
    click(2, 2);
    EXPECT_EQ(io.sent.size(), 1u) << c.what;
    EXPECT_TRUE(io.boxes.empty()) << c.what;
  }
}

TEST_F(Input, MatchingMoveHidesItsMarkersAndButtons) {
  select(1);
  ASSERT_TRUE(view().passButton);
  // Slot 1's second marker stands on (6,8), as the selection test shows, so releasing it plays
  // there like a board click.
  core.flashRelease(2);
  EXPECT_EQ(io.sent, Strings{proto::placechip({1, 6, 8, 1})});
  EXPECT_FALSE(view().flash1.visible);
  EXPECT_FALSE(view().flash2.visible);
  EXPECT_FALSE(view().passButton);
}

TEST_F(Input, ReleaseOffTheBoardSendsNothing) {
  select(1);
  // Each point lies just past an edge of the 0..9 board, and none of them disturbs the selection.
  const int squares[][2] = {{10, 1}, {1, 10}, {-1, 0}, {0, -1}, {-1, -1}};
  for (const auto& s : squares) click(s[0], s[1]);
  EXPECT_TRUE(io.sent.empty());
  EXPECT_TRUE(io.boxes.empty());
  EXPECT_EQ(view().selectedslot, 1);
}

TEST_F(Input, NothingMovesWhenItIsNotOurTurn) {
  // A card is picked before the turn leaves, to show that the host's nextplayer puts it down.
  // After that, no input does anything, not even a message box.
  select(1);
  feed(proto::nextplayer(2));
  io.forget();
  click(1, 0);
  core.flashRelease(1);
  core.exchangeClick();
  core.passClick();
  select(1);
  EXPECT_TRUE(io.sent.empty());
  EXPECT_TRUE(io.boxes.empty());
  EXPECT_EQ(view().selectedslot, 0);
  EXPECT_FALSE(view().hand[1].raised);
}

TEST_F(Input, SelectionShowsTheFreeSquaresOfTheCard) {
  select(1);
  EXPECT_EQ(view().flash1, (client::SquareMarker{true, 1, 0}));
  EXPECT_EQ(view().flash2, (client::SquareMarker{true, 6, 8}));
  EXPECT_FALSE(view().exchangeButton);
  EXPECT_TRUE(view().hand[1].raised);
  EXPECT_EQ(view().selectedslot, 1);

  select(4);  // one square of 25 is taken
  EXPECT_EQ(view().flash1, (client::SquareMarker{true, 6, 4}));
  EXPECT_FALSE(view().flash2.visible);
  EXPECT_FALSE(view().hand[1].raised);
  EXPECT_TRUE(view().hand[4].raised);

  // With no free square the card is dead and the exchange button appears; an empty slot is treated
  // the same.
  select(5);  // both squares of 36 are taken: a dead card
  EXPECT_FALSE(view().flash1.visible);
  EXPECT_TRUE(view().exchangeButton);

  select(6);  // an empty slot has no square either
  EXPECT_FALSE(view().flash1.visible);
  EXPECT_TRUE(view().exchangeButton);
  EXPECT_EQ(view().selectedslot, 6);

  // Slots 2 and 3 hold the bomb and the wild card, which have no square of their own: there is no
  // marker and no exchange button.
  for (int jack : {2, 3}) {
    select(jack);
    EXPECT_FALSE(view().flash1.visible) << jack;
    EXPECT_FALSE(view().exchangeButton) << jack;
    EXPECT_EQ(view().selectedslot, jack);
  }
}

TEST_F(Input, ClickingTheSelectedCardPutsItDown) {
  select(1);
  select(1);
  EXPECT_EQ(view().selectedslot, 0);
  EXPECT_FALSE(view().hand[1].raised);
  EXPECT_FALSE(view().flash1.visible);
  click(1, 0);
  EXPECT_EQ(io.boxes, Strings{"You have not selected a card."});
}

TEST_F(Input, CardClickHidesTheLastMoveMarkers) {
  feed(proto::removeachip({2, 6, 5, 1}));
  feed(proto::mycards(1, std::vector<proto::SlotCard>{{6, 17}}));
  feed(proto::nextplayer(1));
  ASSERT_TRUE(view().bomb.visible);
  ASSERT_TRUE(view().highlite.visible);
  ASSERT_TRUE(view().newCardFrame);
  // Picking any card clears the last move's bomb and highlight markers and the frame round the
  // newly drawn card.
  select(7);
  EXPECT_FALSE(view().bomb.visible);
  EXPECT_FALSE(view().highlite.visible);
  EXPECT_FALSE(view().newCardFrame);
}

TEST_F(Input, BoardReleaseHidesTheNewCardFrameOnlyFromThePaintBox) {
  feed(proto::mycards(1, std::vector<proto::SlotCard>{{6, 17}}));
  ASSERT_TRUE(view().newCardFrame);
  feed(proto::nextplayer(2));
  core.boardRelease(1, 0, false);
  EXPECT_TRUE(view().newCardFrame);
  core.boardRelease(1, 0, true);  // even when it is not our turn
  EXPECT_FALSE(view().newCardFrame);
}

TEST_F(Input, RightClickSortsAtAnyTime) {
  select(4);
  feed(proto::nextplayer(2));
  // A right click sorts even on Bob's turn. It lowers the raised card and orders the empty slot 6
  // first, then cards by code; it does not turn autoSort on.
  core.cardRelease(3, true);
  EXPECT_EQ(view().selectedslot, 0);
  EXPECT_FALSE(view().hand[4].raised);
  EXPECT_EQ(view().handorder, (std::array<int, 7>{6, 7, 4, 5, 1, 2, 3}));
  EXPECT_TRUE(view().handSorted);
  EXPECT_FALSE(view().autoSort);

  // The next game deals into the places the last sort left.
  feed(proto::startgame({"Ann", 5, 2}));
  // Slots 1 and 7 get new cards, yet the order left by the last sort stays.
  feed(proto::mycards(1, std::vector<proto::SlotCard>{{1, 2}, {7, 40}}));
  EXPECT_TRUE(view().handSorted);
  EXPECT_EQ(view().handorder, (std::array<int, 7>{6, 7, 4, 5, 1, 2, 3}));
}

TEST_F(Input, ExchangeAsksForANewCard) {
  select(5);
  core.exchangeClick();
  EXPECT_EQ(io.sent, Strings{proto::exchangecard({1, 5})});
  // An exchange gives up the turn like a move, so the second click sends nothing.
  EXPECT_EQ(view().whoseturn, 0);
  EXPECT_EQ(view().selectedslot, 0);
  EXPECT_FALSE(view().hand[5].raised);
  EXPECT_FALSE(view().exchangeButton);
  core.exchangeClick();
  EXPECT_EQ(io.sent.size(), 1u);

  // The host's refusal hands the turn back, so the later click is judged against the board again
  // and opens a box.
  feed(proto::anerror({1, 5}));
  EXPECT_EQ(view().status, "That card cannot be exchanged.");
  select(5);
  click(6, 1);
  EXPECT_EQ(io.boxes, Strings{"There is a chip already there."}) << "the turn came back";
}

TEST_F(Input, PassKeepsTheTurnUntilTheHostMovesIt) {
  select(1);
  core.passClick();
  EXPECT_EQ(io.sent, Strings{proto::pass({1})});
  // Unlike a move, a pass leaves whoseturn at 1; only the selection, markers and pass button are
  // cleared.
  EXPECT_EQ(view().whoseturn, 1);
  EXPECT_EQ(view().selectedslot, 0);
  EXPECT_FALSE(view().hand[1].raised);
  EXPECT_FALSE(view().passButton);
  EXPECT_FALSE(view().flash1.visible);
}

TEST_F(Input, HoverShowsTheCardUnderThePointer) {
  // The tag is the card printed on the square, whether or not a chip covers it. Hovering off the
  // board keeps the last tag, and leaving resets it to -1.
  core.hover(1, 0);
  EXPECT_EQ(view().mouseoverTag, 38);
  core.hover(5, 1);  // a chip covers it; the card still shows
  EXPECT_EQ(view().mouseoverTag, 25);
  core.hover(10, 0);  // off the board: nothing to look up
  EXPECT_EQ(view().mouseoverTag, 25);
  core.hoverLeave();
  EXPECT_EQ(view().mouseoverTag, -1);
}

TEST_F(Input, OptionsKeptByTheWindow) {
  core.autoSortClick();
  EXPECT_TRUE(view().autoSort);
  EXPECT_EQ(io.settingsSaved, 1);
  // Slot 6 now holds card 1, which sorts ahead of every other card held, so slot 6 leads the
  // order.
  feed(proto::mycards(1, std::vector<proto::SlotCard>{{6, 1}}));
  EXPECT_EQ(view().handorder[0], 6) << "sorted as the card arrives";
  core.autoSortClick();
  EXPECT_FALSE(view().autoSort);

  // The flag chooses the sound for our own turn: "turnnew" while it is set, "turn" once it is
  // cleared.
  core.setTurnSoundNew(true);
  io.forget();
  feed(proto::nextplayer(1));
  core.setTurnSoundNew(false);
  feed(proto::nextplayer(1));
  EXPECT_EQ(io.sounds, (Strings{"turnnew", "turn"}));
}

TEST_F(Input, NothingWorksBeforeLogin) {
  // This core has never logged in, so every input must be ignored without sending or showing
  // anything.
  RecordingIo rec;
  ClientCore client(rec, 1);
  client.cardRelease(1, false);
  client.boardRelease(1, 0, true);
  client.exchangeClick();
  client.passClick();
  client.justWatchClick();
  client.kicking(2);
  EXPECT_TRUE(rec.sent.empty());
  EXPECT_TRUE(rec.boxes.empty());
}

}  // namespace
}  // namespace kivane::testing
