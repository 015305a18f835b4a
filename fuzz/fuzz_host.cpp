// Plays the host's side of hostile clients: connections come and go, bytes arrive in any cut and
// order, timers fire in any order. The host must survive all of it; AddressSanitizer and UBSan
// judge.
#include <array>
#include <cstdint>
#include <cstdlib>

#include "host/host.h"
#include "script.h"

namespace {

using kivane::HostCore;
using kivane::HostTimer;

// Remembers which slots hold a connection, as the socket shell does.
class FuzzIo : public kivane::HostIo {
 public:
  void send(int slot, std::string_view bytes) override {
    if (slot < 1 || slot > kivane::kTurnedAwaySlot || bytes.empty()) std::abort();
  }
  void closeSlot(int slot) override { open[static_cast<std::size_t>(slot)] = false; }
  void startTimer(HostTimer, int intervalMs) override {
    if (intervalMs <= 0) std::abort();
  }
  void stopTimer(HostTimer) override {}

  std::array<bool, kivane::kTableSlots + 1> open{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kivane::fuzzing::Script script(data, size);
  FuzzIo io;
  HostCore core(io, 7);
  core.start();
  while (!script.done()) {
    switch (script.byte() % 8) {
      case 0: {
        const int slot = core.assignSlot();
        if (slot < 1 || slot > kivane::kTurnedAwaySlot) std::abort();
        io.open[static_cast<std::size_t>(slot)] = true;
        core.admit(slot);
        break;
      }
      case 1:
      case 2: {
        const int slot = 1 + script.byte() % kivane::kMaxClients;
        const std::string_view bytes = script.take(script.byte());
        if (io.open[static_cast<std::size_t>(slot)]) core.received(slot, bytes);
        break;
      }
      case 3: {
        const int slot = 1 + script.byte() % kivane::kMaxClients;
        if (io.open[static_cast<std::size_t>(slot)]) {
          io.open[static_cast<std::size_t>(slot)] = false;
          core.connectionClosed(slot);
        }
        break;
      }
      case 4:
        for (int tick = script.byte() % 32; tick >= 0; --tick) core.timerFired(HostTimer::Sock);
        break;
      case 5:
        core.timerFired(HostTimer::Step);
        break;
      case 6:
        core.timerFired(HostTimer::Computer);
        break;
      case 7: {
        const int playto = script.byte() % 12;
        const int gametype = script.byte() % 5;
        core.startGameAsHost(playto, gametype, script.byte() % 3);
        break;
      }
    }
  }
  return 0;
}
