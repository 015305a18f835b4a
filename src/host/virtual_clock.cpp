/*
 * Stands in for sockets and real time: what the host sends is cut into messages per slot, and
 * timers run on a millisecond counter that only moves when asked. advance and step fire due timers
 * through HostCore::timerFired in order of due time, and each timer is rearmed by its interval
 * before the host sees it.
 */
#include "host/virtual_clock.h"

#include <limits>

#include "protocol/wire.h"

namespace kivane {

void VirtualClock::send(int slot, std::string_view bytes) {
  // A peer that does not read leaves everything unsent.
  if (!reading[static_cast<std::size_t>(slot)]) {
    // Only the byte count is recorded; nothing is queued for a slot that does not read.
    unread[static_cast<std::size_t>(slot)] += bytes.size();
    return;
  }
  auto& box = outbox[static_cast<std::size_t>(slot)];
  // Bytes after the last terminator wait in `partial` until a later send completes the message.
  std::string& partial = partial_[static_cast<std::size_t>(slot)];
  for (char c : bytes) {
    if (c == proto::kTerminator)
      box.push_back(std::exchange(partial, std::string{}));
    else
      partial += c;
  }
}

void VirtualClock::startTimer(HostTimer timer, int intervalMs) {
  // The first firing comes one interval from now; starting an armed timer again replaces its
  // schedule.
  timers_[index(timer)] = {true, intervalMs, now_ + intervalMs};
}

VirtualClock::Timer* VirtualClock::nextDue(long limit) {
  Timer* next = nullptr;
  for (Timer& t : timers_)
    if (t.active && t.due <= limit && (!next || t.due < next->due)) next = &t;
  return next;
}

void VirtualClock::advance(HostCore& core, long ms) {
  const long target = now_ + ms;
  // For example, at 0 with a 300 ms timer, advancing 1000 fires it at 300, 600 and 900, then
  // leaves the clock at 1000.
  while (Timer* t = nextDue(target)) {
    now_ = t->due;
    // The timer is rearmed before the call, so the host may stop or restart it from inside
    // timerFired.
    t->due += t->interval;
    // The timer's position in the array is its HostTimer value.
    core.timerFired(static_cast<HostTimer>(t - timers_.data()));
  }
  now_ = target;
}

bool VirtualClock::step(HostCore& core) {
  // With no limit, the clock jumps straight to the earliest armed timer.
  Timer* t = nextDue(std::numeric_limits<long>::max());
  if (!t) return false;
  now_ = t->due;
  t->due += t->interval;
  core.timerFired(static_cast<HostTimer>(t - timers_.data()));
  return true;
}

}  // namespace kivane
