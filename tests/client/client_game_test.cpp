// The client's mirror of the game: what each game message from the host leaves in the view.
#include "client_fixture.h"
#include "host/board_picture.h"

#include <set>

namespace kivane::testing {
namespace {

using proto::SlotCard;
using Game = ClientTest;

// A full hand with a card in every slot from 1 to 7, for tests that need one dealt.
const std::vector<SlotCard> kSevenCards{{1, 38}, {2, 49}, {3, 51}, {4, 25},
                                        {5, 36}, {6, 12}, {7, 2}};

// Before any message the status greets the player, the score goal is 0 and nobody is on turn. Seat
// 1 has no computer name, while seats 2 to 4 carry Vara, Vuzav and Zidaz.
TEST_F(Game, IdleWindowAtStart) {
  EXPECT_EQ(view().status, "Welcome to Kivane");
  EXPECT_EQ(view().playtoscore, "Play to Score: 0");
  EXPECT_EQ(view().whoseturn, 0);
  EXPECT_EQ(view().seats[1].botName, "");
  EXPECT_EQ(view().seats[2].botName, "Vara");
  EXPECT_EQ(view().seats[3].botName, "Vuzav");
  EXPECT_EQ(view().seats[4].botName, "Zidaz");
  for (int seat = 1; seat <= 4; ++seat) {
    EXPECT_EQ(view().seats[seat].name, "<Waiting>");
    EXPECT_EQ(view().seats[seat].score, "0");
  }
  // The hand stands at its design places, nothing raised.
  EXPECT_FALSE(view().handSorted);
  for (int slot = 1; slot <= 7; ++slot) {
    EXPECT_FALSE(view().hand[slot].raised) << slot;
    EXPECT_EQ(view().hand[slot].card, 0) << slot;
  }
  // The idle board shows random faces, the same for the same seed.
  std::set<int> faces;
  // Every idle face lies in 1..48 and more than 20 different faces appear. A second core built
  // with the same seed 7 draws the identical board.
  for (const auto& column : view().clientboard)
    for (const auto& sq : column) {
      EXPECT_GE(sq.overlay, 1);
      EXPECT_LE(sq.overlay, 48);
      faces.insert(sq.overlay);
    }
  EXPECT_GT(faces.size(), 20u);
  RecordingIo other;
  EXPECT_EQ(ClientCore(other, 7).view().clientboard, view().clientboard);
}

TEST_F(Game, StartLaysOutTheSeatsForEachGameType) {
  struct Case {
    int numplayers;
    bool notplaying3, notplaying4;
    std::array<const char*, 5> names;
    std::array<const char*, 5> scores;
    std::array<int, 5> colours;
  };
  // Seats beyond numplayers get their notplaying flag, keep "<Waiting>" and show no score.
  // Unclaimed seats in the game take their computer names. Colour pictures run 54 and 55 for two
  // players and 54, 55 and 56 for three. With four players they alternate 54 and 55, so seats 1
  // and 3 match, as do seats 2 and 4.
  const Case cases[] = {
      {2,
       true,
       true,
       {"", "Ann", "Vara", "<Waiting>", "<Waiting>"},
       {"", "0", "0", "", ""},
       {0, 54, 55, 0, 0}},
      {3,
       false,
       true,
       {"", "Ann", "Vara", "Vuzav", "<Waiting>"},
       {"", "0", "0", "0", ""},
       {0, 54, 55, 56, 0}},
      {4,
       false,
       false,
       {"", "Ann", "Vara", "Vuzav", "Zidaz"},
       {"", "0", "0", "0", "0"},
       {0, 54, 55, 54, 55}},
  };
  for (const Case& c : cases) {
    RecordingIo rec;
    ClientCore client(rec, 1);
    // All three messages are queued first and then handled by the ticks that follow.
    for (const std::string& m : {proto::sendlogininfo(1), proto::newplayerinfo({1, "Ann"}),
                                 proto::startgame({"Ann", 7, c.numplayers})})
      client.received(m);
    while (client.tick()) {
    }
    const ClientView& v = client.view();
    EXPECT_EQ(v.numplayers, c.numplayers);
    EXPECT_EQ(v.playtoscore, "Play to Score: 7");
    EXPECT_EQ(v.notplaying3, c.notplaying3) << c.numplayers;
    EXPECT_EQ(v.notplaying4, c.notplaying4) << c.numplayers;
    for (int seat = 1; seat <= 4; ++seat) {
      EXPECT_EQ(v.seats[seat].name, c.names[seat]) << c.numplayers << " seat " << seat;
      EXPECT_EQ(v.seats[seat].score, c.scores[seat]) << c.numplayers << " seat " << seat;
      EXPECT_EQ(v.seats[seat].colourPicture, c.colours[seat]) << c.numplayers << " seat " << seat;
    }
    // The start line names the player given in startgame's first field.
    EXPECT_EQ(rec.lines.back(), "Ann has started a game.");
  }
}

TEST_F(Game, NewGameClearsTheLastOne) {
  core.processparams({});
  login(1);
  startGame(1, 2, kSevenCards);
  feed(proto::nextplayer(1));
  // Seat 1 is on turn, and releasing slot 5 is what shows the exchange button.
  core.cardRelease(5, false);  // a dead card: the exchange button shows
  feed(proto::playchip({1, 1, 0, 1}));
  feed(proto::akivane(1, 2, 5, std::vector<Point>{{1, 1}}));
  feed(proto::justwatching({1, 1}));
  feed(proto::winner({1, 0}));
  // These assertions make sure the old game's state is really there, so the checks after the
  // restart prove that it was cleared.
  ASSERT_TRUE(view().startButton);
  ASSERT_TRUE(view().seats[1].winner);
  ASSERT_TRUE(view().highlite.visible);
  EXPECT_EQ(view().turnSeat, 0) << "no turn arrow once the game is over";
  EXPECT_FALSE(view().gameOn);

  feed(proto::startgame({"Ann", 3, 2}));
  EXPECT_FALSE(view().startButton);
  EXPECT_FALSE(view().highlite.visible) << "the last move of the last game";
  EXPECT_EQ(view().turnSeat, 0);
  EXPECT_FALSE(view().exchangeButton);
  EXPECT_FALSE(view().passButton);
  EXPECT_FALSE(view().justWatchChecked);
  EXPECT_FALSE(view().seats[1].winner);
  EXPECT_EQ(view().seats[1].score, "0");
  for (int slot = 1; slot <= 7; ++slot) EXPECT_EQ(view().hand[slot].card, 0);
  EXPECT_NE(square(1, 1).overlay, 0);  // random idle faces until the board arrives
  feed(proto::theboard(fixedBoard()));
  // After theboard each square holds its card with no overlay. Card 38 on (6,8) matches the fixed
  // layout.
  EXPECT_EQ(square(1, 1), (client::ClientSquare{5, 0}));
  EXPECT_EQ(square(0, 0), (client::ClientSquare{53, 0}));
  EXPECT_EQ(square(6, 8), (client::ClientSquare{38, 0}));
}

// The boardstat here is for seat 3, not the own number 2. It may change only the score goal, the
// turn and the player count, so the chip in its picture is not drawn. The whole view is compared,
// so any other change fails the test.
TEST_F(Game, BoardStatForAnotherSeatSetsOnlyScoreTurnAndPlayers) {
  login(2);
  const ClientView before = view();
  feed(proto::boardstat({3, 6, 4, 4,
                         boardFromPicture(". . . . . . . . . ."
                                          ". 1 . . . . . . . ."
                                          ". . . . . . . . . ."
                                          ". . . . . . . . . ."
                                          ". . . . . . . . . ."
                                          ". . . . . . . . . ."
                                          ". . . . . . . . . ."
                                          ". . . . . . . . . ."
                                          ". . . . . . . . . ."
                                          ". . . . . . . . . .")}));
  ClientView expected = before;
  expected.playtoscore = "Play to Score: 6";
  expected.whoseturn = 4;
  expected.numplayers = 4;
  EXPECT_EQ(view(), expected);
  EXPECT_TRUE(io.sounds.empty());
}

TEST_F(Game, BoardStatRebuildsTheBoardOfALateJoiner) {
  const Board board = boardFromPicture(
      ". 1 2 3 4 . . . . ."
      ". . . . . . . . . ."
      ". . . . . . . . . ."
      ". . . . . . . . . ."
      ". . . . . . . . . ."
      ". . . . . . . . . ."
      ". . . . . . . . . ."
      ". . . . . . . . . ."
      ". . . . . . . . . ."
      ". . . . . . . . . .");
  // The picture places colours 1 to 4 on (1..4, 0) for seat 3. Colour 1 shows 54, and colours 2
  // and 4 show 55 in every game type. Colour 3 shows 56 only with three players and nothing
  // otherwise. The own seat 3 keeps "Ann" even outside a two-player game.
  struct Case {
    int numplayers;
    std::array<int, 5> overlays;  // of squares (0..4, 0): no chip, colours 1..4
    bool notplaying3, notplaying4;
    std::array<int, 5> colours;  // the seats' colour pictures
    std::array<const char*, 5> names;
  };
  const Case cases[] = {
      {2,
       {0, 54, 55, 0, 55},
       true,
       true,
       {0, 54, 55, 0, 0},
       {"", "Bob", "Vara", "Ann", "<Waiting>"}},
      {3,
       {0, 54, 55, 56, 55},
       false,
       true,
       {0, 54, 55, 56, 0},
       {"", "Bob", "Vara", "Ann", "<Waiting>"}},
      {4,
       {0, 54, 55, 0, 55},
       false,
       false,
       {0, 54, 55, 54, 55},
       {"", "Bob", "Vara", "Ann", "Zidaz"}},
  };
  for (const Case& c : cases) {
    RecordingIo rec;
    ClientCore client(rec, 1);
    for (const std::string& m :
         {proto::sendlogininfo(3), proto::newplayerinfo({3, "Ann"}),
          proto::newplayerinfo({1, "Bob"}), proto::boardstat({3, 5, 1, c.numplayers, board})})
      client.received(m);
    while (client.tick()) {
    }
    const ClientView& v = client.view();
    for (int x = 0; x <= 4; ++x)
      EXPECT_EQ(v.clientboard[x][0].overlay, c.overlays[x]) << c.numplayers << " x " << x;
    EXPECT_EQ(v.clientboard[1][0].card, 38);
    EXPECT_EQ(v.notplaying3, c.notplaying3) << c.numplayers;
    EXPECT_EQ(v.notplaying4, c.notplaying4) << c.numplayers;
    // A seat outside the game shows an empty score, and a seat in it shows "0".
    EXPECT_EQ(v.seats[3].score, c.numplayers == 2 ? "" : "0") << c.numplayers;
    EXPECT_EQ(v.seats[4].score, c.numplayers == 4 ? "0" : "") << c.numplayers;
    EXPECT_EQ(v.status, "Bob's turn.");
    EXPECT_EQ(v.whoseturn, 1);
    EXPECT_FALSE(v.passButton) << "the pass button comes with the next turn";
    // A late joiner sees the seats, their colours and the turn as those who were there.
    EXPECT_EQ(v.turnSeat, 1) << c.numplayers;
    for (int seat = 1; seat <= 4; ++seat) {
      EXPECT_EQ(v.seats[seat].colourPicture, c.colours[seat]) << c.numplayers << " seat " << seat;
      EXPECT_EQ(v.seats[seat].name, c.names[seat]) << c.numplayers << " seat " << seat;
    }
  }
}

TEST_F(Game, BoardStatOnTheOwnTurnSoundsIt) {
  login(2);
  // With the new-turn sound switched on, the own turn in a boardstat plays "turnnew" instead of
  // "turn".
  core.setTurnSoundNew(true);
  feed(proto::boardstat({2, 5, 2, 2, fixedBoard()}));
  EXPECT_EQ(view().status, "Your Turn.");
  EXPECT_EQ(io.sounds, Strings{"turnnew"});

  // Between a move and the next turn nobody is to move: the status is left alone.
  feed(proto::boardstat({2, 5, 0, 2, fixedBoard()}));
  EXPECT_EQ(view().whoseturn, 0);
  EXPECT_EQ(view().status, "Your Turn.");
}

// The first hand fills the slots without a frame. After a play, the one refilled slot gets framed.
// A card of 0 means nothing was drawn: the slot stays empty, the status says so and the frame goes
// away. Cards for seat 2 never touch this hand.
TEST_F(Game, DealtCardsGoIntoTheirSlots) {
  login(1);
  startGame(1, 2, kSevenCards);
  for (const SlotCard& c : kSevenCards) EXPECT_EQ(view().hand[c.slot].card, c.card);
  EXPECT_FALSE(view().newCardFrame) << "a new hand is not framed";

  feed(proto::playchip({1, 1, 0, 1}));
  feed(proto::mycards(1, std::vector<SlotCard>{{1, 17}}));
  EXPECT_EQ(view().hand[1].card, 17);
  EXPECT_TRUE(view().newCardFrame);
  EXPECT_EQ(view().newCardSlot, 1);

  feed(proto::mycards(1, std::vector<SlotCard>{{4, 0}}));  // an exchange from an empty deck
  EXPECT_EQ(view().hand[4].card, 0);
  EXPECT_EQ(view().status, "Out of Cards");
  EXPECT_FALSE(view().newCardFrame);

  feed(proto::mycards(2, std::vector<SlotCard>{{1, 40}}));  // not ours
  EXPECT_EQ(view().hand[1].card, 17);
}

// Releasing card 1 on the own turn shows the flash markers. Another seat's cards may hide them and
// must leave every other field of the view equal.
TEST_F(Game, CardsForAnotherSeatOnlyHideTheMarkers) {
  login(1);
  startGame(1, 2, kSevenCards);
  feed(proto::nextplayer(1));
  core.cardRelease(1, false);
  ASSERT_TRUE(view().flash1.visible);
  ClientView expected = view();
  expected.flash1.visible = false;
  expected.flash2.visible = false;
  feed(proto::mycards(2, std::vector<SlotCard>{{1, 40}}));
  EXPECT_EQ(view(), expected);
}

// handorder lists slots in display order. The empty slot 6 comes first, then slots by ascending
// card: 3 in slot 5, 20 in slots 2 and 4, then 48, 49 and 51.
TEST_F(Game, AutoSortPutsEmptySlotsLeftAndJacksRight) {
  login(1);
  core.setAutoSort(true);
  startGame(1, 2, {{1, 51}, {2, 20}, {3, 49}, {4, 20}, {5, 3}, {7, 48}});
  // Slot 6 is empty; the two 20s keep their order (slot 2 before slot 4).
  EXPECT_EQ(view().handorder, (std::array<int, 7>{6, 5, 2, 4, 7, 3, 1}));
  EXPECT_TRUE(view().handSorted);
}

// With auto-sort off, the display order stays slot 1 to slot 7.
TEST_F(Game, WithoutAutoSortCardsKeepTheirPlaces) {
  login(1);
  startGame(1, 2, {{1, 51}, {2, 20}, {3, 3}});
  EXPECT_EQ(view().handorder, (std::array<int, 7>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_FALSE(view().handSorted);
}

// On the own turn the status, the turn arrow, the pass button and the "turn" sound all appear. A
// card and a hover are then set. Another seat's turn clears the selection to 0 and the hover tag
// to -1, hides the markers and the pass button, and plays no sound.
TEST_F(Game, NextTurn) {
  login(2, "Ann");
  seat(1, "Bob");
  startGame(2, 2, kSevenCards);
  feed(proto::nextplayer(2));
  EXPECT_EQ(view().status, "Your Turn.");
  EXPECT_EQ(view().whoseturn, 2);
  EXPECT_EQ(view().turnSeat, 2);
  EXPECT_TRUE(view().passButton);
  EXPECT_EQ(io.sounds, Strings{"turn"});

  core.cardRelease(1, false);
  core.hover(1, 0);
  io.forget();
  feed(proto::nextplayer(1));
  EXPECT_EQ(view().status, "Bob's turn.");
  EXPECT_EQ(view().turnSeat, 1);
  EXPECT_EQ(view().selectedslot, 0);
  EXPECT_EQ(view().mouseoverTag, -1);
  EXPECT_FALSE(view().passButton);
  EXPECT_FALSE(view().flash1.visible);
  EXPECT_TRUE(io.sounds.empty());
}

// The move messages carry seat, x, y and slot. Only moves by the own seat empty a hand slot. A
// placed chip moves the highlight frame, and a wild card leaves it where it was. A removed chip
// also shows the bomb marker, which the next wild card hides.
TEST_F(Game, ChipMoves) {
  login(1);
  seat(3, "Cy");
  startGame(1, 3, kSevenCards);
  feed(proto::nextplayer(1));
  core.cardRelease(4, false);
  ASSERT_TRUE(view().hand[4].raised);
  io.forget();

  feed(proto::playchip({1, 1, 0, 1}));
  EXPECT_EQ(square(1, 0).overlay, 54);
  EXPECT_EQ(view().highlite, (client::SquareMarker{true, 1, 0}));
  EXPECT_EQ(view().hand[1].card, 0);
  EXPECT_FALSE(view().hand[4].raised) << "the hand returns to rest";
  EXPECT_EQ(view().status, "You placed a chip");

  feed(proto::playawild({3, 4, 4, 2}));
  EXPECT_EQ(square(4, 4).overlay, 56) << "seat 3 plays colour 3 in a 3-player game";
  EXPECT_EQ(view().highlite, (client::SquareMarker{true, 1, 0})) << "a wild card leaves the frame";
  EXPECT_EQ(view().hand[2].card, 49) << "another seat's slot is not ours";
  EXPECT_EQ(view().status, "Cy played a wild card.");

  feed(proto::removeachip({3, 1, 0, 5}));
  EXPECT_EQ(square(1, 0).overlay, 0);
  EXPECT_EQ(view().highlite, (client::SquareMarker{true, 1, 0}));
  EXPECT_EQ(view().bomb, (client::SquareMarker{true, 1, 0}));
  EXPECT_EQ(view().status, "Cy removed a chip.");

  feed(proto::playawild({1, 2, 2, 3}));
  EXPECT_FALSE(view().bomb.visible);
  EXPECT_EQ(view().hand[3].card, 0);
  EXPECT_EQ(view().status, "You played a wild card.");

  feed(proto::removeachip({1, 4, 4, 2}));
  EXPECT_EQ(view().hand[2].card, 0);
  EXPECT_EQ(view().status, "You removed a chip.");

  feed(proto::playchip({3, 6, 4, 6}));
  EXPECT_EQ(view().status, "Cy placed a chip.");
  // One sound per move, in order: place, wild, bomb, wild, bomb, place.
  EXPECT_EQ(io.sounds, (Strings{"place", "wild", "bomb", "wild", "bomb", "place"}));
  // The status line is gone with the next move; who lost a chip to whom stays in the chat.
  EXPECT_EQ(io.lines, (Strings{"Cy removed one of your chips.", "You removed a chip of Cy."}));
}

// Outside a three-player game seat 3 draws picture 54 and seat 4 draws 55, the same as seats 1 and
// 2.
TEST_F(Game, SeatThreePlaysColourOneOutsideTheThreePlayerGame) {
  login(1);
  startGame(1, 4, kSevenCards);
  feed(proto::playchip({3, 1, 0, 1}));
  feed(proto::playchip({4, 6, 8, 1}));
  EXPECT_EQ(square(1, 0).overlay, 54);
  EXPECT_EQ(square(6, 8).overlay, 55);
}

TEST_F(Game, Zodezazi) {
  struct Case {
    const char* what;
    int me, numplayers, seat;
    std::array<const char*, 5> scores;
    int picture;
    const char* status;
    const char* chat;  // what stays readable in the chat once the status has moved on
  };
  // With four players the scoring seat's partner two seats away gets the same 3 points. With two
  // or three players only the scoring seat scores. The chat line names "You" for the own seat and
  // joins partners with "and".
  const Case cases[] = {
      {"partners: seat 2 scores for 4 too",
       1,
       4,
       2,
       {"", "0", "3", "0", "3"},
       58,
       "Bob got a Zodezazi!",
       "Bob got a Zodezazi! Bob and Zidaz now have 3 points."},
      {"partners: seat 3 scores for 1 too",
       1,
       4,
       3,
       {"", "3", "0", "3", "0"},
       57,
       "Cy got a Zodezazi!",
       "Cy got a Zodezazi! You and Cy now have 3 points."},
      {"three players: seat 3 alone",
       3,
       3,
       3,
       {"", "0", "0", "3", ""},
       59,
       "You got a Zodezazi!",
       "You got a Zodezazi! You now have 3 points."},
      {"two players",
       1,
       2,
       2,
       {"", "0", "3", "", ""},
       58,
       "Bob got a Zodezazi!",
       "Bob got a Zodezazi! Bob now has 3 points."},
  };
  // Six squares on the main diagonal. Each of them must take the case's picture, and (8,8) off the
  // line must stay empty.
  const std::vector<Point> line{{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}};
  for (const Case& c : cases) {
    RecordingIo rec;
    ClientCore client(rec, 1);
    for (const std::string& m :
         {proto::sendlogininfo(c.me), proto::newplayerinfo({2, "Bob"}),
          proto::newplayerinfo({3, "Cy"}), proto::startgame({"Ann", 5, c.numplayers}),
          proto::theboard(fixedBoard()), proto::akivane(c.seat, c.numplayers, 3, line)})
      client.received(m);
    while (client.tick()) {
    }
    const ClientView& v = client.view();
    for (int seat = 1; seat <= 4; ++seat)
      EXPECT_EQ(v.seats[seat].score, c.scores[seat]) << c.what << " seat " << seat;
    for (const Point& p : line) EXPECT_EQ(v.clientboard[p.x][p.y].overlay, c.picture) << c.what;
    EXPECT_EQ(v.clientboard[8][8].overlay, 0) << c.what;
    EXPECT_EQ(v.status, c.status) << c.what;
    EXPECT_EQ(rec.lines.back(), c.chat) << c.what;
    EXPECT_EQ(rec.sounds.back(), "kivane") << c.what;
  }
}

TEST_F(Game, HostRefusalGivesTheTurnBack) {
  struct Case {
    int error;
    const char* status;
  };
  // Error numbers 1 to 6 each set their own status. Number 7 leaves the status as it stands, which
  // is "Your Turn." restored with the turn.
  const Case cases[] = {
      {1, "Chip already there"},
      {2, "No chip to remove"},
      {3, "You do not have a bomb card."},
      {4, "You do not have a wild card."},
      {5, "That card cannot be exchanged."},
      {6, "You cannot remove that chip."},
      {7, "Your Turn."},  // unknown numbers leave the status line
  };
  login(2);
  startGame(2, 2, kSevenCards);
  for (const Case& c : cases) {
    // Each round starts a fresh own turn, because the previous round's board release cleared
    // whoseturn to 0.
    feed(proto::nextplayer(2));
    core.cardRelease(1, false);
    core.boardRelease(1, 0, true);  // card 38 on (1,0): sent, the turn is gone
    ASSERT_EQ(view().whoseturn, 0);
    io.forget();
    feed(proto::anerror({2, c.error}));
    EXPECT_EQ(view().status, c.status) << c.error;
    // The refusal gives the turn back to seat 2 and plays "invalid".
    EXPECT_EQ(view().whoseturn, 2) << c.error;
    EXPECT_EQ(io.sounds, Strings{"invalid"}) << c.error;
  }

  io.forget();
  feed(proto::nextplayer(1));
  feed(proto::anerror({1, 1}));  // another seat's refusal
  EXPECT_EQ(view().whoseturn, 1);
  EXPECT_TRUE(io.sounds.empty());
}

// nocards names the player of the seat it carries. outcards changes the status only for the own
// seat 1. draw ends the round with its own status.
TEST_F(Game, StatusLinesOfTurnsWithoutAMove) {
  login(1);
  seat(2, "Bob");
  startGame(1, 2, kSevenCards);
  feed(proto::nextplayer(1));
  feed(proto::hepassed(2));
  EXPECT_EQ(view().status, "Bob passed.");
  EXPECT_FALSE(view().passButton);
  feed(proto::nocards(1));
  EXPECT_EQ(view().status, "Ann cannot place a chip.");
  feed(proto::outcards(2));
  EXPECT_EQ(view().status, "Ann cannot place a chip.") << "another seat's deck news";
  feed(proto::outcards(1));
  EXPECT_EQ(view().status, "No more cards left to draw.");
  feed(proto::draw(1));
  EXPECT_EQ(view().status, "The round ended in a draw.");
}

TEST_F(Game, Winner) {
  struct Case {
    const char* what;
    int me, numplayers, seat, partner;
    const char* result;
    Strings tally;
  };
  // winner carries a seat and a partner, where 0 means no partner. "addtomine" is tallied when the
  // own seat is on the winning side, and the first winner's name is tallied otherwise. A spectator
  // tallies nothing, and neither does seat 3 outside a two-player game. Partner wins are always
  // named, never "You".
  const Case cases[] = {
      {"own win", 1, 2, 1, 0, "You have Won the Game!", {"addtomine"}},
      {"another player's win", 1, 2, 2, 0, "Bob has won the game!", {"Bob"}},
      {"own win as the partner", 4, 4, 2, 4, "Bob and Dee have Won the Game!", {"addtomine"}},
      {"own side named first", 2, 4, 2, 4, "Bob and Dee have Won the Game!", {"addtomine"}},
      {"the other side", 1, 4, 2, 4, "Bob and Dee have Won the Game!", {"Bob"}},
      {"a spectator", 5, 2, 1, 0, "Ann has won the game!", {}},
      {"a seat outside the game", 3, 2, 1, 0, "Ann has won the game!", {}},
  };
  for (const Case& c : cases) {
    RecordingIo rec;
    ClientCore client(rec, 1);
    client.processparams({});
    for (const std::string& m :
         {proto::sendlogininfo(c.me), proto::newplayerinfo({1, "Ann"}),
          proto::newplayerinfo({2, "Bob"}), proto::newplayerinfo({4, "Dee"}),
          proto::startgame({"Ann", 5, c.numplayers}), proto::winner({c.seat, c.partner})})
      client.received(m);
    while (client.tick()) {
    }
    const ClientView& v = client.view();
    // The status is the chat line with "Game Over! " in front.
    EXPECT_EQ(v.status, std::string("Game Over! ").append(c.result)) << c.what;
    EXPECT_EQ(rec.lines.back(), c.result) << c.what;
    EXPECT_EQ(rec.tally, c.tally) << c.what;
    EXPECT_EQ(rec.sounds.back(), "winner") << c.what;
    for (int seat = 1; seat <= 4; ++seat)
      EXPECT_EQ(v.seats[seat].winner, seat == c.seat || seat == c.partner) << c.what;
    // processparams({}) made this client the host, which is why the start button comes back.
    EXPECT_TRUE(v.startButton) << c.what << ": the host may start the next game";
  }
}

TEST_F(Game, OnlyTheHostGetsTheStartButtonBack) {
  core.processparams({"Ann", "10.0.0.2", "true"});
  login(2);
  startGame(2, 2, kSevenCards);
  feed(proto::winner({1, 0}));
  // As a joiner from processparams, the client gets no start button after the win.
  EXPECT_FALSE(view().startButton);
}

// The tally counts a game for the seats that played it: not for this client, not for a seat
// nobody held, not for spectators, and not for the names an earlier, larger game left beside the
// board.
TEST_F(Game, TheTallyCountsTheSeatsOfTheGameThatEndedOnly) {
  login(1);
  seat(2, "Bob");
  seat(3, "Cy");
  seat(6, "Eve");
  // Before any game, otherPlayers lists the seated names other than the own one. Eve on number 6
  // is left out.
  EXPECT_EQ(core.otherPlayers(), (Strings{"Bob", "Cy"})) << "before any game: whoever is seated";

  feed(proto::startgame({"Ann", 5, 4}));
  EXPECT_EQ(core.otherPlayers(), (Strings{"Bob", "Cy", "Zidaz"}));
  feed(proto::winner({2, 4}));
  // The partners' win tallies a single entry under seat 2's name.
  EXPECT_EQ(io.tally, Strings{"Bob"});

  feed(proto::startgame({"Ann", 5, 2}));
  // Cy stays seated beside a game Cy does not play; the partners game's computer player leaves.
  EXPECT_EQ(view().seats[3].name, "Cy");
  EXPECT_EQ(view().seats[4].name, "<Waiting>");
  feed(proto::playerdisconnected({2, "Bob"}));
  feed(proto::winner({1, 0}));
  // Bob left during the game, so seat 2 shows Vara. Cy's seat 3 is outside the two-player game and
  // is not counted. The own win adds "addtomine".
  EXPECT_EQ(core.otherPlayers(), Strings{"Vara"}) << "the computer finished Bob's game";
  EXPECT_EQ(io.tally, (Strings{"Bob", "addtomine"}));
}

// An empty seat of a running game is the computer's: the status and the chat name it so.
TEST_F(Game, TheComputerIsNamedForTheSeatsItPlays) {
  login(2, "Ann");
  startGame(2, 3, kSevenCards);
  struct Case {
    std::string message;
    const char* status;
  };
  const Case cases[] = {
      // Seat 1 of a host without a window of its own has no computer name of its own.
      {proto::playchip({1, 1, 0, 1}), "The computer placed a chip."},
      {proto::nextplayer(3), "Vuzav's turn."},
      {proto::hepassed(3), "Vuzav passed."},
  };
  for (const Case& c : cases) {
    feed(c.message);
    EXPECT_EQ(view().status, c.status);
  }
}

// While "Just Watch" is on the computer plays this client's turns: it is not told to move.
TEST_F(Game, JustWatchLeavesTheOwnTurnsToTheComputer) {
  login(1);
  startGame(1, 2, kSevenCards);
  feed(proto::nextplayer(1));
  core.cardRelease(4, false);
  ASSERT_TRUE(view().passButton);
  ASSERT_TRUE(view().hand[4].raised);
  io.forget();

  // Turned on during the own turn: the card goes down, the buttons go.
  feed(proto::justwatching({1, 1}));
  EXPECT_EQ(view().status, "The computer plays your turn.");
  EXPECT_FALSE(view().passButton);
  EXPECT_FALSE(view().hand[4].raised);

  feed(proto::nextplayer(2));
  feed(proto::nextplayer(1));
  EXPECT_EQ(view().status, "The computer plays your turn.");
  EXPECT_FALSE(view().passButton);
  EXPECT_TRUE(io.sounds.empty()) << "no turn sound";
  // In the computer's turn a card release, a pass and a board release change nothing and send
  // nothing.
  core.cardRelease(4, false);
  core.passClick();
  core.boardRelease(6, 1, true);
  EXPECT_FALSE(view().hand[4].raised);
  EXPECT_TRUE(io.sent.empty()) << "nothing is asked of the host in the computer's place";

  // Turning watching off brings back the normal turn: status, pass button and "turn" sound.
  feed(proto::justwatching({1, 2}));
  feed(proto::nextplayer(1));
  EXPECT_EQ(view().status, "Your Turn.");
  EXPECT_TRUE(view().passButton);
  EXPECT_EQ(io.sounds, Strings{"turn"});
}

// Who lost a chip to whom stays in the chat, for every game type.
TEST_F(Game, BombedChipsAreToldInTheChat) {
  struct Case {
    const char* what;
    int me, numplayers, bomber;
    Point chip;  // placed by `owner` first
    int owner;
    const char* line;
  };
  // The owner places the chip with slot 1, then the bomber removes it with slot 2. With four
  // players, seats 1 and 3 are one side, so a chip of seat 3 counts as the own side's chip for
  // seat 1 and is named as "Ann and Cy" for seat 2.
  const Case cases[] = {
      {"own chip", 1, 2, 2, {1, 0}, 1, "Bob removed one of your chips."},
      {"own side's chip", 1, 4, 2, {1, 0}, 3, "Bob removed one of your chips."},
      {"another side", 2, 4, 2, {1, 0}, 3, "You removed a chip of Ann and Cy."},
      {"between two others", 1, 3, 2, {1, 0}, 3, "Bob removed a chip of Cy."},
  };
  for (const Case& c : cases) {
    RecordingIo rec;
    ClientCore client(rec, 1);
    for (const std::string& m :
         {proto::sendlogininfo(c.me), proto::newplayerinfo({1, "Ann"}),
          proto::newplayerinfo({2, "Bob"}), proto::newplayerinfo({3, "Cy"}),
          proto::startgame({"Ann", 5, c.numplayers}), proto::theboard(fixedBoard()),
          proto::playchip({c.owner, c.chip.x, c.chip.y, 1}),
          proto::removeachip({c.bomber, c.chip.x, c.chip.y, 2})})
      client.received(m);
    while (client.tick()) {
    }
    // Only the last system line is checked, and it is the one the removal produced.
    EXPECT_EQ(rec.lines.back(), c.line) << c.what;
  }
}

}  // namespace
}  // namespace kivane::testing
