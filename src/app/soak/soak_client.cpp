#include "app/soak/soak_client.h"

#include <QHostAddress>
#include <array>
#include <vector>

#include "app/soak/mirror.h"
#include "client/chat_text.h"
#include "host/bot.h"
#include "protocol/catalogue.h"
#include "protocol/text.h"

namespace kivane::soak {

namespace {

// A paused client takes no more than this from the network, so that it pushes back at the host.
constexpr qint64 kReadBufferBytes = 64 * 1024;
// The longest a client thinks before it moves; any longer and the soak's turn limit is near.
constexpr int kMaxThinkMs = 400;

// Words of the chat lines: a "+" that must survive the relay, and letters of more than one byte.
constexpr std::array<std::string_view, 8> kWords = {"hello",
                                                    "a+b=c",
                                                    "gr\xC3\xBC\xC3\x9F"
                                                    "e",
                                                    "\xE6\x97\xA5\xE6\x9C\xAC",
                                                    "nice move",
                                                    "well played",
                                                    "caf\xC3\xA9",
                                                    "one more?"};

}  // namespace

SoakClient::SoakClient(SoakClientOwner& owner, int index, std::uint64_t seed, quint16 port)
    : owner_(owner),
      index_(index),
      // Every other name has a letter of two bytes, which the host relays as it came.
      name_((index % 2 ? std::string("S\xC3\xB8k ") : std::string("Soak ")) +
            std::to_string(index)),
      port_(port),
      rng_(seed) {
  socket_.setReadBufferSize(kReadBufferBytes);
  think_.setSingleShot(true);
  QObject::connect(&think_, &QTimer::timeout, [this] { move(); });
  QObject::connect(&socket_, &QTcpSocket::readyRead, [this] {
    if (reading_) readAvailable();
  });
  QObject::connect(&socket_, &QTcpSocket::disconnected, [this] { socketClosed(); });
  QObject::connect(&socket_, &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError) {
    if (socket_.state() == QAbstractSocket::UnconnectedState) socketClosed();
  });
}

SoakClient::~SoakClient() {
  closedReported_ = true;  // the owner is going away too
  socket_.abort();
}

void SoakClient::join() {
  socket_.abort();
  core_.emplace(static_cast<client::ClientIo&>(*this), rng_.next());
  framer_.clear();
  received_ = 0;
  reading_ = true;
  leaving_ = false;
  closedReported_ = false;
  welcomed_ = hasBoard_ = sawBoardstat_ = false;
  turnToken_ = 0;
  movedToken_ = -1;
  unrelayed_.clear();
  core_->processparams({name_, "127.0.0.1", "true"});
}

void SoakClient::connectTo(std::string_view) {
  socket_.connectToHost(QHostAddress::LocalHost, port_);
}

void SoakClient::leave(bool graceful) {
  leaving_ = true;
  think_.stop();
  if (graceful)
    socket_.disconnectFromHost();
  else
    socket_.abort();
  if (socket_.state() == QAbstractSocket::UnconnectedState) socketClosed();
}

void SoakClient::socketClosed() {
  if (closedReported_) return;
  closedReported_ = true;
  think_.stop();
  unrelayed_.clear();
  owner_.closed(*this, leaving_);
}

void SoakClient::setReading(bool reading) {
  reading_ = reading;
  // What arrived while paused has signalled already; it is read now or never.
  if (reading_) readAvailable();
}

void SoakClient::send(std::string_view bytes) {
  socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void SoakClient::readAvailable() {
  if (!core_) return;
  const QByteArray bytes = socket_.readAll();
  if (!bytes.isEmpty()) {
    received_ += static_cast<std::uint64_t>(bytes.size());
    // One message at a time through the client, so that what is noted of each message is noted
    // with the client's state just after it handled that message.
    framer_.feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                 [this](std::string&& line) { handleLine(line); });
    owner_.handled(*this);
  }
  // Also after a pause that hid the turn: the turn may have come before it.
  considerMove();
}

void SoakClient::handleLine(std::string_view line) {
  if (!core_) return;
  std::string message(line);
  message += proto::kTerminator;
  core_->received(message);
  while (core_->tick()) {
  }
  const auto [command, argument] = proto::splitCommand(line);
  const int me = core_->mynumber();
  if (command == proto::cmd::sendlogininfo) {
    if (core_->loggedin()) owner_.numbered(*this);
  } else if (command == proto::cmd::newplayerinfo) {
    const auto player = proto::readPlayerName(argument);
    if (player && player->n == me) welcomed_ = true;
  } else if (command == proto::cmd::theboard) {
    hasBoard_ = true;
  } else if (command == proto::cmd::boardstat) {
    const auto stat = proto::readBoardstat(argument);
    if (stat && stat->n == me) {
      hasBoard_ = sawBoardstat_ = true;
      ++turnToken_;
    }
  } else if (command == proto::cmd::nextplayer || command == proto::cmd::justwatching) {
    ++turnToken_;
  } else if (command == proto::cmd::anerror) {
    const auto refusal = proto::readAnerror(argument);
    if (refusal && refusal->seat == me)
      owner_.fault(*this, joined({"the host refused a move chosen from the client's own mirror "
                                  "(error ",
                                  std::to_string(refusal->error), ")"}));
  }
}

void SoakClient::say(Line kind) {
  const int me = number();
  if (me == 0 || !connected()) return;
  const std::string token =
      joined({"#", std::to_string(index_), ".", std::to_string(++sentLines_)});
  const std::string_view word =
      kWords[static_cast<std::size_t>(rng_.random(static_cast<int>(kWords.size())))];
  const std::string colour =
      client::colourText(rng_.random(2) ? client::kBlackColour : client::kRedColour);
  std::string request;
  std::string expected = token;
  switch (kind) {
    case Line::Chat:
      request = client::typedLineRequest(me, joined({token, " ", word}), colour);
      break;
    case Line::Action:
      request = client::typedLineRequest(me, joined({"/me ", token, " waves: ", word}), colour);
      break;
    case Line::Sound: {
      const int tag = 1 + rng_.random(client::kChatterSounds);
      request = client::chatterSoundRequest(me, tag);
      expected = joined({"wave", std::to_string(tag)});
      break;
    }
  }
  send(request);
  unrelayed_.push_back({kind, expected, Clock::now()});
}

void SoakClient::toggleWatching() {
  if (core_) core_->justWatchClick();
}

void SoakClient::chatReceived(int sender, std::string_view text) {
  owner_.relayed(*this, sender, text);
  if (sender == number()) ownLineRelayed(Line::Chat, text);
}

void SoakClient::soundRequested(int sender, std::string_view sound) {
  if (sender == number()) ownLineRelayed(Line::Sound, sound);
}

void SoakClient::ownLineRelayed(Line kind, std::string_view text) {
  const bool sound = kind == Line::Sound;
  if (unrelayed_.empty()) {
    owner_.fault(*this,
                 joined({"the host relayed a line as this client's that it never sent: ", text}));
    return;
  }
  const Sent& next = unrelayed_.front();
  const bool matches = sound ? next.kind == Line::Sound && text == next.token
                             : next.kind != Line::Sound && text.find(next.token) != text.npos;
  if (!matches) {
    owner_.fault(*this, joined({"the host relayed \"", text, "\" where this client's line ",
                                next.token, " was due: a line was lost or reordered"}));
    return;
  }
  unrelayed_.pop_front();
  ++linesRelayed_;
}

std::optional<Clock::time_point> SoakClient::oldestUnrelayed() const {
  if (unrelayed_.empty()) return std::nullopt;
  return unrelayed_.front().at;
}

void SoakClient::messageBox(std::string_view text) {
  // The soak only clicks what its mirror says is allowed; a refusal by the client's own rules
  // means the mirror and those rules disagree.
  if (choosing_)
    owner_.fault(*this, joined({"the client refused its own move: ", text}));
  else
    owner_.fault(*this, joined({"the client showed a box: ", text}));
}

bool SoakClient::myOpenTurn() const {
  if (!core_ || !reading_ || !hasBoard_ || leaving_) return false;
  const client::ClientView& view = core_->view();
  const int me = number();
  return me >= 1 && me <= view.numplayers && view.whoseturn == me && !view.justWatchChecked &&
         movedToken_ != turnToken_;
}

void SoakClient::considerMove() {
  if (!myOpenTurn() || think_.isActive()) return;
  if (owner_.turnCame(*this)) return;
  think_.start(rng_.random(kMaxThinkMs + 1));
}

void SoakClient::move() {
  if (!myOpenTurn()) return;
  movedToken_ = turnToken_;
  const int me = number();
  const BotMove chosen = computerplay(stateSeenBy(core_->view(), me), me, rng_);
  choosing_ = true;
  switch (chosen.kind) {
    case BotMove::Place:
    case BotMove::Remove:
      if (core_->view().selectedslot != chosen.slot) core_->cardRelease(chosen.slot, false);
      core_->boardRelease(chosen.x, chosen.y, false);
      break;
    case BotMove::Exchange:  // the deck reads as dealt out, so the rules never choose this
    case BotMove::Pass:
      if (!exchangeDeadCard()) core_->passClick();
      break;
  }
  choosing_ = false;
  ++moves_;
}

bool SoakClient::exchangeDeadCard() {
  for (int slot = 1; slot <= kHandSlots; ++slot) {
    const int card = core_->view().hand[slot].card;
    if (card == kNoCard || card >= kBomb1) continue;
    core_->cardRelease(slot, false);
    if (core_->view().exchangeButton) {
      core_->exchangeClick();
      return true;
    }
    core_->cardRelease(slot, false);  // a second click puts the card back
  }
  return false;
}

}  // namespace kivane::soak
