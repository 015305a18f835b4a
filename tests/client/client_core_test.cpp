// Start-up, login, the player list, "Just Watch", the seat menu and the dispatcher.
#include "client_fixture.h"

namespace kivane::testing {
namespace {

using Connection = ClientTest;

// Each case gets a new RecordingIo and ClientCore, so calls recorded in one case cannot show up in
// the next. The same boolean decides whether the client hosts, shows the start button, enables
// starting a game and enables kicking spectators.
TEST_F(Connection, LaunchParametersDecideBetweenSoloHostAndJoin) {
  struct Case {
    const char* what;
    Strings args;
    Strings calls;
    std::string line;
    bool host;
  };
  const char* solo = "Loading Solo Game..Please wait.";
  const char* multi = "Loading Multi-player Game.. Please Wait.";
  // Without parameters the client plays solo: it opens the download window, hosts and connects
  // over loopback. One or two parameters connect nowhere. Only a third parameter that is exactly
  // "true" joins the given address and keeps any port. Any other third parameter, "True" included,
  // hosts and connects to loopback. A fourth parameter changes nothing.
  const Case cases[] = {
      {"no parameters: solo", {}, {"download", "host", "connect 127.0.0.1"}, solo, true},
      {"name only: no connection", {"Ann"}, {}, multi, false},
      {"name and address: no connection", {"Ann", "10.0.0.2"}, {}, multi, false},
      {"join", {"Ann", "10.0.0.2:7772", "true"}, {"connect 10.0.0.2:7772", "lobby"}, multi, false},
      {"capital True hosts",
       {"Ann", "10.0.0.2", "True"},
       {"host", "connect 127.0.0.1", "lobby"},
       multi,
       true},
      {"anything else hosts",
       {"Ann", "10.0.0.2", "no"},
       {"host", "connect 127.0.0.1", "lobby"},
       multi,
       true},
      {"extra parameters are ignored",
       {"Ann", "10.0.0.2", "true", "x"},
       {"connect 10.0.0.2", "lobby"},
       multi,
       false},
  };
  for (const Case& c : cases) {
    RecordingIo rec;
    ClientCore client(rec, 1);
    // processparams writes exactly one loading line, which is the solo line or the multi-player
    // line.
    client.processparams(c.args);
    EXPECT_EQ(rec.calls, c.calls) << c.what;
    EXPECT_EQ(rec.lines, Strings{c.line}) << c.what;
    EXPECT_EQ(client.ishost(), c.host) << c.what;
    EXPECT_EQ(client.view().startButton, c.host) << c.what;
    EXPECT_EQ(client.view().startGameEnabled, c.host) << c.what;
    EXPECT_EQ(client.view().spyKickEnabled, c.host) << c.what;
    // Nothing goes out before the host's sendlogininfo arrives. The login reply waits for it.
    EXPECT_TRUE(rec.sent.empty()) << c.what << ": nothing is sent before the host asks";
  }
}

// Solo play takes the name "You" and the loopback address. The login reply goes out only once the
// host assigns player number 1.
TEST_F(Connection, SoloGamePlaysAsYouOnLoopback) {
  core.processparams({});
  EXPECT_EQ(core.playername(), "You");
  EXPECT_EQ(core.hostaddress(), "127.0.0.1");
  feed(proto::sendlogininfo(1));
  // The reply joins the command, the assigned number, the version 1.0.2 and the name with '+' and
  // ends with two 0xFF bytes.
  EXPECT_EQ(io.sent, Strings{"CMD_logininfo+1+1.0.2+You\xff\xff"});
}

// The name "Bob+Co" holds the '+' field separator and is still sent unchanged as the last field.
// loggedin turns true only when sendlogininfo arrives.
TEST_F(Connection, LoginAnswersWithNumberVersionAndNameThenASecondTerminator) {
  core.processparams({"Bob+Co", "10.0.0.2", "true"});
  EXPECT_FALSE(core.loggedin());
  feed(proto::sendlogininfo(3));
  EXPECT_TRUE(core.loggedin());
  EXPECT_EQ(core.mynumber(), 3);
  EXPECT_EQ(io.sent, Strings{"CMD_logininfo+3+1.0.2+Bob+Co\xff\xff"});
}

TEST_F(Connection, LoginNameGoesOutAsUtf8) {
  // A name handed over in the Windows code page is sent as UTF-8; UTF-8 stays as it is.
  core.processparams({"Zo\xeb", "10.0.0.2", "true"});
  feed(proto::sendlogininfo(2));
  // The single byte 0xEB goes out as the two-byte UTF-8 sequence C3 AB.
  EXPECT_EQ(io.sent, Strings{"CMD_logininfo+2+1.0.2+Zo\xc3\xab\xff\xff"});
}

// As player 2, the newplayerinfo for the own number 2 says "You are Connected." and loads the
// settings once. existingplayers for seat 1 names the player and loads nothing. Numbers 6 and 7
// lie beyond the four seats. Each of them gets a connected line and a spying line, an entry of the
// form "number: name" in the spy list and an "entered" sound.
TEST_F(Connection, NewcomersAreSeatedOrListedAsSpectators) {
  feed(proto::sendlogininfo(2));
  io.forget();

  feed(proto::newplayerinfo({2, "Ann"}));
  EXPECT_EQ(io.lines, Strings{"You are Connected."});
  EXPECT_EQ(io.settingsLoaded, 1);
  EXPECT_EQ(view().seats[2].name, "Ann");

  io.forget();
  feed(proto::existingplayers({1, "Bob+Co"}));
  EXPECT_EQ(io.lines, Strings{"Bob+Co is Connected."});
  EXPECT_EQ(io.settingsLoaded, 0);
  EXPECT_EQ(view().seats[1].name, "Bob+Co");

  io.forget();
  feed(proto::existingplayers({6, "Eve"}));
  // This name arrives as Windows-1252. It must show up converted to UTF-8 in the system lines and
  // in the spy list alike.
  feed(proto::newplayerinfo({7,
                             "Z\xf6"
                             "e"}));  // Windows-1252 from an old client
  EXPECT_EQ(io.lines, (Strings{"Eve is Connected.", "Eve is spying.",
                               "Z\xc3\xb6"
                               "e is Connected.",
                               "Z\xc3\xb6"
                               "e is spying."}));
  EXPECT_EQ(io.spyList, (Strings{"6: Eve",
                                 "7: Z\xc3\xb6"
                                 "e"}));
  // Only the two spectators arrived after the last forget, so this list holds one "entered" sound
  // for each of them.
  EXPECT_EQ(io.sounds, (Strings{"entered", "entered"}));
}

// For own number 5 the own arrival is spectating, so the client puts itself into the spy list.
TEST_F(Connection, OwnSpectatorLoginSaysYouAreSpying) {
  feed(proto::sendlogininfo(5));
  feed(proto::newplayerinfo({5, "Ann"}));
  EXPECT_EQ(io.lines, (Strings{"You are Connected.", "You are spying."}));
  EXPECT_EQ(io.spyList, Strings{"5: Ann"});
}

// Set-up: player 1 plays, Bob sits on seat 2, a four-player game runs, Eve watches from number 6,
// and seat 2 is marked as just watching before the recordings are cleared.
TEST_F(Connection, LeavingPlayersAndSpectators) {
  login(1);
  seat(2, "Bob");
  feed(proto::startgame({"Ann", 5, 4}));  // seats 3 and 4 take their bots' names
  feed(proto::newplayerinfo({6, "Eve"}));
  feed(proto::justwatching({2, 1}));
  io.forget();

  struct Case {
    const char* what;
    std::string message;
    Strings lines;
  };
  // The cases run in order on one client. By the second report for seat 2 the computer already
  // holds that seat, so nothing is said. A seat that shows its computer name, or a spectator
  // missing from the spy list, also leaves without a line.
  const Case cases[] = {
      {"a player", proto::playerdisconnected({2, "Bob"}), {"Bob disconnected."}},
      {"a seat already waiting", proto::playerdisconnected({2, "Bob"}), {}},
      {"a seat a bot was playing", proto::playerdisconnected({3, "Vuzav"}), {}},
      {"a listed spectator", proto::playerdisconnected({6, "Eve"}), {"Eve has left."}},
      {"a spectator not in the list", proto::playerdisconnected({7, "Max"}), {}},
  };
  for (const Case& c : cases) {
    io.forget();
    feed(c.message);
    EXPECT_EQ(io.lines, c.lines) << c.what;
  }
  // The host's computer plays on in the seats of a running game, under the seat's computer name.
  EXPECT_EQ(view().seats[2].name, "Vara");
  // The disconnect also clears the eyes marker that justwatching set on seat 2.
  EXPECT_FALSE(view().seats[2].eyes);
  EXPECT_EQ(view().seats[3].name, "Vuzav");
  // Eve's disconnect removed her entry. Max was never listed, so nothing was there to remove.
  EXPECT_TRUE(io.spyList.empty());
  // Once the game is over a seat that is left stands empty.
  seat(2, "Bob");
  feed(proto::winner({1, 3}));
  feed(proto::playerdisconnected({2, "Bob"}));
  EXPECT_EQ(view().seats[2].name, "<Waiting>");
}

// Both version messages produce exactly these system lines, in arrival order, with their wording
// kept as it stands.
TEST_F(Connection, VersionMismatchIsOnlyReported) {
  login(1);
  feed(proto::havewrongversion("Bob"));
  feed(proto::wrongversion());
  EXPECT_EQ(io.lines, (Strings{"Bob has a different version of the game then you.",
                               "You have a differnt version of the game then the host."}));
}

// The order matters: the box shows first, and only then does the window close.
TEST_F(Connection, FullHostShowsABoxThenCloses) {
  feed(proto::full());
  EXPECT_EQ(io.calls, (Strings{"box Game is full", "close"}));
}

// What the host sent last is heard before the window closes, and the player is told why.
TEST_F(Connection, TheEndOfTheConnectionSaysWhyBeforeTheWindowCloses) {
  const std::string hostClosed = "box The host closed the game.";
  const std::string removed = "box You were removed from the game.";
  struct Case {
    const char* what;
    int me;                    // 0: never logged in
    std::string lastMessages;  // still waiting in the queue when the connection ends
    Strings calls;
  };
  // connectionClosed picks its box from what is still queued. A playerdisconnected for the own
  // number reads as being removed, whether from a seat or from the spectators. The same message
  // for another number still reads as the host closing. Before a login, a queued full message
  // gives its own box. An empty queue offers to join again and does not close the window.
  const Case cases[] = {
      {"the host closed", 2, "", {hostClosed, "close"}},
      {"removed from a seat", 2, proto::playerdisconnected({2, "Ann"}), {removed, "close"}},
      {"removed as a spectator", 6, proto::playerdisconnected({6, "Ann"}), {removed, "close"}},
      {"another player was removed",
       2,
       proto::playerdisconnected({3, "Cy"}),
       {hostClosed, "close"}},
      {"the game is full", 0, proto::full(), {"box Game is full", "close"}},
      {"closed before the login",
       0,
       "",
       {"offer Cannot join the game at 10.0.0.2.\n\nThe host closed the connection."}},
  };
  for (const Case& c : cases) {
    RecordingIo rec;
    ClientCore client(rec, 1);
    client.processparams({"Ann", "10.0.0.2", "true"});
    if (c.me != 0) {
      client.received(proto::sendlogininfo(c.me));
      // Draining the queue here makes the login take effect before the recordings are cleared.
      while (client.tick()) {
      }
    }
    rec.forget();
    // These bytes are queued without a tick. connectionClosed has to handle them itself, and the
    // empty queue checked below shows that it does.
    client.received(c.lastMessages);
    client.connectionClosed();
    EXPECT_EQ(rec.calls, c.calls) << c.what;
    EXPECT_EQ(client.queuedLines(), 0u) << c.what;
  }
}

TEST_F(Connection, AFailedJoinSaysWhyAndOffersToTryAgainOrPlaySolo) {
  core.processparams({"Ann", "10.0.0.2:7800", "true"});
  io.forget();
  core.connectFailed("the connection was refused; no game is hosted there");
  // The chat shows what comes before a line's first colon as a name: the address comes after it.
  EXPECT_EQ(io.lines, Strings{"Cannot join the game:10.0.0.2:7800 (the connection was refused; no "
                              "game is hosted there)."});
  // The dialog puts the address after "at", starts the reason with a capital letter and ends it
  // with a full stop.
  EXPECT_EQ(io.calls, Strings{"offer Cannot join the game at 10.0.0.2:7800.\n\nThe connection "
                              "was refused; no game is hosted there."});

  io.forget();
  // retryJoin joins the remembered address again, port included, and does not start hosting.
  core.retryJoin();
  EXPECT_EQ(io.lines, Strings{"Loading Multi-player Game.. Please Wait."});
  EXPECT_EQ(io.calls, Strings{"connect 10.0.0.2:7800"});
  EXPECT_FALSE(core.ishost());

  io.forget();
  core.connectFailed("there was no answer within 10 seconds");
  // After a failed join, playSolo switches to solo hosting. It opens the download window, hosts,
  // connects to loopback and renames the player "You".
  core.playSolo();
  EXPECT_EQ(io.calls,
            (Strings{"offer Cannot join the game at 10.0.0.2:7800.\n\nThere was no answer "
                     "within 10 seconds.",
                     "download", "host", "connect 127.0.0.1"}));
  EXPECT_TRUE(core.ishost());
  EXPECT_EQ(core.playername(), "You");

  // The own host's connection failing has nowhere else to go: it is only said.
  io.forget();
  // The client is now hosting itself, so the failure gets its own wording and no offer to try
  // again.
  core.connectFailed("the connection was refused; no game is hosted there");
  EXPECT_EQ(io.lines, Strings{"Cannot connect to the game hosted here (the connection was "
                              "refused; no game is hosted there)."});
  EXPECT_TRUE(io.calls.empty());
  // Once in, a late report of an attempt changes nothing.
  login(1, "You");
  core.connectFailed("the connection was refused; no game is hosted there");
  core.retryJoin();
  core.playSolo();
  EXPECT_TRUE(io.silent());
}

TEST_F(Connection, StartingOrExitingDuringAGameAsksFirst) {
  const std::string startQuestion =
      "A game is being played. Do you want to end it and start a new game?";
  const std::string exitQuestion =
      "A game is being played. Exiting ends it for every player. Do you want to exit?";
  struct Case {
    const char* what;
    bool hosting;  // else the first player of a host elsewhere, who also starts games
    int stage;     // 0 before a game, 1 during one, 2 after it
    bool answer;
    bool dialogShown;
    bool mayExit;
    Strings questions;
  };
  // Questions come only while a game runs. startClick asks the start question and mayExit asks the
  // exit question. The host answering No gets no dialog and may not exit. Answering Yes opens the
  // dialog and allows exiting. A joiner is asked only the start question, and mayExit is true
  // without asking.
  const Case cases[] = {
      {"hosting, before a game", true, 0, false, true, true, {}},
      {"hosting, during a game, No", true, 1, false, false, false, {startQuestion, exitQuestion}},
      {"hosting, during a game, Yes", true, 1, true, true, true, {startQuestion, exitQuestion}},
      {"hosting, after the game", true, 2, false, true, true, {}},
      // Leaving a host elsewhere throws nothing away: the computer takes the seat.
      {"joined, during a game, No", false, 1, false, false, true, {startQuestion}},
  };
  for (const Case& c : cases) {
    RecordingIo rec;
    ClientCore client(rec, 1);
    client.processparams(c.hosting ? Strings{} : Strings{"Ann", "10.0.0.2", "true"});
    const auto feedClient = [&](const std::string& bytes) {
      client.received(bytes);
      while (client.tick()) {
      }
    };
    feedClient(proto::sendlogininfo(1));
    // Stage 1 starts a two-player game. Stage 2 also ends it with seat 2 as the winner.
    if (c.stage >= 1) feedClient(proto::startgame({"Ann", 3, 2}));
    if (c.stage >= 2) feedClient(proto::winner({2, 0}));
    rec.forget();
    // answer is returned to every ask call in this case.
    rec.answer = c.answer;
    client.startClick();
    EXPECT_EQ(rec.gameStartShown, c.dialogShown ? 1 : 0) << c.what;
    EXPECT_EQ(client.mayExit(), c.mayExit) << c.what;
    EXPECT_EQ(rec.questions, c.questions) << c.what;
    // Neither the start click nor the exit check sends anything to the host.
    EXPECT_TRUE(rec.sent.empty()) << c.what;
  }
}

// A state of 1 turns watching on and 2 turns it off. Each seat's eyes marker follows the messages
// for that seat. The own check mark follows only the messages for the own number 2.
TEST_F(Connection, JustWatchingFollowsTheHost) {
  login(2, "Ann");
  seat(1, "Bob");
  feed(proto::justwatching({2, 1}));
  EXPECT_TRUE(view().justWatchChecked);
  EXPECT_TRUE(view().seats[2].eyes);
  feed(proto::justwatching({1, 1}));
  EXPECT_TRUE(view().seats[1].eyes);
  feed(proto::justwatching({2, 2}));
  EXPECT_FALSE(view().justWatchChecked);
  EXPECT_FALSE(view().seats[2].eyes);
  EXPECT_EQ(io.lines,
            (Strings{"Ann is just watching", "Bob is just watching", "Ann is now playing again"}));

  // Another player's state never touches the own check mark.
  feed(proto::justwatching({1, 2}));
  EXPECT_FALSE(view().justWatchChecked);
  EXPECT_FALSE(view().seats[1].eyes);
}

// Before a login the click sends nothing. After it, the click asks for state 1 while unchecked.
// Once the host confirms, the next click asks for state 2.
TEST_F(Connection, JustWatchClickAsksForTheOtherState) {
  core.justWatchClick();
  EXPECT_TRUE(io.sent.empty());

  login(3);
  core.justWatchClick();
  feed(proto::justwatching({3, 1}));
  core.justWatchClick();
  EXPECT_EQ(io.sent, (Strings{proto::justwatch({3, 1}), proto::justwatch({3, 2})}));
  EXPECT_TRUE(view().justWatchChecked) << "the click alone does not move the check mark";
}

// Number 5 lies beyond the four seats, so this client is a spectator and the click sends nothing.
TEST_F(Connection, SpectatorCannotJustWatch) {
  login(5);
  core.justWatchClick();
  EXPECT_TRUE(io.sent.empty());
}

// seatMenuFor also remembers the seat asked about, so the actions that follow apply to seat 3 and
// later to seat 2. removeFromGame still sends for the empty seat 3 even though the menu shows that
// item switched off.
TEST_F(Connection, SeatMenuOfTheHost) {
  core.processparams({});
  login(1);
  seat(2, "Bob");

  EXPECT_EQ(core.seatMenuFor(3), (client::SeatMenu{false, true, true})) << "an empty seat";
  core.setToJustWatch();
  core.unsetJustWatch();
  core.removeFromGame();  // disabled in the menu; the window never offers it
  EXPECT_EQ(core.seatMenuFor(2), (client::SeatMenu{true, true, true}));
  core.removeFromGame();
  core.kicking(6);  // from the spy list
  // Each kickhim carries the own number 1 first and then the target: seat 3, seat 2 and spectator
  // 6.
  EXPECT_EQ(io.sent,
            (Strings{proto::justwatch({3, 1}), proto::justwatch({3, 2}), proto::kickhim({1, 3}),
                     proto::kickhim({1, 2}), proto::kickhim({1, 6})}));
}

// All three items are off for a joiner, and kicking sends nothing even when called directly.
TEST_F(Connection, SeatMenuOfAJoiner) {
  core.processparams({"Ann", "10.0.0.2", "true"});
  login(2);
  EXPECT_EQ(core.seatMenuFor(2), (client::SeatMenu{false, false, false}));
  core.kicking(1);
  EXPECT_TRUE(io.sent.empty());
}

// Before any seat was asked about, seatMenuFor(0) returns the default menu and none of the actions
// sends.
TEST_F(Connection, SeatMenuItemsNeedASeat) {
  core.processparams({});
  login(1);
  core.setToJustWatch();  // no label was right-clicked yet
  EXPECT_EQ(core.seatMenuFor(0), client::SeatMenu{});
  core.unsetJustWatch();
  core.removeFromGame();
  EXPECT_TRUE(io.sent.empty());
}

// Without a login, startClick only shows the box. It plays no sound and opens no dialog. After the
// login it opens the game start dialog.
TEST_F(Connection, StartNeedsALogin) {
  core.startClick();
  EXPECT_EQ(io.boxes, Strings{"You are not connected"});
  EXPECT_TRUE(io.sounds.empty());
  EXPECT_EQ(io.gameStartShown, 0);
  login(1);
  core.startClick();
  EXPECT_EQ(io.gameStartShown, 1);
  EXPECT_TRUE(io.boxes.empty());
}

using Dispatch = ClientTest;

// received only queues complete lines. Each tick handles one line, in arrival order, and returns
// true. Once the queue is empty, tick returns false.
TEST_F(Dispatch, OneLinePerTickInArrivalOrder) {
  login(1);
  seat(2, "Bob");
  // Two messages in one received call are split at their terminators into two queued lines.
  core.received(proto::nextplayer(2) + proto::nextplayer(1));
  EXPECT_EQ(core.queuedLines(), 2u);
  EXPECT_TRUE(core.tick());
  EXPECT_EQ(view().whoseturn, 2);
  EXPECT_TRUE(core.tick());
  EXPECT_EQ(view().whoseturn, 1);
  EXPECT_FALSE(core.tick());
}

TEST_F(Dispatch, AMessageWaitsForItsTerminator) {
  login(1);
  const std::string message = proto::nextplayer(2);
  // The first 10 bytes hold no 0xFF terminator, so nothing is queued yet. The rest completes the
  // message.
  core.received(message.substr(0, 10));
  EXPECT_FALSE(core.tick());
  core.received(message.substr(10));
  EXPECT_TRUE(core.tick());
  EXPECT_EQ(view().whoseturn, 2);
}

TEST_F(Dispatch, NamesAreComparedExactly) {
  login(1);
  // Every one of these lines is terminated and must leave the status as it was. They are a name
  // without '+', a different case, a longer name, a leading '+', and an empty line.
  for (const char* line : {"CMD_draw", "CMD_Draw+", "cmd_draw+", "CMD_drawx+", "+CMD_draw", ""}) {
    feed(std::string(line) + '\xff');
    EXPECT_EQ(view().status, "Welcome to Kivane") << line;
  }
  feed(proto::draw(1));
  EXPECT_EQ(view().status, "The round ended in a draw.");
}

TEST_F(Dispatch, ChatAndSoundsGoToTheChatView) {
  login(1);
  // The text after the sender field arrives whole, '+' and '=' included. Chats and actions both go
  // to chatReceived. Sound requests go their own way. The 0xEB byte is converted to UTF-8.
  feed(proto::chat({2, "Bob chats: 1+1=2|clRed"}));
  feed(proto::action({2, "Bob waves|clBlue"}));
  feed(proto::chat({3, "Zo\xeb chats: hi|clRed"}));
  feed(proto::playasound({2, "wave3"}));
  EXPECT_EQ(io.chats, (Strings{"2: Bob chats: 1+1=2|clRed", "2: Bob waves|clBlue",
                               "3: Zo\xc3\xab chats: hi|clRed"}));
  EXPECT_EQ(io.soundRequests, Strings{"2: wave3"});
}

// viewChanged counts once for each handled message that changed the view. Messages that change
// nothing here add nothing. processparams({}) changes several fields in nested calls and still
// adds only one.
TEST_F(Dispatch, TheWindowHearsOncePerChange) {
  login(1);
  feed(proto::nextplayer(1));
  EXPECT_EQ(io.viewChanges, 1);
  feed(proto::outcards(2));  // another seat's news changes nothing here
  feed(proto::chat({2, "hi"}));
  EXPECT_EQ(io.viewChanges, 1);
  core.processparams({});  // several changes in nested calls
  EXPECT_EQ(io.viewChanges, 2);
}

TEST_F(Dispatch, ABrokenHostCannotGrowTheBuffers) {
  login(1);
  // This junk has no terminator and runs past kMaxUnterminated. It is dropped, and parsing starts
  // over at the next complete message.
  core.received(std::string(limits::kMaxUnterminated + 10, 'x'));
  feed(proto::nextplayer(2));
  EXPECT_EQ(view().whoseturn, 2) << "after the junk the next whole message is read again";

  std::string flood;
  // The flood is five lines over the line bound. The queue keeps exactly kMaxClientQueuedLines
  // lines and drops the rest.
  for (std::size_t i = 0; i < limits::kMaxClientQueuedLines + 5; ++i) flood += proto::hepassed(1);
  core.received(flood);
  EXPECT_EQ(core.queuedLines(), limits::kMaxClientQueuedLines);
  while (core.tick()) {
  }
  EXPECT_EQ(core.queuedBytes(), 0u);

  // Fewer lines, each as long as a line may be: the bytes are the bound.
  const std::string longest = proto::chat({2, std::string(limits::kMaxUnterminated - 20, 'w')});
  // fit divides the byte bound by a line's size without its 0xFF, so the queued bytes count lines
  // without terminators. For example, a bound of 1000 and 101-byte messages give fit = 1000 / 100
  // = 10 lines.
  const std::size_t fit = limits::kMaxClientQueuedBytes / (longest.size() - 1);
  for (std::size_t i = 0; i < fit + 5; ++i) core.received(longest);
  EXPECT_EQ(core.queuedLines(), fit);
  EXPECT_LE(core.queuedBytes(), limits::kMaxClientQueuedBytes);
  while (core.tick()) {
  }
  // Once the queue has drained, a new message is queued and handled again.
  feed(proto::nextplayer(1));
  EXPECT_EQ(view().whoseturn, 1) << "once the queue has room, messages are taken again";
}

}  // namespace
}  // namespace kivane::testing
