// Plays a hostile host against the game client: messages in any cut, interleaved with the
// player's clicks. The client must survive all of it; AddressSanitizer and UBSan judge.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/client_core.h"
#include "script.h"

namespace {

class FuzzIo : public kivane::client::ClientIo {
 public:
  void send(std::string_view) override {}
  void startHosting() override {}
  void connectTo(std::string_view) override {}
  void closeWindow() override {}
  void systemLine(std::string_view) override {}
  void playSound(std::string_view) override {}
  void messageBox(std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kivane::fuzzing::Script script(data, size);
  FuzzIo io;
  kivane::client::ClientCore core(io, 7);
  // Joined someone else's game, so that every message comes from the "host" below.
  core.processparams({"Ann", "127.0.0.1", "true"});
  while (!script.done()) {
    switch (script.byte() % 6) {
      case 0:
      case 1:
        core.received(script.take(script.byte()));
        break;
      case 2:
        for (int tick = script.byte() % 32; tick >= 0 && core.tick(); --tick) {
        }
        break;
      case 3: {
        // Squares a little past every edge of the board.
        const int x = script.byte() % 14 - 2;
        const int y = script.byte() % 14 - 2;
        core.boardRelease(x, y, true);
        core.hover(x, y);
        break;
      }
      case 4:
        core.cardRelease(script.byte() % 10 - 1, script.byte() % 2 == 1);
        core.flashRelease(script.byte() % 4);
        break;
      case 5:
        switch (script.byte() % 4) {
          case 0:
            core.exchangeClick();
            break;
          case 1:
            core.passClick();
            break;
          case 2:
            core.startClick();
            break;
          case 3:
            core.justWatchClick();
            break;
        }
        break;
    }
  }
  return 0;
}
