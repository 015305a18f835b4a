#pragma once
// The storm: attacks on a host program started for the purpose (or listening at an address),
// with the host's peak memory and an honest player's waiting time measured while they last.

#include <QString>
#include <cstdint>
#include <string>

namespace kivane::soak {

struct StormOptions {
  std::string attacks = "abc";  // which of the attacks, in order
  QString hostBinary;           // a kivane-host to start for each attack
  QString address;              // or a host already listening here ("ADDRESS:PORT")
  int seconds = 20;             // how long attacks a and b last
  int idleSeconds = 31;         // attack c: how long the idle connections are held first
  std::uint64_t seed = 1;
};

// Runs each attack on the event loop of the running QCoreApplication and prints its figures;
// returns 0, 1 when stopped, or 2 when a host could not be started or reached.
int runStorm(const StormOptions& options);
// Ends the attack under way and the storm with it (on a signal), and the host it started.
void stopStorm();

}  // namespace kivane::soak
