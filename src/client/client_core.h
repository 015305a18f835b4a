#pragma once
// The game client's rules without a window: connecting and logging in, the mirror of the game
// that the host's messages fill, and what the user's clicks do. The window draws `view()` and
// forwards bytes, ticks and clicks; everything else goes out through ClientIo.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "client/client_io.h"
#include "client/client_keys.h"
#include "client/client_view.h"
#include "protocol/rng.h"
#include "protocol/wire.h"

namespace kivane::client {

// Which items of the seat menu (right click on a name label) are enabled.
struct SeatMenu {
  bool removeFromGame = false;
  bool setToJustWatch = false;
  bool unsetJustWatch = false;
  friend bool operator==(const SeatMenu&, const SeatMenu&) = default;
};

// The client of one main window: connection state, inbound queue, the game mirror and input.
class ClientCore {
 public:
  ClientCore(ClientIo& io, std::uint64_t seed);
  ClientCore(const ClientCore&) = delete;
  ClientCore& operator=(const ClientCore&) = delete;

  const ClientView& view() const { return view_; }

  // ---- start-up and connection ----
  // The launch parameters: none for a solo game; name, host address, "true" to join.
  void processparams(const std::vector<std::string>& args);
  void hostpress();
  void joinpress();

  // Bytes read from the game connection; complete messages join the inbound queue.
  void received(std::string_view bytes);
  // One tick of the dispatch timer: handles at most one queued message. False when the queue
  // was empty.
  bool tick();
  // The game connection has ended ("Socket Closed"). What the host sent before is handled
  // first; then the player is told why the game ends, and the window closes. A connection that
  // ends before the login is a failed join.
  void connectionClosed();
  // The game connection could not be made; `why` says so in plain words ("the connection was
  // refused"). The chat says where and why, and the player is offered to try again or play solo.
  void connectFailed(std::string_view why);
  // The answers to a failed join: the same address again, or a solo game hosted here.
  void retryJoin();
  void playSolo();
  std::size_t queuedLines() const { return inbound_.size(); }
  std::size_t queuedBytes() const { return inboundBytes_; }

  const std::string& playername() const { return playername_; }
  const std::string& hostaddress() const { return hostaddress_; }
  // The name the login sends (the login adds the terminators).
  const std::string& loginName() const { return loginName_; }
  int mynumber() const { return mynumber_; }
  bool loggedin() const { return loggedin_; }
  bool ishost() const { return ishost_; }
  // Whether this client may start games and remove players: the hosting process's own client, or
  // whoever holds connection 1 of a host in another process, which the host obeys alike.
  bool leadsGame() const { return ishost_ || (loggedin_ && mynumber_ == 1); }
  // The other players of the game that is running or ended last (before any game, everyone
  // seated), without this client's seat and seats nobody holds: whom the tally may count.
  std::vector<std::string> otherPlayers() const;

  // ---- input ----
  // A mouse button released over square (x, y) of the board, or over a matching square marker
  // (then with the marker's square and `fromPaintBox` false). A release dragged off the board
  // names a square outside 0..9.
  void boardRelease(int x, int y, bool fromPaintBox);
  // A mouse button released over `image_flash1` (1) or `image_flash2` (2).
  void flashRelease(int marker);
  void cardRelease(int slot, bool rightButton);
  // The pointer over square (x, y) of the board.
  void hover(int x, int y);
  void hoverLeave();
  void exchangeClick();
  void passClick();
  // Opens the game start dialog; a game that is running is ended only if the player says so.
  void startClick();
  // Whether the window may close now: the window that hosts a running game ends it for every
  // player by closing, so the player is asked first.
  bool mayExit();
  // The game start dialog's choice: game type 1 two players, 2 three, 3 partners; board type 0
  // fixed, 1 random. Only the hosting player starts games.
  void startgame(int playto, int gametype, int boardtype);
  // Toggles "Auto Sort" and asks for the settings to be saved.
  void autoSortClick();
  void justWatchClick();
  // Right click on the name label of `seat`: remembers the seat for the menu's items.
  SeatMenu seatMenuFor(int seat);
  void setToJustWatch();
  void unsetJustWatch();
  void removeFromGame();
  // Asks the host to remove the player or spectator with that number (host only).
  void kicking(int number);

  // A key pressed on the board. Each one does what the click it stands for does, through the same
  // calls, so the same checks and requests follow; keys that pick or move do nothing on turns that
  // are not this client's to play.
  void key(Key pressed);
  // What the board, the hand and the seats say to a screen reader, from the view as it stands.
  AccessibleWords words() const;

  // Options the window keeps and restores from the settings file.
  void setAutoSort(bool checked);
  void setTurnSoundNew(bool isNew);

  // The idle board, an empty hand and scores "0"; run at start and by every new game.
  void clearall();
  // Orders the hand by card code (empty slots first) and lays the slots out in that order.
  void sortcards();

 private:
  // Calls ClientIo::viewChanged once when the outermost public call changed the view.
  class ViewGuard {
   public:
    explicit ViewGuard(ClientCore& core);
    ~ViewGuard();
    ViewGuard(const ViewGuard&) = delete;
    ViewGuard& operator=(const ViewGuard&) = delete;

   private:
    ClientCore& core_;
    bool outermost_;
    ClientView before_;
  };

  void dispatch(std::string_view line);
  void systemLine(std::string_view text) { io_.systemLine(text); }
  void refuse(std::string_view text);  // a local refusal: message box and "invalid"

  // Host messages (the argument text after the command).
  void sendloginfo(std::string_view data);
  void chatrecieved(std::string_view data);
  void playasound(std::string_view data);
  void newplayerinfo(std::string_view data);
  void havewrongversion(std::string_view data);
  void wrongversion(std::string_view data);
  void playerdisconnected(std::string_view data);
  void full(std::string_view data);
  void justwatching(std::string_view data);
  void startthegame(std::string_view data);
  void getnextplayer(std::string_view data);
  void winner(std::string_view data);
  void theboard(std::string_view data);
  void mycards(std::string_view data);
  void anerror(std::string_view data);
  void playchip(std::string_view data);
  void removeachip(std::string_view data);
  void playawild(std::string_view data);
  void akivane(std::string_view data);
  void boardstat(std::string_view data);
  void outcards(std::string_view data);
  void hepassed(std::string_view data);
  void nocards(std::string_view data);
  void draw(std::string_view data);

  using Handler = void (ClientCore::*)(std::string_view);
  // One entry of the dispatch table: a command name and the handler of its argument.
  struct Route {
    std::string_view command;
    Handler handler;
  };
  static const Route kRoutes[26];

  void idleBoard();  // clearall without telling the window
  // Whether a seat or player number named by the host is this client.
  bool isMe(int number) const { return loggedin_ && number == mynumber_; }
  // A chip placed by `seat`: with a plain card (moving the last-move frame) or a wild card.
  void chipPlaced(std::string_view data, bool wild);
  // The name a seat goes by in the status and the chat: an empty seat of a running game is played
  // by the computer and goes by the computer's name.
  std::string seatName(int seat) const;
  // A seat nobody holds, while a game runs, shows the computer player that plays it.
  void computerTakesEmpty(int seat);
  // The colour pictures beside the seats and the "not playing" pictures for a game of that size.
  void showSeatsOf(int numplayers);
  // Who holds a new score, for the chat: "You now have", "Vara now has", "Bo and Zidaz now have".
  std::string scoreHolders(int seat, bool partners) const;
  // Whose chips a removed chip of that colour was, for the chat: the owners' names.
  std::string ownersOf(int colour) const;
  // Whether the host has this client move now; not while the computer plays for it.
  bool myMove() const { return isMe(view_.whoseturn) && !view_.justWatchChecked; }
  // ---- keyboard play ----
  void pickCard(int position);
  void moveHighlight(int dx, int dy);
  void enterPressed();
  // Whether the card of the selected slot may go to square (x, y): its free matching square, any
  // free square for a wild card, a chip of another colour for a bomb.
  bool keyTarget(int x, int y) const;
  // Shows the highlight on the target nearest to where it stood last; hidden when there is none.
  void showHighlight();
  // Hides the highlight once the selection or the turn it was shown for is gone.
  void dropStaleHighlight();
  // This client's chip colour in the running game.
  int myColour() const { return shownColour(mynumber_, view_.numplayers); }
  // The words for square (x, y): its card, then its chip or that it is free.
  std::string squareWords(int x, int y) const;
  std::string turnWords() const;

  void emptySlot(int slot);
  void resetHand();
  void hideMoveMarkers();  // the two matching-square markers, exchange and pass
  void playTurnSound();

  ClientIo& io_;
  Rng rng_;
  ClientView view_;
  proto::Framer framer_;
  std::deque<std::string> inbound_;
  std::size_t inboundBytes_ = 0;
  int guardDepth_ = 0;

  std::string playername_;
  std::string hostaddress_;
  std::string loginName_;
  int mynumber_ = 0;
  bool loggedin_ = false;
  bool ishost_ = false;
  int popupSeat_ = 0;     // the seat whose name label opened the seat menu
  bool removed_ = false;  // the host said this client was removed
  bool ended_ = false;    // the player was told why the game ends; the window is closing
};

}  // namespace kivane::client
