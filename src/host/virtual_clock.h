#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"

namespace kivane {

// A HostIo without sockets or real time: it keeps what the host sent to each slot and fires the
// host's timers on a virtual clock, so a test or the simulator runs seconds of play at once.
class VirtualClock : public HostIo {
 public:
  void send(int slot, std::string_view bytes) override;
  std::size_t unsent(int slot) const override { return unread[static_cast<std::size_t>(slot)]; }
  void closeSlot(int slot) override { closed.push_back(slot); }
  void startTimer(HostTimer timer, int intervalMs) override;
  void stopTimer(HostTimer timer) override { timers_[index(timer)].active = false; }
  void log(std::string_view line) override {
    if (keepLog) logLines.emplace_back(line);
  }

  // Moves the clock on by `ms`, firing every timer that falls due on the way, in time order
  // (timers due at the same moment in the order Sock, Step, Computer).
  void advance(HostCore& core, long ms);
  // Moves the clock to the next moment a timer fires and fires it; false when none is armed.
  bool step(HostCore& core);
  long now() const { return now_; }
  bool armed(HostTimer timer) const { return timers_[index(timer)].active; }
  // When the timer fires next, or -1 when it is stopped.
  long dueAt(HostTimer timer) const {
    const Timer& t = timers_[index(timer)];
    return t.active ? t.due : -1;
  }

  // Every message sent to a slot, without its terminator, oldest first.
  std::array<std::vector<std::string>, kTableSlots + 1> outbox;
  std::vector<int> closed;
  std::vector<std::string> logLines;
  bool keepLog = true;
  // Peers that read what is sent to them; what goes to the others only counts as unsent.
  std::array<bool, kTableSlots + 1> reading = [] {
    std::array<bool, kTableSlots + 1> all{};
    all.fill(true);
    return all;
  }();
  std::array<std::size_t, kTableSlots + 1> unread{};

 private:
  struct Timer {
    bool active = false;
    long interval = 0;
    long due = 0;
  };
  static std::size_t index(HostTimer timer) { return static_cast<std::size_t>(timer); }
  Timer* nextDue(long limit);

  std::array<Timer, 3> timers_{};
  std::array<std::string, kTableSlots + 1> partial_{};
  long now_ = 0;
};

}  // namespace kivane
