#pragma once
// Whole games of computer players on the host core with a virtual clock: no sockets, no waiting.

#include <array>
#include <cstdint>
#include <functional>

#include "host/bot_move.h"
#include "host/seat_view.h"
#include "protocol/rules.h"

namespace kivane {

struct SimOptions {
  long games = 1;
  int players = 2;  // 2, 3 or 4 (partners)
  int playto = 3;
  int boardtype = 1;  // 0 fixed, 1 random
  std::uint64_t seed = 1;
  // The level of each seat (index 0 unused), and the strong level's budget per move.
  std::array<BotLevel, kSeats + 1> levels{};
  int thinkMs = kDefaultThinkMs;
  long thinkIterations = 0;  // a cap on playout rounds (0: none); with it a strong run replays
};

// How long the strong seats thought per move, in milliseconds of the machine's clock.
struct ThinkTimes {
  long moves = 0;
  double median = 0;
  double p99 = 0;
  double max = 0;
};

// What a run of simulated games came to.
struct SimResult {
  long games = 0;
  long unfinished = 0;  // games that did not reach a winner (a fault if ever above 0)
  long rounds = 0;
  long draws = 0;
  long moves = 0;
  long refused = 0;  // computer moves the host refused (a fault if ever above 0)
  // Games won, by winning seat; in the partners game index 1 counts seats 1+3, index 2 seats 2+4.
  std::array<long, 5> wins{};
  // A fingerprint of every event of every game: equal runs have equal digests.
  std::uint64_t digest = 0;
  long virtualMs = 0;
  ThinkTimes thinking;
};

// Runs `options.games` games one after another on one host, as a headless host with
// --autostart would. `progress`, if given, is called after each game with the count so far.
SimResult simulate(const SimOptions& options,
                   const std::function<void(long done)>& progress = nullptr);

}  // namespace kivane
