// Start-up, the game connection, the dispatcher and the login and seat messages.
#include "client/client_core.h"

#include <utility>

#include "client/wire_text.h"
#include "protocol/catalogue.h"
#include "protocol/text.h"

namespace kivane::client {

namespace {

constexpr std::string_view kLoopback = "127.0.0.1";
constexpr std::string_view kHostClosed = "The host closed the game.";
constexpr std::string_view kRemoved = "You were removed from the game.";

std::string spyEntry(int number, std::string_view name) {
  return joined({std::to_string(number), ": ", name});
}

}  // namespace

// Dispatch order of the host's messages; every name is compared exactly.
const ClientCore::Route ClientCore::kRoutes[26] = {
    {proto::cmd::sendlogininfo, &ClientCore::sendloginfo},
    {proto::cmd::chat, &ClientCore::chatrecieved},
    {proto::cmd::action, &ClientCore::chatrecieved},
    {proto::cmd::playasound, &ClientCore::playasound},
    {proto::cmd::newplayerinfo, &ClientCore::newplayerinfo},
    {proto::cmd::havewrongversion, &ClientCore::havewrongversion},
    {proto::cmd::wrongversion, &ClientCore::wrongversion},
    {proto::cmd::existingplayers, &ClientCore::newplayerinfo},
    {proto::cmd::playerdisconnected, &ClientCore::playerdisconnected},
    {proto::cmd::full, &ClientCore::full},
    {proto::cmd::justwatching, &ClientCore::justwatching},
    {proto::cmd::startgame, &ClientCore::startthegame},
    {proto::cmd::nextplayer, &ClientCore::getnextplayer},
    {proto::cmd::winner, &ClientCore::winner},
    {proto::cmd::theboard, &ClientCore::theboard},
    {proto::cmd::mycards, &ClientCore::mycards},
    {proto::cmd::anerror, &ClientCore::anerror},
    {proto::cmd::playchip, &ClientCore::playchip},
    {proto::cmd::removeachip, &ClientCore::removeachip},
    {proto::cmd::playawild, &ClientCore::playawild},
    {proto::cmd::akivane, &ClientCore::akivane},
    {proto::cmd::boardstat, &ClientCore::boardstat},
    {proto::cmd::outcards, &ClientCore::outcards},
    {proto::cmd::hepassed, &ClientCore::hepassed},
    {proto::cmd::nocards, &ClientCore::nocards},
    {proto::cmd::draw, &ClientCore::draw},
};

ClientCore::ViewGuard::ViewGuard(ClientCore& core)
    : core_(core), outermost_(core.guardDepth_++ == 0) {
  if (outermost_) before_ = core.view_;
}

ClientCore::ViewGuard::~ViewGuard() {
  --core_.guardDepth_;
  if (!outermost_) return;
  // Whatever ended the selection or the turn, a click or a message of the host, ends the
  // highlight with it.
  core_.dropStaleHighlight();
  if (!(before_ == core_.view_)) core_.io_.viewChanged();
}

ClientCore::ClientCore(ClientIo& io, std::uint64_t seed) : io_(io), rng_(seed) {
  view_.seats[2].botName = "Vara";
  view_.seats[3].botName = "Vuzav";
  view_.seats[4].botName = "Zidaz";
  idleBoard();
}

// ---- start-up ----

void ClientCore::processparams(const std::vector<std::string>& args) {
  const ViewGuard guard(*this);
  view_.startButton = false;
  view_.startGameEnabled = false;
  loginName_.clear();
  if (args.empty()) {
    systemLine("Loading Solo Game..Please wait.");
    io_.showDownloadWindow();
    hostaddress_ = kLoopback;
    playername_ = "You";
    hostpress();
    return;
  }
  systemLine("Loading Multi-player Game.. Please Wait.");
  // The name goes out in the login: as UTF-8, and never with a terminator byte inside.
  playername_ = decodeWireText(args[0]);
  if (args.size() >= 2) hostaddress_ = args[1];
  if (args.size() >= 3) {
    if (args[2] == "true")
      joinpress();
    else
      hostpress();
    io_.openLobbyLink();
  }
}

void ClientCore::hostpress() {
  const ViewGuard guard(*this);
  io_.startHosting();
  loginName_ = playername_;
  ishost_ = true;
  io_.connectTo(kLoopback);
  view_.startButton = true;
  view_.startGameEnabled = true;
  view_.spyKickEnabled = true;
}

void ClientCore::joinpress() {
  const ViewGuard guard(*this);
  loginName_ = playername_;
  io_.connectTo(hostaddress_);
  view_.startButton = false;
  view_.startGameEnabled = false;
}

// ---- transport ----

void ClientCore::received(std::string_view bytes) {
  const bool framed = framer_.feed(bytes, [this](std::string&& line) {
    // A host that floods us faster than one line per tick is broken; lines past this are dropped.
    if (inbound_.size() >= limits::kMaxClientQueuedLines ||
        inboundBytes_ + line.size() > limits::kMaxClientQueuedBytes)
      return;
    inboundBytes_ += line.size();
    inbound_.push_back(std::move(line));
  });
  // A host that streams this much without a terminator is not speaking our protocol; what
  // follows is cut into lines again and whatever does not parse is dropped.
  if (!framed) framer_.clear();
}

bool ClientCore::tick() {
  if (inbound_.empty()) return false;
  const std::string line = std::move(inbound_.front());
  inbound_.pop_front();
  inboundBytes_ -= line.size();
  const ViewGuard guard(*this);
  dispatch(line);
  return true;
}

void ClientCore::dispatch(std::string_view line) {
  const proto::CommandLine parts = proto::splitCommand(line);
  if (parts.command.empty()) return;
  for (const Route& route : kRoutes) {
    if (route.command == parts.command) {
      (this->*route.handler)(parts.argument);
      return;
    }
  }
}

void ClientCore::connectionClosed() {
  const ViewGuard guard(*this);
  // What the host sent before it closed may say why: "Game is full", or that we were removed.
  while (!ended_ && tick()) {
  }
  if (ended_) return;
  if (!loggedin_) {
    connectFailed("the host closed the connection");
    return;
  }
  // Told before the window goes, so that the end does not look like a crash.
  ended_ = true;
  io_.messageBox(removed_ ? kRemoved : kHostClosed);
  io_.closeWindow();
}

void ClientCore::connectFailed(std::string_view why) {
  const ViewGuard guard(*this);
  if (loggedin_ || ended_) return;
  // Whatever a host that never let us in sent is no part of the next attempt.
  framer_.clear();
  inbound_.clear();
  inboundBytes_ = 0;
  // The chat shows the words up to a line's first colon as a sender's name, and the address may
  // hold colons of its own: the line's only colon comes before it.
  if (ishost_) {
    systemLine(joined({"Cannot connect to the game hosted here (", why, ")."}));
    // The hosting window has its own host; it has nowhere else to go.
    return;
  }
  systemLine(joined({"Cannot join the game:", hostaddress_, " (", why, ")."}));
  std::string reason(why);
  if (!reason.empty() && reason.front() >= 'a' && reason.front() <= 'z')
    reason.front() = static_cast<char>(reason.front() - 'a' + 'A');
  io_.joinFailed(joined({"Cannot join the game at ", hostaddress_, ".\n\n", reason, "."}));
}

void ClientCore::retryJoin() {
  if (loggedin_ || ishost_) return;
  systemLine("Loading Multi-player Game.. Please Wait.");
  joinpress();
}

void ClientCore::playSolo() {
  if (loggedin_ || ishost_) return;
  processparams({});
}

// ---- login and the player list ----

void ClientCore::sendloginfo(std::string_view data) {
  const auto n = proto::readSendlogininfo(data);
  if (!n) return;
  mynumber_ = *n;
  loggedin_ = true;
  io_.send(proto::logininfo({mynumber_, kVersion, loginName_}));
  // The first player of a host without a window of its own leads its games.
  if (leadsGame() && !ishost_) {
    view_.startGameEnabled = true;
    view_.startButton = !view_.gameOn;
  }
}

void ClientCore::chatrecieved(std::string_view data) {
  const auto chat = proto::readChat(data);
  if (chat) io_.chatReceived(chat->n, decodeWireText(chat->text));
}

void ClientCore::playasound(std::string_view data) {
  const auto sound = proto::readPlayasound(data);
  if (sound) io_.soundRequested(sound->n, decodeWireText(sound->text));
}

void ClientCore::newplayerinfo(std::string_view data) {
  const auto player = proto::readPlayerName(data);
  if (!player) return;
  const int n = player->n;
  const std::string name = decodeWireName(player->name);
  if (isMe(n)) {
    systemLine("You are Connected.");
    io_.loadSettings();
  } else {
    systemLine(joined({name, " is Connected."}));
  }
  if (n <= kSeats) {
    SeatView& seat = view_.seats[n];
    seat.name = name;
    seat.nameVisible = true;
    seat.scoreVisible = true;
  } else {
    io_.spyListAdd(spyEntry(n, name));
    systemLine(isMe(n) ? std::string("You are spying.") : joined({name, " is spying."}));
  }
  io_.playSound("entered");
}

void ClientCore::havewrongversion(std::string_view data) {
  systemLine(joined({decodeWireName(proto::readHavewrongversion(data)),
                     " has a different version of the game then you."}));
}

void ClientCore::wrongversion(std::string_view) {
  systemLine("You have a differnt version of the game then the host.");
}

void ClientCore::playerdisconnected(std::string_view data) {
  const auto player = proto::readPlayerName(data);
  if (!player) return;
  const int n = player->n;
  // The host tells a player it removes before it closes the connection.
  if (isMe(n)) {
    removed_ = true;
    return;
  }
  if (n <= kSeats) {
    SeatView& seat = view_.seats[n];
    // A seat that a bot was holding had nobody to say goodbye for.
    if (seat.name != kWaiting && seat.name != seat.botName)
      systemLine(joined({seat.name, " disconnected."}));
    seat.name = kWaiting;
    seat.eyes = false;
    // The host hands the seat to the computer until somebody comes back into it.
    if (view_.gameOn && n <= view_.numplayers) computerTakesEmpty(n);
    return;
  }
  const std::string name = decodeWireName(player->name);
  if (io_.spyListRemove(spyEntry(n, name))) systemLine(joined({name, " has left."}));
}

void ClientCore::full(std::string_view) {
  ended_ = true;
  io_.messageBox("Game is full");
  io_.closeWindow();
}

void ClientCore::justwatching(std::string_view data) {
  const auto watch = proto::readJustwatching(data);
  if (!watch) return;
  SeatView& shown = view_.seats[watch->seat];
  const bool watching = watch->mode == proto::kWatch;
  if (isMe(watch->seat)) {
    view_.justWatchChecked = watching;
    // A turn that was ours is now the computer's to play.
    if (watching && isMe(view_.whoseturn)) {
      hideMoveMarkers();
      view_.selectedslot = 0;
      resetHand();
      view_.status = kComputerPlaysYourTurn;
    }
  }
  systemLine(joined({shown.name, watching ? " is just watching" : " is now playing again"}));
  shown.eyes = watching;
}

}  // namespace kivane::client
