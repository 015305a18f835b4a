// Writes the starting points of the host and client fuzzers into the folders named on the
// command line: two players log in and start a game that the computer plays to its end. The
// host's seed is that session as a script of the host fuzzer; the client's seed is what the
// first player's client received, in the client fuzzer's script form.
#include <cstdio>
#include <fstream>
#include <string>

#include "host/virtual_clock.h"
#include "protocol/catalogue.h"

namespace {

using kivane::HostCore;
using kivane::HostTimer;
using kivane::VirtualClock;

// One operation of the host fuzzer's script: bytes arriving from `slot`.
void hostSends(std::string& script, int slot, const std::string& bytes) {
  for (std::size_t at = 0; at < bytes.size(); at += 255) {
    const std::string piece = bytes.substr(at, 255);
    script += '\x01';
    script += static_cast<char>(slot - 1);
    script += static_cast<char>(piece.size());
    script += piece;
  }
}

bool write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_game_seeds HOST_FOLDER CLIENT_FOLDER\n");
    return 2;
  }
  namespace proto = kivane::proto;
  VirtualClock clock;
  clock.keepLog = false;
  HostCore core(clock, 11);
  core.start();
  std::string hostScript;
  const auto connect = [&] {
    core.admit(core.assignSlot());
    hostScript += '\x00';
  };
  const auto from = [&](int slot, const std::string& bytes) {
    core.received(slot, bytes);
    hostSends(hostScript, slot, bytes);
    clock.advance(core, 200);
    hostScript += "\x04\x1f";
  };

  connect();
  from(1, proto::logininfo({1, "1.0.2", "Ann"}));
  connect();
  from(2, proto::logininfo({2, "1.0.2", "Bob"}));
  from(1, proto::startgameRequest({"Ann", 1, 1, 0}));
  from(1, proto::justwatch({1, 1}));
  from(2, proto::justwatch({2, 1}));
  // The computer plays both seats; the script fires the same timers in the same order.
  for (int step = 0; step < 240 && core.state().gameon; ++step) {
    clock.advance(core, 500);
    hostScript += "\x05\x06\x04\x1f";
  }

  std::string clientScript;
  std::string received;
  for (const std::string& message : clock.outbox[1]) received += message + proto::kTerminator;
  for (std::size_t at = 0; at < received.size(); at += 255) {
    const std::string piece = received.substr(at, 255);
    clientScript += '\x00';
    clientScript += static_cast<char>(piece.size());
    clientScript += piece;
    clientScript += "\x02\x1f";
  }
  const bool ok = write(std::string(argv[1]) + "/game", hostScript) &&
                  write(std::string(argv[2]) + "/game", clientScript);
  std::printf("host script %zu bytes, client script %zu bytes, %zu messages to Ann\n",
              hostScript.size(), clientScript.size(), clock.outbox[1].size());
  return ok ? 0 : 1;
}
