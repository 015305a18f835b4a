#pragma once
// A host with seated clients and a timeline of everything it sent, stamped with the virtual time,
// so that a test can check the delays of the game to the tick.

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host_fixture.h"

namespace kivane::testing {

class GameFixture : public HostFixture {
 protected:
  struct Sent {
    long at = 0;
    int slot = 0;
    std::string text;
  };

  // Connects and logs in one client for each name, in slots 1, 2, ...
  void seat(std::initializer_list<const char*> names) {
    for (const char* name : names) join(name);
    mark();
  }

  // Sends CMD_startgame from slot 1 and runs until the first turn is given; returns that
  // CMD_nextplayer (empty when none came).
  std::string startGame(int gametype, std::string_view playto = "3", int boardtype = kFixedBoard) {
    request(1, "CMD_startgame+Ann+" + std::string(playto) + "+" + std::to_string(gametype) + "+" +
                   std::to_string(boardtype) + "+");
    const auto next = waitFor(1, "CMD_nextplayer");
    return next ? next->text : std::string();
  }

  // Sends one message from `slot`'s connection; `text` without its terminator.
  void request(int slot, std::string_view text) {
    std::string bytes(text);
    bytes += proto::kTerminator;
    send(slot, bytes);
  }

  // Moves the clock on by `ms`, one timer event at a time, stamping what each event sent.
  void run(long ms) {
    const long target = clock.now() + ms;
    while (nextDue() <= target) stepOnce();
    clock.advance(core, target - clock.now());
    collect();
  }

  // The first message to `slot` starting with `prefix` after the last one found for that slot
  // (or the last mark), running the clock until it is sent (at most `limitMs` more).
  std::optional<Sent> waitFor(int slot, std::string_view prefix, long limitMs = 60'000) {
    const long limit = clock.now() + limitMs;
    for (;;) {
      collect();
      std::size_t& cursor = cursors_[static_cast<std::size_t>(slot)];
      for (std::size_t i = cursor; i < timeline.size(); ++i) {
        if (timeline[i].slot == slot && timeline[i].text.starts_with(prefix)) {
          cursor = i + 1;
          return timeline[i];
        }
      }
      if (nextDue() > limit) return std::nullopt;
      stepOnce();
    }
  }

  // Every message to `slot` starting with `prefix` sent since the last mark.
  std::vector<std::string> sentSince(std::size_t mark, int slot, std::string_view prefix = "") {
    collect();
    std::vector<std::string> found;
    for (std::size_t i = mark; i < timeline.size(); ++i)
      if (timeline[i].slot == slot && timeline[i].text.starts_with(prefix))
        found.push_back(timeline[i].text);
    return found;
  }
  // The present moment of the timeline; searches start after it.
  std::size_t mark() {
    collect();
    cursors_.fill(timeline.size());
    return timeline.size();
  }

  HostState& state() { return core.stateForSetup(); }
  Hand& hand(int seat) { return state().slot(seat).hand; }
  // The cards taken here count as played, so that the host still accounts for all 104.
  void emptyHand(int seat, int keepSlot = 0) {
    for (int k = 1; k <= kHandSlots; ++k)
      if (k != keepSlot && std::exchange(hand(seat)[k], kNoCard) != kNoCard) ++state().discarded;
  }
  void emptyTheDeck() {
    while (state().deck.getcard() != kNoCard) ++state().discarded;
  }

  std::vector<Sent> timeline;

 private:
  long nextDue() const {
    long due = std::numeric_limits<long>::max();
    for (HostTimer t : {HostTimer::Sock, HostTimer::Step, HostTimer::Computer})
      if (clock.armed(t)) due = std::min(due, clock.dueAt(t));
    return due;
  }
  void stepOnce() {
    clock.step(core);
    collect();
  }
  void collect() {
    for (int slot = 1; slot <= kTableSlots; ++slot)
      for (std::string& text : take(slot)) timeline.push_back({clock.now(), slot, std::move(text)});
  }

  std::array<std::size_t, kTableSlots + 1> cursors_{};
};

}  // namespace kivane::testing
