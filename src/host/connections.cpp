// The connections: admitting and ending them, their queues and the turns they take at dispatch,
// and the bounds that keep one peer from stalling the host or the other players.
#include <algorithm>
#include <string>
#include <utility>

#include "host/host.h"
#include "protocol/catalogue.h"
#include "protocol/limits.h"

namespace kivane {

namespace {

// The bounds in dispatch ticks, the host's clock.
constexpr long kLoginTimeoutTicks = limits::kLoginTimeoutMs / kSockTickMs;
constexpr long kChatIntervalTicks = 1000 / limits::kChatLinesPerSecond / kSockTickMs;
constexpr long kChatBurstTicks = (limits::kChatBurst - 1) * kChatIntervalTicks;

bool isClientSlot(int slot) {
  return slot >= 1 && slot <= kMaxClients;
}

}  // namespace

void HostCore::start() {
  io_.startTimer(HostTimer::Sock, kSockTickMs);
}

int HostCore::assignSlot() {
  auto& n = state_.numconnections;
  if (n == 0) return n = 1;
  for (int slot = 1; slot <= n; ++slot)
    if (!state_.slot(slot).connected) return slot;
  if (n < kMaxClients) return ++n;
  return kTurnedAwaySlot;
}

void HostCore::admit(int slot) {
  if (slot == kTurnedAwaySlot) {
    // Not a player: the connection only learns that the game is full.
    io_.send(slot, proto::full());
    io_.closeSlot(slot);
    logLine("refused a connection: nine players are connected");
    return;
  }
  PlayerSlot& player = state_.slot(slot);
  player.connected = true;
  player.loggedIn = false;
  player.name.clear();
  connection(slot) = Connection{};
  connection(slot).admittedTick = ticks_;
  logLine("connect: slot " + std::to_string(slot));
  sendTo(slot, proto::sendlogininfo(slot));
  closeOverflowing();
}

void HostCore::received(int slot, std::string_view bytes) {
  if (!isClientSlot(slot) || !state_.slot(slot).connected) return;
  Connection& from = connection(slot);
  bool flooded = false;
  const bool framed = from.framer.feed(bytes, [&](std::string&& line) {
    if (flooded) return;
    if (const auto why = refusedOnArrival(slot, line)) {
      // A line that names no request is not worth a line of the log either.
      if (!why->empty()) ignored(slot, proto::splitCommand(line).command, *why);
      return;
    }
    if (from.lines.size() >= static_cast<std::size_t>(limits::kMaxQueuedLinesPerConnection)) {
      flooded = true;
      return;
    }
    if (proto::splitCommand(line).command == proto::cmd::logininfo) from.loginQueued = true;
    from.lines.push_back(std::move(line));
  });
  if (!framed)
    dropConnection(slot, "more than " + std::to_string(limits::kMaxUnterminated) +
                             " bytes without a terminator");
  else if (flooded)
    dropConnection(slot, "more than " + std::to_string(limits::kMaxQueuedLinesPerConnection) +
                             " messages waiting");
  closeOverflowing();
}

void HostCore::connectionClosed(int slot) {
  if (!isClientSlot(slot) || !state_.slot(slot).connected) return;
  endConnection(slot);
  closeOverflowing();
}

void HostCore::timerFired(HostTimer timer) {
  switch (timer) {
    case HostTimer::Sock:
      ++ticks_;
      closeLateLogins();
      dispatchOne();
      break;
    case HostTimer::Step:
      timer1Timer();
      break;
    case HostTimer::Computer:
      computertimerTimer();
      break;
  }
  closeOverflowing();
}

std::optional<std::string> HostCore::refusedOnArrival(int slot, std::string_view line) {
  const auto [command, argument] = proto::splitCommand(line);
  if (!routeFor(command)) return std::string();
  const bool login = command == proto::cmd::logininfo;
  if (!login && !state_.slot(slot).loggedIn && !connection(slot).loginQueued)
    return std::string("not logged in");
  if (command == proto::cmd::startgame)
    return slot == 1 ? std::nullopt
                     : std::optional<std::string>("only the hosting player starts a game");
  // The seat of CMD_justwatch may be another player's; every other request opens with the
  // sender's own number.
  if (command == proto::cmd::justwatch) return std::nullopt;
  return wrongSender(slot, proto::readSender(argument));
}

std::size_t HostCore::queuedLines() const {
  std::size_t lines = 0;
  for (const Connection& c : connections_) lines += c.lines.size();
  return lines;
}

void HostCore::dispatchOne() {
  // The slots take turns from the one after the last served, so a flood of one connection
  // delays another's request by at most a tick for each other connection.
  for (int step = 1; step <= kMaxClients; ++step) {
    const int slot = (lastServed_ + step - 1) % kMaxClients + 1;
    Connection& from = connection(slot);
    if (from.lines.empty()) continue;
    lastServed_ = slot;
    const std::string line = std::move(from.lines.front());
    from.lines.pop_front();
    const auto [command, argument] = proto::splitCommand(line);
    const Route* route = routeFor(command);
    // Until it logs in, a connection is no player; its lines but the login are not heard.
    if (command != proto::cmd::logininfo && !state_.slot(slot).loggedIn) {
      ignored(slot, command, "not logged in");
      return;
    }
    route->handle(*this, slot, argument);
    return;
  }
}

void HostCore::closeLateLogins() {
  for (int slot = 1; slot <= kMaxClients; ++slot) {
    const PlayerSlot& player = state_.slot(slot);
    if (player.connected && !player.loggedIn &&
        ticks_ - connection(slot).admittedTick >= kLoginTimeoutTicks)
      dropConnection(slot,
                     "no login within " + std::to_string(limits::kLoginTimeoutMs / 1000) + " s");
  }
}

bool HostCore::chatAllowed(int from) {
  Connection& c = connection(from);
  // A token bucket kept as the tick its next line is due: a burst may run ahead of it by the
  // burst's length, no more.
  const long due = std::max(c.chatDueTick, ticks_);
  if (due - ticks_ > kChatBurstTicks) {
    if (!std::exchange(c.toldToSlowDown, true)) {
      logLine("chat: slot " + std::to_string(from) + " is past " +
              std::to_string(limits::kChatBurst) + " lines at once and " +
              std::to_string(limits::kChatLinesPerSecond) +
              " a second; its lines are dropped until it slows down");
      sendTo(from, proto::chat({0,
                                "Too many chat lines at once; the last ones were not sent."
                                "|clBlue"}));
    }
    return false;
  }
  c.chatDueTick = due + kChatIntervalTicks;
  c.toldToSlowDown = false;
  return true;
}

void HostCore::sendTo(int slot, std::string_view message) {
  if (!state_.slot(slot).connected) return;
  io_.send(slot, message);
  if (isClientSlot(slot) && io_.unsent(slot) > limits::kMaxUnsentBytes)
    connection(slot).overflowing = true;
}

void HostCore::sendAll(std::string_view message) {
  for (int slot = 1; slot <= kTableSlots; ++slot) sendTo(slot, message);
}

void HostCore::closeOverflowing() {
  for (bool closed = true; closed;) {
    closed = false;
    for (int slot = 1; slot <= kMaxClients; ++slot) {
      if (!std::exchange(connection(slot).overflowing, false)) continue;
      if (!state_.slot(slot).connected) continue;
      dropConnection(slot, "more than " + std::to_string(limits::kMaxUnsentBytes) +
                               " bytes waiting to be sent");
      closed = true;
    }
  }
}

void HostCore::dropConnection(int slot, std::string_view why) {
  logLine("closing slot " + std::to_string(slot) + ": " + std::string(why));
  // What a connection the host ends for flooding, stalling or being removed still had waiting is
  // not heard; a peer that closes on its own is heard to the end.
  connection(slot).lines.clear();
  endConnection(slot);
}

void HostCore::endConnection(int slot) {
  PlayerSlot& player = state_.slot(slot);
  if (!player.connected) return;
  player.connected = false;
  logLine("disconnect: slot " + std::to_string(slot) + " " + quoted(player.name));
  // Nobody was told of a connection that never logged in.
  if (player.loggedIn) sendAll(proto::playerdisconnected({slot, player.name}));
  player.name.clear();
  player.watching = false;
  connection(slot).framer.clear();
  io_.closeSlot(slot);

  if (!player.loggedIn || !state_.gameon || slot != state_.currentplayer || !turnOpen(slot)) return;
  if (slot == 1) {
    // The hosting player's own seat keeps its turn, as in a hosted game where its client only
    // goes away with the host; a dedicated host would otherwise wait for it for ever, so the
    // computer plays the turn instead.
    forgetThinking();
    io_.startTimer(HostTimer::Computer, options_.botSpeedMs);
    return;
  }
  findplayer();
}

}  // namespace kivane
