// The requests of the player table: the route of each, logging in, removing players, the
// relayed chat and handing a seat to the computer.
#include "host/host.h"

#include <string>
#include <utility>

#include "protocol/catalogue.h"
#include "protocol/limits.h"
#include "protocol/text.h"

namespace kivane {

HostCore::HostCore(HostIo& io, std::uint64_t seed, HostOptions options)
    : io_(io), options_(std::move(options)), rng_(seed) {}

// Each route reads its message once; the handlers work on the values.
const HostCore::Route HostCore::kRoutes[12] = {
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
     [](HostCore& h, int from, std::string_view a) { h.justwatch(from, proto::readJustwatch(a)); }},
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
     [](HostCore& h, int from,
        std::string_view a) { h.exchangecard(from, proto::readExchangecard(a)); }},
    {proto::cmd::pass,
     [](HostCore& h, int from, std::string_view a) { h.pass(from, proto::readPass(a)); }},
};

const HostCore::Route* HostCore::routeFor(std::string_view command) {
  if (command.empty()) return nullptr;
  for (const Route& route : kRoutes)
    if (route.command == command) return &route;
  return nullptr;
}

bool HostCore::turnOpen(int seat) const {
  return state_.currentplayer == seat && !state_.turnTaken && state_.pending == Step::None;
}

void HostCore::ignored(int from, std::string_view command, std::string_view why) {
  // A peer that floods the host with refused lines must not flood its log too: after one line,
  // the rest of that second is only counted.
  Connection& c = connection(from);
  if (ticks_ < c.quietLogUntilTick) {
    ++c.unloggedRefusals;
    return;
  }
  c.quietLogUntilTick = ticks_ + 1000 / kSockTickMs;
  std::string line = "ignored " + std::string(command) + " from slot " + std::to_string(from) +
                     ": " + std::string(why);
  if (const int more = std::exchange(c.unloggedRefusals, 0); more > 0)
    line += " (and " + std::to_string(more) + " more refused before it)";
  logLine(line);
}

std::optional<std::string> HostCore::wrongSender(int from, const proto::Number& n) {
  if (n == from) return std::nullopt;
  if (!n || *n < 1 || *n > kMaxClients) return std::string("no valid player number");
  return "claims to be player " + std::to_string(*n);
}

std::optional<int> HostCore::refuseSender(int from, std::string_view command,
                                          const proto::Number& n) {
  if (const auto why = wrongSender(from, n)) ignored(from, command, *why);
  return std::nullopt;
}

void HostCore::receivedlogininfo(int from, const proto::LoginRequest& login) {
  const auto n = sender(from, proto::cmd::logininfo, login.n);
  if (!n) return;
  PlayerSlot& player = state_.slot(*n);
  // A login that was still queued when its connection ended must not bring the slot back.
  if (!player.connected) return;
  const std::string_view name = cutAtCharacter(login.name, limits::kMaxNameBytes);
  if (name.size() < login.name.size())
    logLine("cut: the name of slot " + std::to_string(*n) + " to " +
            std::to_string(limits::kMaxNameBytes) + " bytes");
  player.name = name;
  player.loggedIn = true;
  if (*n == state_.currentplayer) forgetThinking();  // a human takes the seat back
  connection(*n).name = name;
  logLine("login: slot " + std::to_string(*n) + " " + quoted(player.name) + " version " +
          std::string(cutAtCharacter(login.version, limits::kMaxNameBytes)));

  sendAll(proto::newplayerinfo({*n, player.name}));
  for (int m = 1; m <= state_.numconnections; ++m) {
    const PlayerSlot& other = state_.slot(m);
    if (m != *n && other.connected && other.loggedIn)
      sendTo(*n, proto::existingplayers({m, other.name}));
  }
  if (login.version != options_.version) {
    sendTo(1, proto::havewrongversion(player.name));
    sendTo(*n, proto::wrongversion());
  }
  if (!state_.gameon) return;
  // Between a move and the next turn nobody is to move, or a player who joins then would be told
  // it is their turn and have the move they make refused.
  const int toMove = turnOpen(state_.currentplayer) ? state_.currentplayer : 0;
  sendTo(*n, proto::boardstat({*n, state_.playto, toMove, state_.numplayers, state_.board}));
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
  const PlayerSlot& removed = state_.slot(*target);
  if (!removed.connected) return;
  // The removed player hears first what everybody else hears after, so that its window can tell
  // being removed from the host closing.
  if (removed.loggedIn) sendTo(*target, proto::playerdisconnected({*target, removed.name}));
  dropConnection(*target, "removed by the hosting player");
}

void HostCore::relay(int from, std::string_view command, const proto::ChatRequest& line) {
  const auto n = sender(from, command, line.n);
  if (!n || !chatAllowed(*n)) return;
  const std::string said = proto::boundChatText(line.text);
  if (said.size() < line.text.size())
    logLine("cut: a line of slot " + std::to_string(*n) + " to " +
            std::to_string(limits::kMaxChatBytes) + " bytes");
  // Under the connection's name, which stays for the lines it left when it ended.
  const std::string& name = connection(*n).name;
  const bool chat = command == proto::cmd::chat;
  const std::string text = chat ? name + " chats: " + said : name + " " + said;
  logLine((chat ? "chat: " : "action: ") + text);
  sendAll(chat ? proto::chat({*n, text}) : proto::action({*n, text}));
}

void HostCore::relaySound(int from, const proto::SoundRequest& sound) {
  const auto n = sender(from, proto::cmd::playasound, sound.n);
  if (!n || !chatAllowed(*n)) return;
  const std::string_view name = cutAtCharacter(sound.sound, limits::kMaxSoundBytes);
  logLine("sound: " + quoted(connection(*n).name) + " " + std::string(name));
  sendAll(proto::playasound({*n, name}));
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
    if (*seat == state_.currentplayer) forgetThinking();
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
