#pragma once
// What the host benchmarks share: a HostIo that goes nowhere, and players logged in.

#include <initializer_list>

#include "host/host.h"
#include "protocol/catalogue.h"

namespace kivane {

// A HostIo that only counts what would go out.
class CountingIo : public HostIo {
 public:
  void send(int, std::string_view bytes) override { sent += bytes.size(); }
  void closeSlot(int) override {}
  void startTimer(HostTimer, int) override {}
  void stopTimer(HostTimer) override {}
  std::size_t sent = 0;
};

// Connects and logs in one player per name, in slots 1, 2, ..., and dispatches their logins.
inline void loginPlayers(HostCore& core, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const int slot = core.assignSlot();
    core.admit(slot);
    core.received(slot, proto::logininfo({slot, kVersion, name}));
    core.timerFired(HostTimer::Sock);
    core.timerFired(HostTimer::Sock);  // the empty line after the login's second terminator
  }
}

}  // namespace kivane
