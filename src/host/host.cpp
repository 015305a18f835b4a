#include "host/host.h"

#include <string>

#include "protocol/catalogue.h"

namespace kivane {

HostCore::HostCore(HostIo& io, std::uint64_t seed, HostOptions options)
    : io_(io), options_(std::move(options)), rng_(seed) {}

void HostCore::start() { io_.startTimer(HostTimer::Sock, kSockTickMs); }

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
  Connection& connection = connections_[static_cast<std::size_t>(slot)];
  player.connected = true;
  player.name.clear();
  connection.framer.clear();
  connection.serial = nextSerial_++;
  connection.queued = 0;
  logLine("connect: slot " + std::to_string(slot));
  sendTo(slot, proto::sendlogininfo(slot));
}

void HostCore::received(int slot, std::string_view bytes) {
  if (slot < 1 || slot > kMaxClients || !state_.slot(slot).connected) return;
  Connection& connection = connections_[static_cast<std::size_t>(slot)];
  bool flooded = false;
  const bool framed = connection.framer.feed(bytes, [&](std::string&& line) {
    if (flooded) return;
    if (++connection.queued > kMaxQueuedLines) {
      flooded = true;
      return;
    }
    queue_.push_back({slot, connection.serial, std::move(line)});
  });
  if (!framed) dropConnection(slot, "more than 64 KiB without a terminator");
  else if (flooded) dropConnection(slot, "more than 100 messages waiting");
}

void HostCore::connectionClosed(int slot) {
  if (slot < 1 || slot > kMaxClients || !state_.slot(slot).connected) return;
  endConnection(slot);
}

void HostCore::timerFired(HostTimer timer) {
  switch (timer) {
    case HostTimer::Sock: dispatchOne(); break;
    case HostTimer::Step: timer1Timer(); break;
    case HostTimer::Computer: computertimerTimer(); break;
  }
}

void HostCore::dispatchOne() {
  if (queue_.empty()) return;
  const QueuedLine line = std::move(queue_.front());
  queue_.pop_front();
  Connection& connection = connections_[static_cast<std::size_t>(line.slot)];
  // A line of a connection whose slot has since been given to someone else is not theirs.
  if (line.serial != connection.serial) return;
  --connection.queued;

  using Handler = void (HostCore::*)(int, std::string_view);
  struct Entry {
    std::string_view command;
    Handler handler;
  };
  static constexpr Entry kTable[] = {
      {proto::cmd::logininfo, &HostCore::receivedlogininfo},
      {proto::cmd::kickhim, &HostCore::kickhim},
      {proto::cmd::chat, nullptr},
      {proto::cmd::action, nullptr},
      {proto::cmd::playasound, nullptr},
      {proto::cmd::startgame, &HostCore::startgame},
      {proto::cmd::justwatch, &HostCore::justwatch},
      {proto::cmd::placechip, &HostCore::placechip},
      {proto::cmd::removechip, &HostCore::removechip},
      {proto::cmd::placewild, &HostCore::placewild},
      {proto::cmd::exchangecard, &HostCore::exchangecard},
      {proto::cmd::pass, &HostCore::pass},
  };

  const auto [command, argument] = proto::splitCommand(line.text);
  if (command.empty()) return;
  for (const Entry& entry : kTable) {
    if (entry.command != command) continue;
    if (entry.handler) (this->*entry.handler)(line.slot, argument);
    else relay(line.slot, command, argument);
    return;
  }
}

void HostCore::sendTo(int slot, std::string_view message) {
  if (state_.slot(slot).connected) io_.send(slot, message);
}

void HostCore::sendAll(std::string_view message) {
  for (int slot = 1; slot <= kTableSlots; ++slot) sendTo(slot, message);
}

void HostCore::dropConnection(int slot, std::string_view why) {
  logLine("closing slot " + std::to_string(slot) + ": " + std::string(why));
  endConnection(slot);
}

void HostCore::endConnection(int slot) {
  PlayerSlot& player = state_.slot(slot);
  if (!player.connected) return;
  player.connected = false;
  logLine("disconnect: slot " + std::to_string(slot) + " " + quoted(player.name));
  const std::string notice = proto::playerdisconnected(slot, player.name);
  sendAll(notice);
  player.name.clear();
  player.watching = false;
  connections_[static_cast<std::size_t>(slot)].framer.clear();
  io_.closeSlot(slot);

  if (!state_.gameon || slot != state_.currentplayer || !turnOpen(slot)) return;
  if (slot == 1) {
    // The hosting player's own seat keeps its turn, as in a hosted game where its client only
    // goes away with the host; a dedicated host would otherwise wait for it for ever, so the
    // computer plays the turn instead.
    io_.startTimer(HostTimer::Computer, options_.botSpeedMs);
    return;
  }
  findplayer();
}

bool HostCore::turnOpen(int seat) const {
  return state_.currentplayer == seat && !state_.turnTaken && !state_.stepPending;
}

void HostCore::ignored(int from, std::string_view command, std::string_view why) {
  logLine("ignored " + std::string(command) + " from slot " + std::to_string(from) + ": " +
          std::string(why));
}

std::optional<int> HostCore::readSender(int from, std::string_view command,
                                        proto::FieldReader& in) {
  const auto n = in.nextInt();
  if (!n || *n < 1 || *n > kMaxClients) {
    ignored(from, command, "no valid player number");
    return std::nullopt;
  }
  if (*n != from) {
    ignored(from, command, "claims to be player " + std::to_string(*n));
    return std::nullopt;
  }
  return n;
}

void HostCore::receivedlogininfo(int from, std::string_view argument) {
  proto::FieldReader in(argument);
  const auto n = readSender(from, proto::cmd::logininfo, in);
  if (!n) return;
  PlayerSlot& player = state_.slot(*n);
  // A login that was still queued when its connection ended must not bring the slot back.
  if (!player.connected) return;
  const std::string_view version = in.next();
  player.name = std::string(in.rest());
  logLine("login: slot " + std::to_string(*n) + " " + quoted(player.name) + " version " +
          std::string(version));

  sendAll(proto::newplayerinfo(*n, player.name));
  for (int m = 1; m <= state_.numconnections; ++m) {
    if (m != *n && state_.slot(m).connected)
      sendTo(*n, proto::existingplayers(m, state_.slot(m).name));
  }
  if (version != options_.version) {
    sendTo(1, proto::havewrongversion(player.name));
    sendTo(*n, proto::wrongversion());
  }
  if (!state_.gameon) return;
  sendTo(*n, proto::boardstat(*n, state_.playto, state_.currentplayer, state_.numplayers,
                              state_.board));
  if (*n > kSeats || player.playing != 1) return;
  std::vector<proto::SlotCard> cards;
  for (int k = 1; k <= kHandSlots; ++k)
    if (player.hand[k] != kNoCard) cards.push_back({k, player.hand[k]});
  if (!cards.empty()) sendTo(*n, proto::mycards(*n, cards));
}

void HostCore::kickhim(int from, std::string_view argument) {
  proto::FieldReader in(argument);
  const auto n = readSender(from, proto::cmd::kickhim, in);
  if (!n) return;
  if (*n != 1) {
    ignored(from, proto::cmd::kickhim, "only the hosting player removes players");
    return;
  }
  const auto target = in.nextInt();
  if (!target || *target < 1 || *target > kMaxClients) {
    ignored(from, proto::cmd::kickhim, "no valid target");
    return;
  }
  if (!state_.slot(*target).connected) return;
  dropConnection(*target, "removed by the hosting player");
}

void HostCore::relay(int from, std::string_view command, std::string_view argument) {
  proto::FieldReader in(argument);
  const auto n = readSender(from, command, in);
  if (!n) return;
  const std::string& name = state_.slot(*n).name;
  if (command == proto::cmd::playasound) {
    const std::string_view sound = in.next();
    logLine("sound: " + quoted(name) + " " + std::string(sound));
    sendAll(proto::playasound(*n, sound));
    return;
  }
  const std::string_view text = in.rest();
  const std::string line = command == proto::cmd::chat
                               ? name + " chats: " + std::string(text)
                               : name + " " + std::string(text);
  logLine((command == proto::cmd::chat ? "chat: " : "action: ") + line);
  sendAll(command == proto::cmd::chat ? proto::chat(*n, line) : proto::action(*n, line));
}

void HostCore::justwatch(int from, std::string_view argument) {
  proto::FieldReader in(argument);
  const auto seat = in.nextInt();
  if (!seat || *seat < 1 || *seat > state_.maxseats) {
    ignored(from, proto::cmd::justwatch, "no valid seat");
    return;
  }
  // The hosting player's seat menu may hand any seat to the computer.
  if (*seat != from && from != 1) {
    ignored(from, proto::cmd::justwatch, "seat " + std::to_string(*seat) + " is not theirs");
    return;
  }
  const std::string_view mode = in.next();
  PlayerSlot& player = state_.slot(*seat);
  if (mode == "2") {
    player.watching = false;
    logLine("seat " + std::to_string(*seat) + " plays again");
    sendAll(proto::justwatching(*seat, 2));
  } else if (mode == "1" && state_.gameon) {
    player.watching = true;
    logLine("seat " + std::to_string(*seat) + " handed to the computer");
    sendAll(proto::justwatching(*seat, 1));
    if (turnOpen(*seat)) findplayer();
  }
}

}  // namespace kivane
