#include <algorithm>
#include <string>
#include <utility>

#include "host/bot.h"
#include "host/host.h"
#include "host/lines.h"
#include "host/move_rules.h"
#include "host/strong_bot.h"
#include "protocol/catalogue.h"

// Round and turn flow: starting games and rounds, giving the turn, refilling hands, passing,
// exchanging dead cards, draws and the winner, and the one step countdown that paces them.
namespace kivane {

namespace {

const char* boardName(int boardtype) {
  return boardtype == kRandomBoard ? "random" : "fixed";
}

}  // namespace

bool HostCore::mayMove(int seat) const {
  return state_.gameon && seat >= 1 && seat <= kSeats && turnOpen(seat);
}

void HostCore::startgame(int from, const proto::StartRequest& start) {
  if (from != 1) {
    ignored(from, proto::cmd::startgame, "only the hosting player starts a game");
    return;
  }
  // Every field is checked before anything changes, so a bad request never leaves a game
  // announced without a round.
  const auto& [starter, playto, gametype, boardtype] = start;
  if (!gametype || *gametype < static_cast<int>(GameType::TwoPlayers) ||
      *gametype > static_cast<int>(GameType::Partners)) {
    ignored(from, proto::cmd::startgame, "no valid game type");
    return;
  }
  if (!boardtype || (*boardtype != kFixedBoard && *boardtype != kRandomBoard)) {
    ignored(from, proto::cmd::startgame, "no valid board type");
    return;
  }

  HostState& s = state_;
  s.gameon = true;
  s.numplayers = playersOf(static_cast<GameType>(*gametype));
  s.boardtype = *boardtype;
  s.playto = playto && *playto >= 1 ? *playto : kDefaultPlayto;
  for (int seat = 1; seat <= kSeats; ++seat) {
    PlayerSlot& player = s.slot(seat);
    player.playing = seat <= s.numplayers;
    player.score = 0;
    player.watching = false;
    // No card of an earlier game survives: not slot 7 before a partners game, where the deal
    // fills slots 1 to 6 only, nor the hand of a seat that sits this game out.
    player.hand = Hand{};
  }
  // A step of an earlier game still pending must not run into this one, nor a move thought of
  // for it.
  io_.stopTimer(HostTimer::Step);
  forgetThinking();
  s.pending = Step::None;
  s.turnTaken = false;

  ++s.counters.games;
  logLine("game start: " + quoted(starter) + " plays to " + std::to_string(s.playto) + ", " +
          std::to_string(s.numplayers) + " players" +
          (isPartnersGame(s.numplayers) ? " (partners)" : "") + ", " + boardName(s.boardtype) +
          " board");
  sendAll(proto::startgame({std::string(starter), s.playto, s.numplayers}));
  startround();
}

void HostCore::startround() {
  if (checkforwin()) return;
  HostState& s = state_;
  for (int seat = 1; seat <= kSeats; ++seat) s.slot(seat).passed = false;

  ++s.counters.rounds;
  s.board = createboard(s.boardtype, rng_);
  sendAll(proto::theboard(s.board));

  s.deck.shufflecards(rng_);
  s.discarded = 0;
  const int handSize = handSizeFor(s.numplayers);
  for (int k = 1; k <= handSize; ++k)
    for (int seat = 1; seat <= kSeats; ++seat)
      if (s.slot(seat).playing) s.slot(seat).hand[k] = static_cast<std::uint8_t>(s.deck.getcard());
  for (int seat = 1; seat <= kSeats; ++seat) {
    const PlayerSlot& player = s.slot(seat);
    if (!player.playing || !player.connected) continue;
    std::array<proto::SlotCard, kHandSlots> cards{};
    for (int k = 1; k <= handSize; ++k)
      cards[static_cast<std::size_t>(k - 1)] = {k, player.hand[k]};
    sendTo(seat, proto::mycards(seat, std::span(cards.data(), static_cast<std::size_t>(handSize))));
  }
  logLine(std::string("round: new ") + boardName(s.boardtype) + " board, " +
          std::to_string(s.deck.dealt()) + " cards dealt, " + std::to_string(s.deck.remaining()) +
          " left in the deck");
  findplayer();
}

void HostCore::findplayer() {
  HostState& s = state_;
  if (!checkformoves()) {
    declareDraw(s.currentplayer, "no move is left on the board");
    return;
  }

  // Bounded: a game always has a seat that plays, but a loop must not rely on it.
  int seat = s.currentplayer != 0 ? s.currentplayer : s.dealto;
  for (int tries = 0; tries < s.maxseats; ++tries) {
    seat = seat >= s.maxseats ? 1 : seat + 1;
    if (s.slot(seat).playing) break;
  }
  if (seat < 1 || seat > kSeats || !s.slot(seat).playing) return;
  s.currentplayer = seat;
  PlayerSlot& player = s.slot(seat);
  player.passed = false;

  if (!player.hand.empty()) {
    s.turnTaken = false;
    const bool computer = computerSeat(seat);
    logLine("turn: seat " + std::to_string(seat) + (computer ? " (computer)" : ""));
    sendAll(proto::nextplayer(seat));
    if (computer) {
      io_.startTimer(HostTimer::Computer, options_.botSpeedMs);
      // The strong level thinks while the computer's delay runs, so that its move is not later
      // than the delay plus kThinkPastDelayMs.
      forgetThinking();
      if (botLevel(seat) == BotLevel::Strong) startThinking(seat);
    }
    return;
  }

  // A seat without cards is skipped; its turn is over before it began.
  s.turnTaken = true;
  player.passed = true;
  logLine("no cards: seat " + std::to_string(seat));
  sendAll(proto::nocards(seat));
  if (everyonePassed()) {
    declareDraw(seat, "every seat has passed or is out of cards");
    return;
  }
  scheduleRefill(seat);
}

bool HostCore::everyonePassed() const {
  for (int seat = 1; seat <= kSeats; ++seat) {
    const PlayerSlot& player = state_.slot(seat);
    if (player.playing && !player.passed) return false;
  }
  return true;
}

bool HostCore::checkformoves() const {
  const Board& board = state_.board;
  std::array<bool, kCorner + 1> onTheBoard{};
  for (const Square& square : board.squares) {
    if (square.card != kCorner && square.chip == 0) return true;
    if (square.card <= kCorner) onTheBoard[square.card] = true;
  }
  // The board is full, but a jack, or a card that labels a square (to be exchanged or passed
  // with), still keeps the round going until everyone has passed.
  for (int seat = 1; seat <= kSeats; ++seat)
    for (std::uint8_t card : state_.slot(seat).hand.cards)
      if (card != kNoCard && (isJack(card) || (card <= kCorner && onTheBoard[card]))) return true;
  return false;
}

void HostCore::givepiece() {
  HostState& s = state_;
  const int seat = s.dealto;
  if (seat < 1 || seat > kSeats) return;
  PlayerSlot& player = s.slot(seat);
  std::array<proto::SlotCard, kHandSlots> dealt{};
  std::size_t count = 0;
  bool hadEmpty = false;
  const int handSize = handSizeFor(s.numplayers);
  for (int k = 1; k <= handSize; ++k) {
    if (player.hand[k] != kNoCard) continue;
    hadEmpty = true;
    const int card = s.deck.getcard();
    player.hand[k] = static_cast<std::uint8_t>(card);
    if (card != kNoCard) dealt[count++] = {k, card};
  }
  if (count > 0) {
    logLine("refill: seat " + std::to_string(seat) + " draws " + std::to_string(count) +
            (count == 1 ? " card, " : " cards, ") + std::to_string(s.deck.remaining()) + " left");
    sendTo(seat, proto::mycards(seat, std::span(dealt.data(), count)));
  } else if (hadEmpty) {
    logLine("refill: seat " + std::to_string(seat) + " draws nothing, the deck is empty");
    sendTo(seat, proto::outcards(seat));
  }
  schedule(Step::NextTurn, 1);
}

bool HostCore::checkforwin() {
  HostState& s = state_;
  int winner = 0;
  for (int seat = 1; seat <= kSeats; ++seat)
    if (s.slot(seat).score >= s.playto) winner = seat;
  if (winner == 0) return false;
  const int partner = isPartnersGame(s.numplayers) ? partnerOf(winner) : 0;
  const int first = partner != 0 ? std::min(winner, partner) : winner;
  const int second = partner != 0 ? std::max(winner, partner) : 0;
  logLine("winner: seat " + std::to_string(first) +
          (second != 0 ? " and seat " + std::to_string(second) : std::string()) + " with " +
          std::to_string(s.slot(winner).score) +
          (s.slot(winner).score == 1 ? " point" : " points"));
  sendAll(proto::winner({first, second}));
  s.gameon = false;
  forgetThinking();
  io_.gameOver(first, second);
  return true;
}

void HostCore::pass(int from, const proto::PassRequest& pass) {
  const auto n = mover(from, proto::cmd::pass, pass.n);
  if (!n) return;
  HostState& s = state_;
  s.turnTaken = true;
  s.slot(*n).passed = true;
  ++s.counters.moves;
  logLine("pass: seat " + std::to_string(*n));
  sendAll(proto::hepassed(*n));
  if (!everyonePassed()) {
    scheduleRefill(*n);
    return;
  }
  declareDraw(*n, "every seat has passed or is out of cards");
}

void HostCore::declareDraw(int seat, std::string_view why) {
  ++state_.counters.draws;
  logLine("draw: " + std::string(why) + "\n" + boardPicture(state_.board));
  sendAll(proto::draw(seat));
  schedule(Step::NextRound, kNextRoundTicks);
}

void HostCore::exchangecard(int from, const proto::ExchangeRequest& exchange) {
  const auto n = mover(from, proto::cmd::exchangecard, exchange.n);
  if (!n) return;
  const auto k = handSlot(from, proto::cmd::exchangecard, exchange.slot);
  if (!k) return;
  HostState& s = state_;
  PlayerSlot& player = s.slot(*n);
  const int card = player.hand[*k];
  if (!isDeadCard(s.board, card)) {
    logLine("error 5: seat " + std::to_string(*n) + " exchanges slot " + std::to_string(*k) +
            " (card " + std::to_string(card) + "), which still has a free square");
    sendTo(*n, proto::anerror({*n, static_cast<int>(MoveError::NotDead)}));
    return;
  }
  const int fresh = s.deck.getcard();
  player.hand[*k] = static_cast<std::uint8_t>(fresh);
  ++s.discarded;
  logLine("exchange: seat " + std::to_string(*n) + " slot " + std::to_string(*k) + ", card " +
          std::to_string(card) + " for " + std::to_string(fresh));
  const proto::SlotCard changed{*k, fresh};
  sendTo(*n, proto::mycards(*n, std::span(&changed, 1)));
  s.turnTaken = true;
  ++s.counters.moves;
  s.currentplayer = 0;  // no request is accepted until the next turn is given
  checkInvariants();
  scheduleRefill(*n);
}

void HostCore::schedule(Step step, int ticks) {
  io_.stopTimer(HostTimer::Step);
  state_.pending = step;
  state_.waitticks = ticks;
  io_.startTimer(HostTimer::Step, kStepTickMs);
}

void HostCore::scheduleRefill(int seat) {
  state_.dealto = seat;
  schedule(Step::Refill, 1);
}

void HostCore::timer1Timer() {
  HostState& s = state_;
  if (s.pending == Step::None) {
    io_.stopTimer(HostTimer::Step);
    return;
  }
  if (--s.waitticks > 0) return;
  io_.stopTimer(HostTimer::Step);
  switch (std::exchange(s.pending, Step::None)) {
    case Step::Refill:
      givepiece();
      break;
    case Step::NextTurn:
      findplayer();
      break;
    case Step::NextRound:
      startround();
      break;
    case Step::None:
      break;
  }
}

bool HostCore::computerSeat(int seat) const {
  const PlayerSlot& player = state_.slot(seat);
  return !player.connected || !player.loggedIn || player.watching;
}

void HostCore::computertimerTimer() {
  io_.stopTimer(HostTimer::Computer);
  const int seat = state_.currentplayer;
  if (!state_.gameon || seat < 1 || seat > kSeats || !turnOpen(seat)) return;
  if (!computerSeat(seat)) return;  // a human took the seat back

  if (botLevel(seat) == BotLevel::Strong) {
    if (thought_ && thought_->seat == seat) {
      const BotMove move = *std::exchange(thought_, std::nullopt);
      playComputerMove(seat, move);
      return;
    }
    // Still thinking, or the seat came to the computer after its turn began (the level was
    // changed, or the hosting player left): the move is played as soon as it is thought of.
    computerDue_ = true;
    if (thinkTicket_ == 0) startThinking(seat);
    return;
  }
  playComputerMove(seat, computerplay(state_, seat, rng_));
}

void HostCore::startThinking(int seat) {
  thought_.reset();
  thinkTicket_ = ++thinkTickets_;
  const ThinkRequest request{seatViewOf(state_, seat),
                             thinkBudgetMs(options_.thinkMs, options_.botSpeedMs),
                             options_.thinkIterations, rng_.next(), thinkTicket_};
  if (const auto move = io_.think(request)) computerMoved(request.ticket, *move);
}

void HostCore::forgetThinking() {
  io_.stopThinking();
  thinkTicket_ = 0;
  thought_.reset();
  computerDue_ = false;
}

void HostCore::computerMoved(long ticket, const BotMove& move) {
  if (ticket != thinkTicket_ || ticket == 0) return;
  thinkTicket_ = 0;
  if (!computerDue_) {
    thought_ = move;  // played when the computer's delay is over
    return;
  }
  computerDue_ = false;
  const int seat = move.seat;
  if (state_.gameon && seat == state_.currentplayer && turnOpen(seat) && computerSeat(seat))
    playComputerMove(seat, move);
  closeOverflowing();  // as after any other event
}

void HostCore::playComputerMove(int seat, const BotMove& move) {
  // The computer's move goes through the same door as a client's request.
  switch (move.kind) {
    case BotMove::Place:
      place(seat, move.request(), Placement::Plain);
      break;
    case BotMove::Remove:
      removechip(seat, move.request());
      break;
    case BotMove::Exchange:
      exchangecard(seat, {move.seat, move.slot});
      break;
    case BotMove::Pass:
      pass(seat, {move.seat});
      break;
  }
  if (!turnOpen(seat)) return;
  // A refused move would leave the seat waiting for ever; passing keeps the game going.
  ++state_.counters.botRefused;
  logLine("refused: the computer's move for seat " + std::to_string(seat) + " (" + describe(move) +
          "); it passes");
  pass(seat, {seat});
}

void HostCore::startGameAsHost(int playto, int gametype, int boardtype, std::string_view starter) {
  startgame(1, {starter, playto, gametype, boardtype});
}

}  // namespace kivane
