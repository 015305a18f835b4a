#pragma once
// A ClientCore wired to a ClientIo that records every call, with helpers that feed it host
// messages the way the socket and the dispatch timer would.

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "client/client_core.h"
#include "host/board.h"
#include "host/board_picture.h"
#include "protocol/catalogue.h"

namespace kivane::testing {

using client::ClientCore;
using client::ClientView;
using Strings = std::vector<std::string>;

// Everything the client asked of the window, the sockets and the other windows, in order.
struct RecordingIo : client::ClientIo {
  Strings sent;   // whole messages, terminators included
  Strings lines;  // system lines
  Strings sounds;
  Strings boxes;
  Strings tally;
  Strings spyList;  // the spectator list's entries as they stand
  Strings chats;
  Strings soundRequests;
  Strings calls;  // the order of connection and window calls
  Strings questions;
  bool answer = false;  // to every question
  int viewChanges = 0;
  int settingsLoaded = 0;
  int settingsSaved = 0;
  int gameStartShown = 0;

  void send(std::string_view bytes) override { sent.emplace_back(bytes); }
  void startHosting() override { calls.emplace_back("host"); }
  void connectTo(std::string_view address) override {
    calls.push_back(std::string("connect ").append(address));
  }
  void openLobbyLink() override { calls.emplace_back("lobby"); }
  void closeWindow() override { calls.emplace_back("close"); }
  void systemLine(std::string_view text) override { lines.emplace_back(text); }
  // Recorded as "sender: text".
  void chatReceived(int sender, std::string_view text) override {
    chats.push_back(std::to_string(sender).append(": ").append(text));
  }
  void soundRequested(int sender, std::string_view sound) override {
    soundRequests.push_back(std::to_string(sender).append(": ").append(sound));
  }
  void playSound(std::string_view name) override { sounds.emplace_back(name); }
  void messageBox(std::string_view text) override {
    boxes.emplace_back(text);
    calls.push_back(std::string("box ").append(text));
  }
  bool ask(std::string_view question) override {
    questions.emplace_back(question);
    return answer;
  }
  void joinFailed(std::string_view text) override {
    calls.push_back(std::string("offer ").append(text));
  }
  void loadSettings() override { ++settingsLoaded; }
  void saveSettings() override { ++settingsSaved; }
  void spyListAdd(std::string_view entry) override { spyList.emplace_back(entry); }
  bool spyListRemove(std::string_view entry) override {
    const auto found = std::find(spyList.begin(), spyList.end(), entry);
    if (found == spyList.end()) return false;
    spyList.erase(found);
    return true;
  }
  void showGameStart() override { ++gameStartShown; }
  void showDownloadWindow() override { calls.emplace_back("download"); }
  void addGame(std::string_view name) override { tally.emplace_back(name); }
  void viewChanged() override { ++viewChanges; }

  // Forgets what was recorded; the spectator list stays, as a window would keep it.
  void forget() {
    for (Strings* list :
         {&sent, &lines, &sounds, &boxes, &tally, &chats, &soundRequests, &calls, &questions})
      list->clear();
    viewChanges = settingsLoaded = settingsSaved = gameStartShown = 0;
  }
  bool silent() const {
    return sent.empty() && lines.empty() && sounds.empty() && boxes.empty() && tally.empty() &&
           chats.empty() && soundRequests.empty() && calls.empty() && settingsLoaded == 0;
  }
};

// The fixed board layout: card 38 lies on (1,0) and (6,8), card 25 on (5,1) and (6,4), card 36
// on (6,1) and (6,5).
inline Board fixedBoard() {
  Rng unused(0);
  return createboard(kFixedBoard, unused);
}

// A client with a recording ClientIo, fed host messages through its socket side.
class ClientTest : public ::testing::Test {
 protected:
  // Bytes from the host, then dispatch ticks until the queue is empty.
  void feed(std::string_view bytes) {
    core.received(bytes);
    while (core.tick()) {
    }
  }
  // Connected and logged in as player `me` under `name`; recordings forgotten.
  void login(int me, std::string_view name = "Ann") {
    feed(proto::sendlogininfo(me));
    feed(proto::newplayerinfo({me, std::string(name)}));
    io.forget();
  }
  void seat(int n, std::string_view name) {
    feed(proto::newplayerinfo({n, std::string(name)}));
    io.forget();
  }
  // A game of `numplayers` on the fixed board, `hand` dealt to `me`; recordings forgotten.
  void startGame(int me, int numplayers, std::vector<proto::SlotCard> hand) {
    feed(proto::startgame({"Ann", 5, numplayers}));
    feed(proto::theboard(fixedBoard()));
    feed(proto::mycards(me, hand));
    io.forget();
  }
  const ClientView& view() const { return core.view(); }
  const client::ClientSquare& square(int x, int y) const { return view().clientboard[x][y]; }

  RecordingIo io;
  ClientCore core{io, 7};
};

// Seat 1 (orange) of a two-player game, on its turn; seat 2 (Bob) is blue. The hand: card 38 in
// slot 1, on (1,0) and (6,8), both free; a bomb in slot 2; a wild card in slot 3; card 25 in slot 4
// with one free square left, (6,4); card 36 in slot 5 with both squares taken, a dead card; slot 6
// empty; card 12 in slot 7, on (0,7) and (4,7). Blue chips stand on (5,1), (6,5) and, in a
// Zodezazi, (3,3); an orange chip on (6,1).
class SeatOneOnTurn : public ClientTest {
 protected:
  void SetUp() override {
    login(1);
    seat(2, "Bob");
    feed(proto::startgame({"Ann", 5, 2}));
    feed(proto::boardstat({1, 5, 2, 2,
                           boardFromPicture(". . . . . . . . . ."
                                            ". . . . . 2 1 . . ."
                                            ". . . . . . . . . ."
                                            ". . . . . . . . . ."
                                            ". . . . . . . . . ."
                                            ". . . . . . 2 . . ."
                                            ". . . . . . . . . ."
                                            ". . . . . . . . . ."
                                            ". . . . . . . . . ."
                                            ". . . . . . . . . .")}));
    feed(proto::akivane(2, 2, 1, std::vector<Point>{{3, 3}}));
    feed(proto::mycards(
        1, std::vector<proto::SlotCard>{{1, 38}, {2, 49}, {3, 51}, {4, 25}, {5, 36}, {7, 12}}));
    feed(proto::nextplayer(1));
    io.forget();
  }
};

}  // namespace kivane::testing
