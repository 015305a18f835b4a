#pragma once
// The main window: the game client's table, its connection to the host and, for the hosting
// player, the host itself.

#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/chat_text.h"
#include "client/client_core.h"
#include "client/client_io.h"
#include "client/tile_names.h"
#include "client/ui/game_connection.h"
#include "host/bot_move.h"
#include "records/settings.h"
#include "records/settings_file.h"

class QAction;
class QActionGroup;
class QMenu;

namespace kivane {
class TcpHost;
class Tabout;
class Tgamestart;
class Tdownload;
class Thelp;
class Tspylist;
class Ttallylist;
class Tphrases;
namespace client {
class ChatSide;
class GamePanel;
}  // namespace client

// Message boxes, sounds, web pages and the requests to the host leave the window through these,
// so that tests record them instead of blocking on a modal box, playing a sound, starting a
// browser or needing a host. Each one left empty does the real thing.
struct WindowEffects {
  std::function<void(const QString& text)> messageBox = {};
  std::function<void(const QString& name)> playSound = {};
  std::function<void(const QString& url)> openUrl = {};
  // Takes the game connection's outgoing bytes in place of the socket.
  std::function<void(std::string_view bytes)> send = {};
  // Answers a Yes/No question; true for Yes.
  std::function<bool(const QString& question)> ask = {};
};

// How the window was started: the launch parameters and the port of the game connection.
struct LaunchOptions {
  std::vector<std::string> parameters;
  quint16 port = kDefaultPort;
  // The tally file, read at start and written at the end; empty keeps the tally in memory only.
  QString tallyFile = {};
  // How long a connection attempt may take before the join counts as failed.
  int connectTimeoutMs = client::kConnectTimeoutMs;
  // The settings file, read when the host confirms the connection and written at each change;
  // empty keeps the options for this run only.
  QString settingsFile = {};
  // The folders searched for tile sets, in order (client::tileFolders()); none: no "Tiles" items.
  QStringList tileFolders = {};
};

// The main window `Tchat`: its menus, wired to the game panel, the chat side and the game
// connection, which do the work.
class Tchat : public QMainWindow, private client::ClientIo {
  Q_OBJECT

 public:
  // The smallest the window's inside gets, menu bar aside.
  static constexpr int kMinClientWidth = 691;
  static constexpr int kMinClientHeight = 500;

  explicit Tchat(LaunchOptions launch, WindowEffects effects = {}, QWidget* parent = nullptr);
  ~Tchat() override;

  const client::ClientCore& core() const { return *core_; }
  client::ClientCore& core() { return *core_; }
  // The host of this process, once it hosts; null when it joined someone else's game.
  TcpHost* host() const { return host_.get(); }
  Tgamestart* gameStartDialog() const { return gamestart_; }
  Ttallylist* tallyList() const { return tallylist_; }
  Tphrases* phraseList() const { return phrases_; }
  // The port the own host listens on (differs from the asked one when that was 0).
  quint16 hostPort() const;
  int botSpeedMs() const { return botSpeedMs_; }
  BotLevel botLevel() const { return botLevel_; }
  // A delay that no menu offers, so that tests need not wait for the computer's moves.
  void setBotSpeedForTest(int ms) { setBotSpeed(ms); }

  // Brings the window forward, out of the task bar if need be.
  void bringForward();
  // Closes the window without asking first, as the end of the connection or a logout does.
  void closeWithoutAsking();

  // The spectators as the spy list shows them, one "number: name" entry each, in arrival order.
  const QStringList& spyList() const { return spyList_; }

  // One tick of `Timer1`: dispatches a host message and counts the pause between phrases. What the
  // message changed is drawn with the frame, or at once when it was the last one waiting, so a
  // test that drives the ticks until the queue is empty sees everything drawn.
  // Public so that tests drive the timer instead of waiting for it.
  void Timer1Timer();
  // Draws at once all that waits for the coming frames; for tests that read the widgets while
  // messages are still coming in or a sender's older lines still take a new colour.
  void drawFrame();
  // The chat colour: the input line's font colour, sent with every line.
  void setChatColour(client::ColourValue colour);
  client::ColourValue chatColour() const;

  // Tile sets. The "Tiles" menu `grouptilesitem` lists the sets of the tile folders, built once
  // at start by `grouptilesmenu`, one radio item per set by `creategrouptilesmenu`.
  void grouptilesmenu();
  void creategrouptilesmenu(const QString& name);
  // Loads set `name` (the settings loader calls this too): when its file is found, ticks its item,
  // takes the item's spelling of the name as `tilesetname`, and draws the board and the hand with
  // the set. A tile the bitmap lacks, or all of them when it cannot be read, keeps its built-in
  // picture. Without a file nothing changes.
  void loadgrouptiles(const QString& name);
  // The choice of `item` in the menu: loads the set, records its name whether or not the file is
  // still there, and announces tilesChosen().
  void grouptilesmenuClick(QAction* item);
  // The set in force as the settings file keeps it; "classic" (any case) for the built-in
  // pictures. The settings loader sets it before loading the set it names.
  const QString& tilesetname() const { return tilesetname_; }
  void setTilesetname(const QString& name) { tilesetname_ = name; }

 Q_SIGNALS:
  // An entry joined or left the spy list.
  void spyListChanged();
  // F1, the key of the help window.
  void helpRequested();
  // The player chose tile set `name` in the "Tiles" menu: the settings are to be saved.
  void tilesChosen(const QString& name);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // ClientIo
  void send(std::string_view bytes) override;
  void startHosting() override;
  void connectTo(std::string_view address) override;
  void openLobbyLink() override;
  void closeWindow() override;
  void systemLine(std::string_view text) override;
  void chatReceived(int sender, std::string_view text) override;
  void soundRequested(int sender, std::string_view sound) override;
  void playSound(std::string_view name) override;
  void messageBox(std::string_view text) override;
  bool ask(std::string_view question) override;
  void joinFailed(std::string_view text) override;
  void spyListAdd(std::string_view entry) override;
  bool spyListRemove(std::string_view entry) override;
  void viewChanged() override;
  void showGameStart() override;
  void showDownloadWindow() override;
  void addGame(std::string_view name) override;
  void loadSettings() override { loadinifile(); }
  void saveSettings() override { saveinifile(); }

  // The settings file: read and applied, or written from what the window shows.
  void loadinifile();
  void saveinifile(bool closing = false);
  // Lets `edit` change the settings file; a failure is said once until a save succeeds again.
  void saveSettingsFile(const std::function<void(records::ProfileText&)>& edit);
  records::Settings currentSettings() const;
  void applySettings(const records::Settings& settings);
  // Where the window stands, its frame included, and putting it there.
  records::Placement placement() const;
  void place(const records::Placement& placement);
  void ResetScreenLocation1Click();
  // A system line about the settings file: what befell it, and why.
  std::string settingsTrouble(std::string_view what, const QString& reason) const;

  void ViewTally1Click();
  // "Phrase List": the editor opens with the buttons' phrases in its fields.
  void PrhaseList1Click();
  // The editor's "Done": the phrases go on the buttons and into the settings file.
  void phrasesDone(const std::array<QString, records::kPhraseButtons>& phrases);

  void buildPanel();
  void buildMenus();
  void buildHelpMenu();
  void buildSideWindows();
  // Shows a window made once at start, in front of the others.
  static void bringUp(QWidget* window);
  void buildSeatMenu();
  // Right click on the name label of `seat`: the seat menu, its items enabled for that seat.
  void label_playername1ContextPopup(int seat, QPoint globalPos);
  void setBotSpeed(int ms);
  // "Bot Speed": the chosen item, then the settings are saved.
  void Fast1Click(int ms);
  // "Bot Level": how the computer plays the seats of the games this window hosts.
  void setBotLevel(BotLevel level);
  void refresh();
  // What changed since the last frame: the view when it changed, and a share of the chat's work.
  void nextFrame();

  LaunchOptions launch_;
  WindowEffects effects_;
  std::unique_ptr<client::ClientCore> core_;
  std::unique_ptr<TcpHost> host_;
  // After the host: the connection ends before the host it may lead to.
  client::GameConnection connection_;
  QTimer timer1_;
  // A burst of host messages is drawn once a frame, not once a message.
  QTimer frame_;
  bool viewDirty_ = false;
  bool shown_ = false;
  bool closing_ = false;
  bool closeAsked_ = false;  // the close comes without a question
  bool hostingFailed_ = false;
  int botSpeedMs_ = kDefaultBotDelayMs;
  BotLevel botLevel_ = BotLevel::Classic;
  std::optional<records::SettingsFile> settingsFile_;
  std::optional<records::SettingsWriter> settingsWriter_;
  // The placement last read from or written to the settings file; all 0 until it was read.
  records::Placement remembered_{};
  // A failed save is said once until a save succeeds again, so that a folder that stays
  // unwritable does not fill the chat.
  bool saveFailureShown_ = false;

  client::GamePanel* panel_ = nullptr;
  client::ChatSide* chat_ = nullptr;
  Tgamestart* gamestart_ = nullptr;
  Ttallylist* tallylist_ = nullptr;
  Tphrases* phrases_ = nullptr;
  Tdownload* download_ = nullptr;
  Tspylist* spylist_ = nullptr;
  Thelp* help_ = nullptr;
  Tabout* about_ = nullptr;
  QString tallyError_;  // why the tally file could not be read, shown once the window is up
  QActionGroup* botSpeeds_ = nullptr;
  QActionGroup* botLevels_ = nullptr;
  QAction* startGame_ = nullptr;
  QAction* justWatch_ = nullptr;
  QAction* autoSort_ = nullptr;
  QMenu* tilesMenu_ = nullptr;
  QActionGroup* tilesGroup_ = nullptr;
  QString tilesetname_ =
      QString::fromLatin1(client::kClassicTiles.data(), client::kClassicTiles.size());
  QMenu* popupKick_ = nullptr;
  QAction* removeFromGame_ = nullptr;
  QAction* setToJustWatch_ = nullptr;
  QAction* unsetJustWatch_ = nullptr;
  QStringList spyList_;
};

}  // namespace kivane
