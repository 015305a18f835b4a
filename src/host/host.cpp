#include "host/host.h"

#include <string>

#include "protocol/catalogue.h"

namespace kivane {

HostCore::HostCore(HostIo& io, std::uint64_t seed, HostOptions options)
    : io_(io), options_(std::move(options)), rng_(seed) {}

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
    if (++connection.queued > limits::kMaxQueuedLinesPerConnection) {
      flooded = true;
      return;
    }
    queue_.push_back({slot, connection.serial, std::move(line)});
  });
  if (!framed)
    dropConnection(slot, "more than 64 KiB without a terminator");
  else if (flooded)
    dropConnection(slot, "more than 100 messages waiting");
}

void HostCore::connectionClosed(int slot) {
  if (slot < 1 || slot > kMaxClients || !state_.slot(slot).connected) return;
  endConnection(slot);
}

void HostCore::timerFired(HostTimer timer) {
  switch (timer) {
    case HostTimer::Sock:
      dispatchOne();
      break;
    case HostTimer::Step:
      timer1Timer();
      break;
    case HostTimer::Computer:
      computertimerTimer();
      break;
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

  // Each entry reads its message once; the handlers work on the values.
  using Route = void (*)(HostCore&, int from, std::string_view argument);
  struct Entry {
    std::string_view command;
    Route route;
  };
  static constexpr Entry kTable[] = {
      {proto::cmd::logininfo,
       [](HostCore& h, int from, std::string_view a) {
         h.receivedlogininfo(from, proto::readLogininfo(a));
       }},
      {proto::cmd::kickhim,
       [](HostCore& h, int from, std::string_view a) { h.kickhim(from, proto::readKickhim(a)); }},
      {proto::cmd::chat,
       [](HostCore& h, int from, std::string_view a) {
         h.relay(from, proto::cmd::chat, proto::readChatRequest(a));
       }},
      {proto::cmd::action,
       [](HostCore& h, int from, std::string_view a) {
         h.relay(from, proto::cmd::action, proto::readChatRequest(a));
       }},
      {proto::cmd::playasound,
       [](HostCore& h, int from, std::string_view a) {
         h.relaySound(from, proto::readPlayasoundRequest(a));
       }},
      {proto::cmd::startgame,
       [](HostCore& h, int from, std::string_view a) {
         h.startgame(from, proto::readStartgameRequest(a));
       }},
      {proto::cmd::justwatch,
       [](HostCore& h, int from, std::string_view a) {
         h.justwatch(from, proto::readJustwatch(a));
       }},
      {proto::cmd::placechip,
       [](HostCore& h, int from, std::string_view a) {
         h.place(from, proto::readChipRequest(a), Placement::Plain);
       }},
      {proto::cmd::removechip,
       [](HostCore& h, int from, std::string_view a) {
         h.removechip(from, proto::readChipRequest(a));
       }},
      {proto::cmd::placewild,
       [](HostCore& h, int from, std::string_view a) {
         h.place(from, proto::readChipRequest(a), Placement::WildOnly);
       }},
      {proto::cmd::exchangecard,
       [](HostCore& h, int from, std::string_view a) {
         h.exchangecard(from, proto::readExchangecard(a));
       }},
      {proto::cmd::pass,
       [](HostCore& h, int from, std::string_view a) { h.pass(from, proto::readPass(a)); }},
  };

  const auto [command, argument] = proto::splitCommand(line.text);
  if (command.empty()) return;
  for (const Entry& entry : kTable) {
    if (entry.command != command) continue;
    entry.route(*this, line.slot, argument);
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
  const std::string notice = proto::playerdisconnected({slot, player.name});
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
  return state_.currentplayer == seat && !state_.turnTaken && state_.pending == Step::None;
}

void HostCore::ignored(int from, std::string_view command, std::string_view why) {
  logLine("ignored " + std::string(command) + " from slot " + std::to_string(from) + ": " +
          std::string(why));
}

std::optional<int> HostCore::refuseSender(int from, std::string_view command,
                                          const proto::Number& n) {
  if (!n || *n < 1 || *n > kMaxClients)
    ignored(from, command, "no valid player number");
  else
    ignored(from, command, "claims to be player " + std::to_string(*n));
  return std::nullopt;
}

void HostCore::receivedlogininfo(int from, const proto::LoginRequest& login) {
  const auto n = sender(from, proto::cmd::logininfo, login.n);
  if (!n) return;
  PlayerSlot& player = state_.slot(*n);
  // A login that was still queued when its connection ended must not bring the slot back.
  if (!player.connected) return;
  player.name = login.name;
  logLine("login: slot " + std::to_string(*n) + " " + quoted(player.name) + " version " +
          std::string(login.version));

  sendAll(proto::newplayerinfo({*n, player.name}));
  for (int m = 1; m <= state_.numconnections; ++m) {
    if (m != *n && state_.slot(m).connected)
      sendTo(*n, proto::existingplayers({m, state_.slot(m).name}));
  }
  if (login.version != options_.version) {
    sendTo(1, proto::havewrongversion(player.name));
    sendTo(*n, proto::wrongversion());
  }
  if (!state_.gameon) return;
  sendTo(*n, proto::boardstat(
                 {*n, state_.playto, state_.currentplayer, state_.numplayers, state_.board}));
  if (*n > kSeats || !player.playing) return;
  std::vector<proto::SlotCard> cards;
  for (int k = 1; k <= kHandSlots; ++k)
    if (player.hand[k] != kNoCard) cards.push_back({k, player.hand[k]});
  if (!cards.empty()) sendTo(*n, proto::mycards(*n, cards));
}

void HostCore::kickhim(int from, const proto::KickRequest& kick) {
  const auto n = sender(from, proto::cmd::kickhim, kick.n);
  if (!n) return;
  if (*n != 1) {
    ignored(from, proto::cmd::kickhim, "only the hosting player removes players");
    return;
  }
  const auto target = kick.target;
  if (!target || *target < 1 || *target > kMaxClients) {
    ignored(from, proto::cmd::kickhim, "no valid target");
    return;
  }
  if (!state_.slot(*target).connected) return;
  dropConnection(*target, "removed by the hosting player");
}

void HostCore::relay(int from, std::string_view command, const proto::ChatRequest& line) {
  const auto n = sender(from, command, line.n);
  if (!n) return;
  const std::string& name = state_.slot(*n).name;
  const bool chat = command == proto::cmd::chat;
  const std::string text =
      chat ? name + " chats: " + std::string(line.text) : name + " " + std::string(line.text);
  logLine((chat ? "chat: " : "action: ") + text);
  sendAll(chat ? proto::chat({*n, text}) : proto::action({*n, text}));
}

void HostCore::relaySound(int from, const proto::SoundRequest& sound) {
  const auto n = sender(from, proto::cmd::playasound, sound.n);
  if (!n) return;
  logLine("sound: " + quoted(state_.slot(*n).name) + " " + std::string(sound.sound));
  sendAll(proto::playasound({*n, sound.sound}));
}

void HostCore::justwatch(int from, const proto::WatchRequest& watch) {
  const auto seat = watch.seat;
  if (!seat || *seat < 1 || *seat > state_.maxseats) {
    ignored(from, proto::cmd::justwatch, "no valid seat");
    return;
  }
  // The hosting player's seat menu may hand any seat to the computer.
  if (*seat != from && from != 1) {
    ignored(from, proto::cmd::justwatch, "seat " + std::to_string(*seat) + " is not theirs");
    return;
  }
  PlayerSlot& player = state_.slot(*seat);
  if (watch.mode == proto::kPlayAgain) {
    player.watching = false;
    logLine("seat " + std::to_string(*seat) + " plays again");
    sendAll(proto::justwatching({*seat, proto::kPlayAgain}));
  } else if (watch.mode == proto::kWatch && state_.gameon) {
    player.watching = true;
    logLine("seat " + std::to_string(*seat) + " handed to the computer");
    sendAll(proto::justwatching({*seat, proto::kWatch}));
    if (turnOpen(*seat)) findplayer();
  }
}

}  // namespace kivane
