#pragma once
// The soak: the real host in this process with its games started one after another, and scripted
// clients that join, chat, play, watch, pause, leave and come back at random for a set time,
// while every promise the host makes them is checked.

#include <cstdint>

namespace kivane::soak {

struct SoakOptions {
  double minutes = 1;
  std::uint64_t seed = 1;
  int clients = 6;  // 1 to 9: the host has nine slots
  int botSpeedMs = 50;
  bool log = false;  // print the host's event lines as they come
};

// Runs the soak on the event loop of the running QCoreApplication and prints what it saw;
// returns 0, or 1 after printing the first promise broken.
int runSoak(const SoakOptions& options);

}  // namespace kivane::soak
