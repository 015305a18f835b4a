// What the scripted players do, at random from the seed: join, talk, watch, pause, leave, and
// leave to come back into the same seat, one connection on its way in or out at a time.

#include "app/soak/soak.h"
#include "protocol/limits.h"
#include "protocol/text.h"

namespace kivane::soak {

namespace {

using std::chrono::milliseconds;

// A connection is greeted with its number, or its end is noticed by the host, within this.
constexpr std::chrono::seconds kConnectLimit{10};
// The pause a client keeps between two lines of chat, so that it stays within what the host
// lets a player say and every line it sends must come back.
constexpr milliseconds kLineGap{700};
static_assert(kLineGap * limits::kChatLinesPerSecond > std::chrono::seconds(1));

}  // namespace

bool Soak::busy() const {
  for (const Player& p : players_)
    if (p.state == Player::State::Joining || p.state == Player::State::Leaving) return true;
  return false;
}

int Soak::nextSlot() const {
  // The host hands a newcomer the lowest free slot.
  const int n = host().numconnections;
  for (int slot = 1; slot <= n; ++slot)
    if (!host().slot(slot).connected) return slot;
  return n < kMaxClients ? n + 1 : kTurnedAwaySlot;
}

bool Soak::canComeBack(const Player& p) const {
  // Only a player whose seat is the lowest that would be free can be promised it back.
  const int seat = p.client->number();
  if (seat == 0 || busy()) return false;
  for (int slot = 1; slot < seat; ++slot)
    if (!host().slot(slot).connected) return false;
  return true;
}

void Soak::act(Player& p, Clock::time_point now) {
  SoakClient& c = *p.client;
  switch (p.state) {
    case Player::State::Away:
      if (now >= p.nextAt && !busy()) join(p, now);
      break;
    case Player::State::Joining:
      if (now - p.since > kConnectLimit)
        fail(joined({c.name(), " was not given a player number within 10 s of connecting"}));
      break;
    case Player::State::Leaving:
      if (!c.unconnected() || host().slot(p.seat).connected) {
        if (now - p.since > kConnectLimit)
          fail(joined({"the host did not notice within 10 s that ", c.name(), " left slot ",
                       std::to_string(p.seat)}));
        break;
      }
      leaveDone(p, now);
      break;
    case Player::State::Online:
      if (!c.reading()) {
        if (now < p.pauseUntil || busy()) break;
        // Three times in four the player comes back to the table; otherwise it gives up.
        if (rng_.random(4) == 0) {
          leave(p, now, false);
        } else {
          c.setReading(true);
          p.lastCheck = now;
        }
        break;
      }
      if (now >= p.nextAt) {
        actOnline(p, now);
        p.nextAt = now + milliseconds(200 + rng_.random(1800));
      }
      break;
  }
}

void Soak::actOnline(Player& p, Clock::time_point now) {
  SoakClient& c = *p.client;
  const int roll = rng_.random(100);
  const bool mayTalk = now - p.lastLine >= kLineGap;
  if (roll < 46) {
    if (!mayTalk) return;
    p.lastLine = now;
    ++linesSent_;
    c.say(roll < 28   ? SoakClient::Line::Chat
          : roll < 36 ? SoakClient::Line::Action
                      : SoakClient::Line::Sound);
  } else if (roll < 54) {
    if (c.number() <= kSeats) c.toggleWatching();
  } else if (roll < 60) {
    if (!busy()) leave(p, now, false);
  } else if (roll < 68) {
    if (canComeBack(p)) leave(p, now, true);
  } else if (roll < 76) {
    // A player in the game stops only briefly, or the game would wait for it past the limit.
    const bool inGame = host().gameon && c.number() <= host().numplayers;
    p.pauseUntil = now + milliseconds(inGame ? 300 + rng_.random(1700) : 1000 + rng_.random(9000));
    ++pauses_;
    c.setReading(false);
  }
}

bool Soak::turnCame(SoakClient& client) {
  Player& p = player(client);
  // Now and then a player leaves just as its turn comes, and comes back into the same seat.
  if (rng_.random(8) != 0 || !canComeBack(p)) return false;
  p.midTurn = true;
  leave(p, Clock::now(), true);
  return true;
}

void Soak::join(Player& p, Clock::time_point now) {
  p.state = Player::State::Joining;
  p.since = now;
  p.client->join();
}

void Soak::leave(Player& p, Clock::time_point now, bool rejoin) {
  p.seat = p.client->number();
  p.rejoining = rejoin;
  p.verifying = false;
  p.state = Player::State::Leaving;
  p.since = now;
  ++leaves_;
  // Half leave as a closed window does, the rest as a pulled cable.
  p.client->leave(rng_.random(2) == 0);
}

void Soak::leaveDone(Player& p, Clock::time_point now) {
  if (!p.rejoining) {
    p.state = Player::State::Away;
    p.nextAt = now + milliseconds(500 + rng_.random(6000));
    return;
  }
  // Something else freed a lower slot after all: the seat cannot be promised.
  if (nextSlot() != p.seat) {
    p.rejoining = p.midTurn = false;
  }
  join(p, now);
}

}  // namespace kivane::soak
