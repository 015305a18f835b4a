#pragma once
// Whole games of computer players on the host core with a virtual clock: no sockets, no waiting.

#include <array>
#include <cstdint>
#include <functional>

namespace kivane {

struct SimOptions {
  long games = 1;
  int players = 2;  // 2, 3 or 4 (partners)
  int playto = 3;
  int boardtype = 1;  // 0 fixed, 1 random
  std::uint64_t seed = 1;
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
};

// Runs `options.games` games one after another on one host, as a headless host with
// --autostart would. `progress`, if given, is called after each game with the count so far.
SimResult simulate(const SimOptions& options,
                   const std::function<void(long done)>& progress = nullptr);

}  // namespace kivane
