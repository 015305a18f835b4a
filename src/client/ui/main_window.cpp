/*
 * Acts as the main window: it owns the client core, serves as the core's ClientIo, and turns the
 * core's view into the panel, the menus and the side windows. Panel clicks, menu items and socket
 * traffic are forwarded to the core as calls. The core reports back through the ClientIo methods,
 * and viewChanged() marks the view for drawing. A one-millisecond tick drives the core and the
 * chat side, while a single-shot 16 ms frame timer paces drawing during a burst of messages.
 * Closing asks the core first, unless closing was already decided, and saves the window's
 * placement only when it has moved.
 */
#include "client/ui/main_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QHostAddress>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <optional>
#include <tuple>
#include <utility>

#include "client/ui/chat_side.h"
#include "client/ui/game_panel.h"
#include "client/ui/sounds.h"
#include "client/ui/tile_sets.h"
#include "client/ui/web_page.h"
#include "host/net/tcp_host.h"
#include "look/labels.h"
#include "look/table_colours.h"
#include "look/tile_set.h"
#include "records/tally_file.h"
#include "windows/about.h"
#include "windows/download.h"
#include "windows/game_start.h"
#include "windows/help.h"
#include "windows/phrase_list.h"
#include "windows/spy_list.h"
#include "windows/tally_list.h"

namespace kivane {

namespace {

// The client area below the menu bar at start; the constructor adds the menu bar's height to it.
constexpr int kClientWidth = 711;
constexpr int kClientHeight = 507;
// About one screen refresh: a burst of host messages is drawn at this pace.
constexpr int kFrameMs = 16;

// The bot speeds stored in the records and the menu's delays must be the same numbers, so that a
// saved speed can be passed to setBotSpeed() and matched against the menu items' data without
// translation.
static_assert(records::kBotSpeedSlow == kBotDelaySlowMs &&
              records::kBotSpeedNormal == kBotDelayNormalMs &&
              records::kBotSpeedFast == kBotDelayFastMs);

}  // namespace

using look::fromUtf8;

Tchat::Tchat(LaunchOptions launch, WindowEffects effects, QWidget* parent)
    : QMainWindow(parent), launch_(std::move(launch)), effects_(std::move(effects)) {
  setObjectName(QStringLiteral("chat"));
  setWindowTitle(QStringLiteral("Kivane"));
  // Nanoseconds of the wall clock since the epoch, so that each start seeds the core differently.
  const auto seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch() /
                                               std::chrono::nanoseconds(1));
  // Made before buildPanel(), which hands the panel a pointer into the core's view and hands the
  // chat side a reference to the core.
  core_ = std::make_unique<client::ClientCore>(static_cast<client::ClientIo&>(*this), seed);

  // Each effect the caller left empty gets a default here. An effect the caller supplied is kept,
  // and every call below goes through effects_, so a supplied effect replaces the dialog, sound or
  // browser everywhere.
  if (!effects_.messageBox) {
    effects_.messageBox = [this](const QString& text) {
      QMessageBox::information(this, windowTitle(), text);
    };
  }
  if (!effects_.playSound) {
    // The window decides whether a sound is heard ("Play Sounds", "Player Phrase Sounds").
    auto* sounds = new client::SoundPlayer(this);
    effects_.playSound = [sounds](const QString& name) { sounds->playAlways(name); };
  }
  // The default answer is No, so Escape or closing the box counts as a refusal.
  if (!effects_.ask) {
    effects_.ask = [this](const QString& question) {
      return QMessageBox::question(this, windowTitle(), question,
                                   QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::No) == QMessageBox::Yes;
    };
  }
  // A page that cannot be opened is reported through effects_.messageBox, so a supplied message
  // box also receives this failure.
  if (!effects_.openUrl) {
    effects_.openUrl = [this](const QString& url) {
      client::openWebPage(url, this,
                          [this] { effects_.messageBox(QStringLiteral("Cannot open Webpage")); });
    };
  }

  // Order matters: buildPanel() makes chat_, which buildMenus() asks to add its own items, and
  // buildSideWindows() makes spylist_, which the first refresh() below uses.
  buildPanel();
  buildMenus();
  buildSideWindows();
  // Every tile choice from the menu is written to the settings at once.
  connect(this, &Tchat::tilesChosen, this, [this] { saveinifile(); });
  // Made once and only shown and hidden, so that it keeps the last choice between games.
  gamestart_ = new Tgamestart(
      [this](int playto, int game, int board) { core_->startgame(playto, game, board); },
      [this] { saveinifile(); }, this);
  buildSeatMenu();
  // Without a tally file the load stays default, and damagedTallyMessage() decides whether there
  // is anything to tell; the message waits for the first show.
  records::TallyLoad tally;
  if (!launch_.tallyFile.isEmpty()) tally = records::loadTallyFile(launch_.tallyFile);
  tallyError_ = records::damagedTallyMessage(tally, launch_.tallyFile);
  // The tally list is given the file only when the load says to keep it; otherwise it gets an
  // empty path.
  tallylist_ = new Ttallylist(std::move(tally.grid), tally.keepFile ? launch_.tallyFile : QString(),
                              effects_.ask, this);
  // The phrase window takes the central widget's background brush.
  phrases_ = new Tphrases([this](const Tphrases::Phrases& phrases) { phrasesDone(phrases); },
                          centralWidget()->palette().brush(QPalette::Window), this);
  // Once the installer runs, the game makes way for it.
  download_ = new Tdownload({{}, effects_.messageBox, [this] { closeWithoutAsking(); }}, this);
  // Example: with a 20-pixel menu bar the window starts at 711 by 527, leaving a 711 by 507 client
  // area.
  resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());

  // The bytes are viewed, not copied, so the core must not keep the view after received() returns.
  connect(&connection_, &client::GameConnection::received, this, [this](const QByteArray& bytes) {
    core_->received(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  });
  // Queued: the player is told why the game ends in a box, which must not open inside the
  // socket's own signal.
  connect(
      &connection_, &client::GameConnection::closed, this, [this] { core_->connectionClosed(); },
      Qt::QueuedConnection);
  // toStdString() hands the reason to the core as UTF-8.
  connect(&connection_, &client::GameConnection::failed, this,
          [this](const QString& why) { core_->connectFailed(why.toStdString()); });
  connection_.setConnectTimeoutMs(launch_.connectTimeoutMs);
  // One message per tick, as the host paces its own queue.
  timer1_.setInterval(1);
  // The core and the chat side advance once per tick, and each tick also decides whether to draw
  // now or later.
  connect(&timer1_, &QTimer::timeout, this, &Tchat::Timer1Timer);
  timer1_.start();
  // Single-shot: it fires once after a start, and nextFrame() restarts it only while the chat side
  // still has drawing steps left.
  frame_.setSingleShot(true);
  frame_.setInterval(kFrameMs);
  connect(&frame_, &QTimer::timeout, this, &Tchat::nextFrame);
  // Draws the starting view before any message arrives; spylist_ must already exist.
  refresh();
  if (!launch_.settingsFile.isEmpty()) settingsFile_.emplace(launch_.settingsFile);
  // What the window starts with, so that saves before the file was read write only what the
  // user changed.
  settingsWriter_.emplace(currentSettings());
}

Tchat::~Tchat() {
  timer1_.stop();
}

// Zero when not hosting, including after a failed listen, since startHosting() then resets host_.
quint16 Tchat::hostPort() const {
  return host_ ? host_->serverPort() : 0;
}

void Tchat::buildPanel() {
  auto* central = new QWidget(this);
  central->setAutoFillBackground(true);
  QPalette windowPalette = central->palette();
  windowPalette.setColor(QPalette::Window, look::kWindowColour);
  central->setPalette(windowPalette);
  setCentralWidget(central);

  // The panel only points at the core's board, so the core must stay alive as long as the panel
  // does.
  panel_ = new client::GamePanel(&core_->view().clientboard, central);
  // The chat side reaches back only through these callbacks: sending, opening a page, playing a
  // sound, toggling the turn sound (which also saves), and a plain save.
  chat_ = new client::ChatSide(*core_, this, panel_,
                               {[this](std::string_view bytes) { send(bytes); },
                                [this](const QString& url) { effects_.openUrl(url); },
                                [this](const QString& name) { effects_.playSound(name); },
                                [this](bool isNew) {
                                  core_->setTurnSoundNew(isNew);
                                  saveinifile();
                                },
                                [this] { saveinifile(); }});

  using client::GamePanel;
  // The panel's signals become calls on the core; the core answers by changing its view and
  // calling viewChanged().
  connect(panel_, &GamePanel::startClicked, this, [this] { core_->startClick(); });
  connect(panel_, &GamePanel::passClicked, this, [this] { core_->passClick(); });
  connect(panel_, &GamePanel::exchangeClicked, this, [this] { core_->exchangeClick(); });
  connect(panel_, &GamePanel::cardReleased, this,
          [this](int slot, bool rightButton) { core_->cardRelease(slot, rightButton); });
  connect(panel_, &GamePanel::boardReleased, this,
          [this](int x, int y) { core_->boardRelease(x, y, true); });
  connect(panel_, &GamePanel::boardHovered, this, [this](int x, int y) { core_->hover(x, y); });
  connect(panel_, &GamePanel::hoverLeft, this, [this] { core_->hoverLeave(); });
  connect(panel_, &GamePanel::markerReleased, this,
          [this](int marker) { core_->flashRelease(marker); });
  // The menu is filled from the core's answer for that seat before it pops up.
  connect(panel_, &GamePanel::seatMenuRequested, this, &Tchat::label_playername1ContextPopup);
  // The home page is opened through effects_.openUrl, so a supplied opener is used here too.
  connect(panel_, &GamePanel::logoClicked, this,
          [this] { kHomePage.open([this](const QString& url) { effects_.openUrl(url); }); });
  connect(panel_, &GamePanel::boardKey, this, [this](client::Key pressed) { core_->key(pressed); });
}

void Tchat::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  startGame_ =
      file->addAction(QStringLiteral("&Start Game"), this, [this] { core_->startClick(); });
  startGame_->setObjectName(QStringLiteral("StartGame1"));
  startGame_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  // Exit goes through close(), so closeEvent() still asks the core before the window ends.
  QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
  exit->setObjectName(QStringLiteral("Exit1"));
  exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
  QMenu* speed = options->addMenu(QStringLiteral("&Bot Speed"));
  speed->setObjectName(QStringLiteral("BotSpeed1"));
  botSpeeds_ = new QActionGroup(this);
  // Each speed item carries its delay as data; setBotSpeed() later uses that data to move the
  // check mark.
  for (const auto& [caption, name, ms] : {std::tuple{"&Slow", "Slow1", kBotDelaySlowMs},
                                          std::tuple{"&Normal", "Normal1", kBotDelayNormalMs},
                                          std::tuple{"&Fast", "Fast1", kBotDelayFastMs}}) {
    QAction* item = speed->addAction(QLatin1StringView(caption));
    item->setObjectName(QLatin1StringView(name));
    item->setCheckable(true);
    // This is only the state at build time; a later setBotSpeed() moves the check mark to the
    // current speed.
    item->setChecked(ms == botSpeedMs_);
    item->setData(ms);
    botSpeeds_->addAction(item);
    // Structured bindings are copied into the lambda by init-capture, so each item keeps its own
    // delay.
    connect(item, &QAction::triggered, this, [this, ms = ms] { Fast1Click(ms); });
  }
  QMenu* level = options->addMenu(QStringLiteral("Bot &Level"));
  level->setObjectName(QStringLiteral("BotLevel1"));
  botLevels_ = new QActionGroup(this);
  for (const auto& [caption, name, value] :
       {std::tuple{"&Classic", "BotLevelClassic1", BotLevel::Classic},
        std::tuple{"S&trong", "BotLevelStrong1", BotLevel::Strong}}) {
    QAction* item = level->addAction(QLatin1StringView(caption));
    item->setObjectName(QLatin1StringView(name));
    item->setCheckable(true);
    item->setChecked(value == botLevel_);
    item->setData(static_cast<int>(value));
    botLevels_->addAction(item);
    // A level change takes effect on a running host at once and is saved immediately.
    connect(item, &QAction::triggered, this, [this, value = value] {
      setBotLevel(value);
      saveinifile();
    });
  }
  autoSort_ = options->addAction(QStringLiteral("&Auto Sort"));
  autoSort_->setObjectName(QStringLiteral("AutoSort1"));
  autoSort_->setCheckable(true);
  // The item's check mark is not trusted: the next refresh() sets it from the core's view.
  connect(autoSort_, &QAction::triggered, this, [this] { core_->autoSortClick(); });
  justWatch_ = options->addAction(QStringLiteral("&Just Watch"));
  justWatch_->setObjectName(QStringLiteral("JustWatch1"));
  justWatch_->setCheckable(true);
  connect(justWatch_, &QAction::triggered, this, [this] { core_->justWatchClick(); });
  // The chat side's own items go into Options ahead of the separator.
  chat_->buildMenus(options);
  options->addSeparator();
  QAction* reset = options->addAction(QStringLiteral("Reset Screen Location"), this,
                                      &Tchat::ResetScreenLocation1Click);
  reset->setObjectName(QStringLiteral("ResetScreenLocation1"));

  tilesMenu_ = menuBar()->addMenu(QStringLiteral("&Tiles"));
  tilesMenu_->setObjectName(QStringLiteral("grouptilesitem"));
  tilesGroup_ = new QActionGroup(this);
  tilesGroup_->setExclusive(true);
  grouptilesmenu();

  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  QAction* viewTally =
      view->addAction(QStringLiteral("View &Tally"), this, &Tchat::ViewTally1Click);
  viewTally->setObjectName(QStringLiteral("ViewTally1"));
  QAction* phraseList =
      view->addAction(QStringLiteral("&Phrase List"), this, &Tchat::PrhaseList1Click);
  phraseList->setObjectName(QStringLiteral("PrhaseList1"));
  QAction* spyList =
      view->addAction(QStringLiteral("&Spy List"), this, [this] { bringUp(spylist_); });
  spyList->setObjectName(QStringLiteral("SpyList1"));
  buildHelpMenu();
}

void Tchat::buildHelpMenu() {
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  QAction* content = help->addAction(QStringLiteral("&Content"), this, &Tchat::helpRequested);
  content->setObjectName(QStringLiteral("Content1"));
  content->setShortcut(QKeySequence(Qt::Key_F1));
  connect(this, &Tchat::helpRequested, this, [this] { bringUp(help_); });
  QAction* about = help->addAction(QStringLiteral("&About"), this, [this] { bringUp(about_); });
  about->setObjectName(QStringLiteral("About1"));
}

void Tchat::buildSideWindows() {
  spylist_ = new Tspylist([this](int slot) { core_->kicking(slot); }, this);
  connect(this, &Tchat::spyListChanged, this, [this] { spylist_->setSpys(spyList_); });
  auto openUrl = [this](const QString& url) { effects_.openUrl(url); };
  about_ = new Tabout(openUrl, this);
  help_ = new Thelp([this] { bringUp(about_); }, this);
}

void Tchat::bringUp(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

void Tchat::grouptilesmenu() {
  // One checkable, exclusive item is created for each tile set name found in the tile folders.
  for (const QString& name : client::tileSetNames(launch_.tileFolders)) creategrouptilesmenu(name);
}

void Tchat::creategrouptilesmenu(const QString& name) {
  QAction* item = tilesMenu_->addAction(name);
  // The object name is the set name followed by '3'; loadgrouptiles() finds items by it, ignoring
  // case.
  item->setObjectName(name + u'3');
  item->setToolTip(name);
  item->setCheckable(true);
  tilesGroup_->addAction(item);
  connect(item, &QAction::triggered, this, [this, item] { grouptilesmenuClick(item); });
}

// A name without a file changes nothing, neither the pictures nor the check mark.
void Tchat::loadgrouptiles(const QString& name) {
  const QString file = client::tileSetFile(launch_.tileFolders, name);
  if (file.isEmpty()) return;
  const QString itemName = name + u'3';
  for (QAction* item : tilesGroup_->actions()) {
    // Ignoring case lets a stored name spelled differently still check its item, and tilesetname_
    // then takes the menu's spelling.
    if (item->objectName().compare(itemName, Qt::CaseInsensitive) != 0) continue;
    item->setChecked(true);
    tilesetname_ = item->toolTip();
    break;
  }
  // A bitmap that cannot be read passes an empty image along with the built-in set.
  const std::optional<QImage> bitmap = look::readTileBitmap(file);
  panel_->setPictures(
      look::picturesFromStrip(bitmap.value_or(QImage()), look::PictureSet::builtIn()));
  // The seats' colour pictures take the new chips only on a refresh, so one is run here.
  refresh();
}

void Tchat::grouptilesmenuClick(QAction* item) {
  const QString name = item->toolTip();
  loadgrouptiles(name);
  // Set from the item even when loadgrouptiles() found no file; the save triggered by tilesChosen
  // then stores this name.
  tilesetname_ = name;
  Q_EMIT tilesChosen(name);
}

void Tchat::buildSeatMenu() {
  popupKick_ = new QMenu(this);
  popupKick_->setObjectName(QStringLiteral("popup_kick"));
  removeFromGame_ = popupKick_->addAction(QStringLiteral("Remove From Game"), this,
                                          [this] { core_->removeFromGame(); });
  removeFromGame_->setObjectName(QStringLiteral("RemoveFromGame1"));
  setToJustWatch_ = popupKick_->addAction(QStringLiteral("Set to Just Watch"), this,
                                          [this] { core_->setToJustWatch(); });
  setToJustWatch_->setObjectName(QStringLiteral("SettoJustWatch1"));
  unsetJustWatch_ = popupKick_->addAction(QStringLiteral("Unset Just Watch"), this,
                                          [this] { core_->unsetJustWatch(); });
  unsetJustWatch_->setObjectName(QStringLiteral("UnsetJustWatch1"));
}

void Tchat::label_playername1ContextPopup(int seat, QPoint globalPos) {
  // The menu's items call the core without a seat, while seatMenuFor() receives the seat the menu
  // was opened for.
  const client::SeatMenu menu = core_->seatMenuFor(seat);
  removeFromGame_->setEnabled(menu.removeFromGame);
  setToJustWatch_->setEnabled(menu.setToJustWatch);
  unsetJustWatch_->setEnabled(menu.unsetJustWatch);
  // popup(), not exec(): no nested event loop runs inside the click handler while it is open.
  popupKick_->popup(globalPos);
}

// A host started later gets the current speed in startHosting(). A delay matching no menu item
// leaves every item unchecked.
void Tchat::setBotSpeed(int ms) {
  botSpeedMs_ = ms;
  if (host_) host_->setBotSpeed(ms);
  for (QAction* item : botSpeeds_->actions()) item->setChecked(item->data().toInt() == ms);
}

void Tchat::setBotLevel(BotLevel level) {
  botLevel_ = level;
  if (host_) host_->setBotLevel(level);
  for (QAction* item : botLevels_->actions())
    item->setChecked(item->data().toInt() == static_cast<int>(level));
}

void Tchat::Fast1Click(int ms) {
  setBotSpeed(ms);
  saveinifile();
}

// Runs only on the first show; restoring a minimized window does not repeat the start.
void Tchat::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // Once the window is up, so that the box stands over it and the start goes on behind it.
  if (!tallyError_.isEmpty()) {
    // Queued until after the show, and std::exchange() empties tallyError_ so that the box appears
    // only once.
    QTimer::singleShot(0, this, [this] { effects_.messageBox(std::exchange(tallyError_, {})); });
  }
  // The launch parameters are handled only once the window is up.
  core_->processparams(launch_.parameters);
}

void Tchat::closeEvent(QCloseEvent* event) {
  // Only a close that is neither already under way nor asked for by closeWithoutAsking() depends
  // on the core's mayExit().
  if (!closing_ && !closeAsked_ && !core_->mayExit()) {
    event->ignore();
    return;
  }
  if (!closing_) {
    closing_ = true;
    // The tick stops so that no message is handled while the window is going away.
    timer1_.stop();
    const records::Placement window = placement();
    // An unchanged placement writes nothing; a changed one is fitted to the screen's available
    // area before it is saved.
    if (window != remembered_) {
      const QRect area = screen()->availableGeometry();
      remembered_ =
          records::closingPlacement(window, {area.left(), area.top(), area.width(), area.height()});
      saveinifile(true);
    }
  }
  QMainWindow::closeEvent(event);
}

void Tchat::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  const int menu = menuBar()->height();
  // Calling resize() here raises another resizeEvent(), which does the centring at the enforced
  // size.
  if (width() < kMinClientWidth || height() - menu < kMinClientHeight)
    resize(std::max(width(), kMinClientWidth), std::max(height(), kMinClientHeight + menu));
  // The panel keeps its size: centred, it stays whole down to the smallest client area and does
  // not sit in a corner of a large one.
  const QSize room = centralWidget()->size();
  // Example: in the default 711 by 507 area the 687 by 496 panel lands at (12, 5), which is its
  // place in the panel table. In an area smaller than the panel, the max() keeps it at the left or
  // top edge.
  panel_->move(std::max(0, (room.width() - panel_->width()) / 2),
               std::max(0, (room.height() - panel_->height()) / 2));
}

void Tchat::bringForward() {
  // A later start's request that arrives while the window is closing must not bring it back,
  // or the program would never end.
  if (closing_) return;
  // A minimized window is restored first, since raising alone would leave it minimized.
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void Tchat::closeWithoutAsking() {
  // The flag stays set, so every later close also skips the question.
  closeAsked_ = true;
  close();
}

void Tchat::Timer1Timer() {
  core_->tick();
  chat_->tick();
  // With nothing queued, the tick draws now. During a burst it only starts the frame timer if it
  // is idle, so drawing comes at most every 16 ms instead of after every message.
  if (core_->queuedLines() == 0) {
    nextFrame();
  } else if (!frame_.isActive()) {
    frame_.start();
  }
}

void Tchat::setChatColour(client::ColourValue colour) {
  chat_->setChatColour(colour);
}

client::ColourValue Tchat::chatColour() const {
  return chat_->chatColour();
}

// ---- ClientIo ----

void Tchat::send(std::string_view bytes) {
  // A supplied send replaces the socket completely.
  if (effects_.send) {
    effects_.send(bytes);
    return;
  }
  connection_.send(bytes);
}

void Tchat::startHosting() {
  // Seeded from the monotonic clock's raw count.
  host_ = std::make_unique<TcpHost>(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  host_->setBotSpeed(botSpeedMs_);
  host_->setBotLevel(botLevel_);
  QString error;
  // Listens on every local address at the launch port. On failure the host is dropped and
  // hostingFailed_ blocks any later connectTo().
  if (!host_->listen(QHostAddress::Any, launch_.port, &error)) {
    systemLine("Cannot host a game: " + error.toStdString() + ".");
    host_.reset();
    hostingFailed_ = true;
  }
}

void Tchat::connectTo(std::string_view address) {
  // Without its own host a hosting window would find somebody else's on that port.
  if (hostingFailed_) return;
  // While hosting, the default port is the one the host is actually listening on.
  connection_.connectTo(fromUtf8(address), host_ ? host_->serverPort() : launch_.port);
}

void Tchat::openLobbyLink() {
  connection_.openLobbyLink();
}

void Tchat::closeWindow() {
  // Ignored while the window is already closing, so close() is not entered twice.
  if (!closing_) closeWithoutAsking();
}

void Tchat::playSound(std::string_view name) {
  // The chat side's sound setting decides, so the default player can play unconditionally.
  if (chat_->playsSounds()) effects_.playSound(fromUtf8(name));
}

void Tchat::systemLine(std::string_view text) {
  chat_->systemLine(text);
}

void Tchat::chatReceived(int sender, std::string_view text) {
  chat_->chatReceived(sender, text);
}

void Tchat::soundRequested(int sender, std::string_view sound) {
  chat_->soundRequested(sender, sound);
}

void Tchat::messageBox(std::string_view text) {
  effects_.messageBox(fromUtf8(text));
}

bool Tchat::ask(std::string_view question) {
  return effects_.ask(fromUtf8(question));
}

// The box deletes itself when closed.
void Tchat::joinFailed(std::string_view text) {
  // Not modal in its own loop: the window goes on drawing, and the answer starts the next step.
  auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), fromUtf8(text),
                              QMessageBox::NoButton, this);
  box->setObjectName(QStringLiteral("box_joinfailed"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  QPushButton* again = box->addButton(QStringLiteral("Try Again"), QMessageBox::AcceptRole);
  QPushButton* solo = box->addButton(QStringLiteral("Play Solo"), QMessageBox::AcceptRole);
  QPushButton* exit = box->addButton(QStringLiteral("Exit"), QMessageBox::RejectRole);
  again->setObjectName(QStringLiteral("button_tryagain"));
  solo->setObjectName(QStringLiteral("button_playsolo"));
  exit->setObjectName(QStringLiteral("button_exit"));
  box->setDefaultButton(again);
  box->setEscapeButton(exit);
  // Any outcome other than the two accept buttons, including Exit and Escape, ends the program
  // without asking the core.
  connect(box, &QMessageBox::finished, this, [this, box, again, solo] {
    const QAbstractButton* chosen = box->clickedButton();
    if (chosen == again)
      core_->retryJoin();
    else if (chosen == solo)
      core_->playSolo();
    else
      closeWithoutAsking();
  });
  box->open();
}

void Tchat::spyListAdd(std::string_view entry) {
  // Duplicates are appended as they come, and spyListRemove() removes one copy at a time.
  spyList_.append(fromUtf8(entry));
  Q_EMIT spyListChanged();
}

bool Tchat::spyListRemove(std::string_view entry) {
  // An entry not in the list returns false and emits nothing.
  if (!spyList_.removeOne(fromUtf8(entry))) return false;
  Q_EMIT spyListChanged();
  return true;
}

void Tchat::viewChanged() {
  viewDirty_ = true;
  // A click, or the last message of a burst, is drawn at once; the rest of a burst waits for
  // Timer1Timer's frame.
  if (core_->queuedLines() == 0) nextFrame();
}

void Tchat::ViewTally1Click() {
  // The other players are read anew each time the tally opens.
  tallylist_->loadchecklist(core_->otherPlayers());
  bringUp(tallylist_);
}

void Tchat::PrhaseList1Click() {
  Tphrases::Phrases phrases;
  // Phrase button n fills element n - 1.
  for (int n = 1; n <= records::kPhraseButtons; ++n)
    phrases[static_cast<std::size_t>(n - 1)] = chat_->phrase(n);
  phrases_->setPhrases(phrases);
  bringUp(phrases_);
}

void Tchat::addGame(std::string_view name) {
  tallylist_->addgame(core_->otherPlayers(), name);
}

void Tchat::showGameStart() {
  bringUp(gamestart_);
}

void Tchat::showDownloadWindow() {
  // Read here, not with the other settings: a solo start offers the download before the host has
  // confirmed the connection.
  records::Settings settings;
  if (settingsFile_) {
    // A file that cannot be loaded leaves the default settings, so the download window gets empty
    // fields.
    if (const auto file = settingsFile_->load(nullptr)) settings = records::readSettings(*file);
  }
  download_->setSource({QString::fromStdString(settings.lobbyinstaller),
                        QString::fromStdString(settings.lobbyinstallersha256),
                        QString::fromStdString(settings.lobbylauncher)});
  download_->showCentred();
}

void Tchat::nextFrame() {
  // Stops a pending frame, so a draw triggered by a click or by the end of a burst is not followed
  // by a redundant one.
  frame_.stop();
  if (std::exchange(viewDirty_, false)) refresh();
  // drawStep() returning true means chat text is still being drawn, so the next step comes one
  // frame later.
  if (chat_->drawStep()) frame_.start();
}

void Tchat::drawFrame() {
  // Unlike nextFrame(), the chat side draws all of its pending text in one go.
  frame_.stop();
  if (std::exchange(viewDirty_, false)) refresh();
  chat_->drawAll();
}

// Shows what the client's rules left in the view.
void Tchat::refresh() {
  const client::ClientView& v = core_->view();
  panel_->refresh(v);
  // The screen reader's words are refreshed along with the view, and the panel sets only the ones
  // that changed.
  panel_->describe(core_->words());
  startGame_->setEnabled(v.startGameEnabled);
  justWatch_->setChecked(v.justWatchChecked);
  autoSort_->setChecked(v.autoSort);
  spylist_->setKickEnabled(v.spyKickEnabled);
}

}  // namespace kivane
