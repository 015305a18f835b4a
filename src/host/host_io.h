#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "host/bot_move.h"
#include "host/seat_view.h"

namespace kivane {

// The host's three timers: dispatch (10 ms, always running), the step countdown (250 ms) and
// the computer player's delay.
enum class HostTimer { Sock, Step, Computer };

inline constexpr int kSockTickMs = 10;
inline constexpr int kStepTickMs = 250;

// Everything the host core asks of the world around it. The Qt shell implements it with sockets
// and QTimers; tests and the simulator with a virtual clock.
class HostIo {
 public:
  virtual ~HostIo() = default;
  // Queues bytes for the connection in `slot`.
  virtual void send(int slot, std::string_view bytes) = 0;
  // Bytes queued for the connection in `slot` that its peer has not taken yet.
  virtual std::size_t unsent(int /*slot*/) const { return 0; }
  // Ends the connection in `slot` once what was sent to it has gone out. The core has already
  // done its own bookkeeping; the shell reports nothing back for it.
  virtual void closeSlot(int slot) = 0;
  // Starts or restarts a timer; a running timer begins its interval anew.
  virtual void startTimer(HostTimer timer, int intervalMs) = 0;
  virtual void stopTimer(HostTimer timer) = 0;
  // One readable line about an event, for the host's log.
  virtual void log(std::string_view /*line*/) {}
  // A game has just ended with this winner (and partner, 0 when none).
  virtual void gameOver(int /*winner*/, int /*partner*/) {}
  // Thinks about the move of a strong computer seat. This one thinks at once, on the caller's
  // thread, and returns the move; a shell that keeps its event loop free thinks elsewhere,
  // returns nullopt and hands the move to HostCore::computerMoved when it has it.
  virtual std::optional<BotMove> think(const ThinkRequest& request);
  // The thinking under way, if any, is no longer wanted.
  virtual void stopThinking() {}
};

}  // namespace kivane
