#pragma once
// A host driven by a virtual clock, with helpers to connect, log in and talk as clients would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host.h"
#include "host/virtual_clock.h"
#include "protocol/catalogue.h"

namespace kivane::testing {

class HostFixture : public ::testing::Test {
 protected:
  void SetUp() override { core.start(); }

  // Connects a client the way the shell does; returns its slot.
  int connect() {
    const int slot = core.assignSlot();
    core.admit(slot);
    return slot;
  }
  // Connects and logs in a client under `name`; returns its slot. Queue drained.
  int join(const std::string& name) {
    const int slot = connect();
    send(slot, proto::logininfo({slot, kVersion, name}));
    drain();
    return slot;
  }
  void send(int slot, std::string_view bytes) { core.received(slot, bytes); }
  // Runs the dispatch timer until every queued line has been handled.
  void drain() {
    while (core.queuedLines() > 0) clock.advance(core, kSockTickMs);
  }
  // Takes what a slot has been sent since the last call.
  std::vector<std::string> take(int slot) {
    return std::exchange(clock.outbox[static_cast<std::size_t>(slot)], {});
  }
  void clearAll() {
    for (auto& box : clock.outbox) box.clear();
  }
  // The command names among what a slot has been sent since the last take.
  std::vector<std::string> commands(int slot) {
    std::vector<std::string> names;
    for (const std::string& line : take(slot)) names.emplace_back(line.substr(0, line.find('+')));
    return names;
  }

  VirtualClock clock;
  HostCore core{clock, 1234};
};

}  // namespace kivane::testing
