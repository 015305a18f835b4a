#include "client/ui/main_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QHostAddress>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QUrl>
#include <chrono>
#include <utility>

#include "client/ui/board_view.h"
#include "client/ui/chat_view.h"
#include "client/ui/main_window_look.h"
#include "client/ui/sounds.h"
#include "host/net/tcp_host.h"
#include "look/picture_button.h"
#include "records/tally_file.h"
#include "windows/game_start.h"
#include "windows/tally_list.h"

namespace kivane {

using namespace window_look;

Tchat::Tchat(LaunchOptions launch, WindowEffects effects, QWidget* parent)
    : QMainWindow(parent),
      launch_(std::move(launch)),
      effects_(std::move(effects)),
      pictures_(PictureSet::builtIn()) {
  setObjectName(QStringLiteral("chat"));
  setWindowTitle(QStringLiteral("Kivane"));
  const auto seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch() /
                                               std::chrono::nanoseconds(1));
  core_ = std::make_unique<client::ClientCore>(static_cast<client::ClientIo&>(*this), seed);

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
  if (!effects_.openUrl) {
    effects_.openUrl = [this](const QString& url) {
      if (!QDesktopServices::openUrl(QUrl(url)))
        effects_.messageBox(QStringLiteral("Cannot open Webpage"));
    };
  }

  buildPanel();
  buildMenus();
  // Made once and only shown and hidden, so that it keeps the last choice between games.
  gamestart_ = new Tgamestart(
      [this](int playto, int game, int board) { core_->startgame(playto, game, board); }, {}, this);
  buildSeatMenu();
  records::TallyLoad tally;
  if (!launch_.tallyFile.isEmpty()) tally = records::loadTallyFile(launch_.tallyFile);
  tallyError_ = tally.error;
  tallylist_ = new Ttallylist(std::move(tally.grid), tally.keepFile ? launch_.tallyFile : QString(),
                              effects_.ask, this);
  resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());

  connect(&sock_, &QTcpSocket::readyRead, this, [this] {
    const QByteArray bytes = sock_.readAll();
    core_->received(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  });
  connect(&sock_, &QTcpSocket::disconnected, this, [this] { core_->connectionClosed(); });
  // One message per tick, as the host paces its own queue.
  timer1_.setInterval(1);
  connect(&timer1_, &QTimer::timeout, this, &Tchat::Timer1Timer);
  timer1_.start();
  refresh();
}

Tchat::~Tchat() {
  timer1_.stop();
  sock_.disconnect(this);
  sock_.abort();
}

quint16 Tchat::hostPort() const {
  return host_ ? host_->serverPort() : 0;
}

void Tchat::buildPanel() {
  auto* central = new QWidget(this);
  central->setAutoFillBackground(true);
  QPalette windowPalette = central->palette();
  windowPalette.setColor(QPalette::Window, kWindowColour);
  central->setPalette(windowPalette);
  setCentralWidget(central);

  panel_ = new QFrame(central);
  panel_->setObjectName(QStringLiteral("panel_board"));
  panel_->setGeometry(10, 5, 687, 496);
  panel_->setAutoFillBackground(true);
  QPalette panelPalette = panel_->palette();
  panelPalette.setColor(QPalette::Window, kPanelColour);
  panel_->setPalette(panelPalette);

  auto* frame = new QFrame(panel_);
  frame->setObjectName(QStringLiteral("FlatPanel1"));
  frame->setGeometry(2, 16, 400, 400);
  frame->setStyleSheet(
      QStringLiteral("QFrame#FlatPanel1 { background: black; border: 1px solid %1; }")
          .arg(kFrameBorder.name()));
  board_ = new BoardView(&core_->view().clientboard, &pictures_, frame);
  board_->move(1, 1);

  highlite_ = pictureLabel(frame, "image_highlite", {0, 0, 40, 39}, look::highliteFrame());
  bomb_ = pictureLabel(frame, "image_bomb", {0, 0, 40, 39}, look::bombMarker());
  // The markers take a release of any button, as the board under them does (eventFilter).
  for (int marker : {1, 2}) {
    QLabel* flash = pictureLabel(frame, "", {0, 0, 40, 39}, look::flashFrame());
    flash->setObjectName(QStringLiteral("image_flash%1").arg(marker));
    flash->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    flash->setCursor(Qt::PointingHandCursor);
    flash->installEventFilter(this);
    flash_[static_cast<std::size_t>(marker)] = flash;
  }

  newCard_ = new QFrame(panel_);
  newCard_->setObjectName(QStringLiteral("shape_highlite"));
  newCard_->resize(48, 47);
  newCard_->setStyleSheet(QStringLiteral("background: %1;").arg(kNewCardColour.name()));
  newCard_->hide();
  for (int slot = 1; slot <= 7; ++slot) {
    auto* card = new HandCard(&pictures_, panel_);
    card->setObjectName(QStringLiteral("image_card%1").arg(slot));
    card->setToolTip(QString::number(slot));
    cards_[static_cast<std::size_t>(slot)] = card;
    connect(card, &HandCard::released, this, [this, slot](Qt::MouseButton button) {
      core_->cardRelease(slot, button == Qt::RightButton);
    });
  }

  mouseover_ = new HandCard(&pictures_, panel_);
  mouseover_->setObjectName(QStringLiteral("image_mouseover"));
  mouseover_->move(408, 39);
  status_ = textLabel(panel_, QStringLiteral("label_status"), {1, 420}, 400, kCream, true);
  status_->setAlignment(Qt::AlignCenter);
  playto_ = textLabel(panel_, QStringLiteral("label_playtoscore"), {572, 12}, 115, kCream, true);

  pass_ = new PictureButton(look::passButtonPicture(), panel_);
  pass_->setObjectName(QStringLiteral("button_pass"));
  pass_->move(2, 420);
  exchange_ = new PictureButton(look::exchangeButtonPicture(), panel_);
  exchange_->setObjectName(QStringLiteral("button_exchange"));
  exchange_->move(290, 420);
  start_ = new PictureButton(look::startButtonPicture(), panel_);
  start_->setObjectName(QStringLiteral("button_start"));
  start_->move(495, 54);

  // Drawn once: the seat pictures are set again on every change of the view.
  for (int colour = 1; colour <= 3; ++colour)
    seatChips_[static_cast<std::size_t>(colour)] = look::colourChip(colour);
  turn_ = pictureLabel(panel_, "image_Turn", {kTurnX, 0, 27, 26}, look::turnArrow());
  for (int seat = 1; seat <= client::kSeatCount; ++seat) {
    const auto i = static_cast<std::size_t>(seat);
    const int textTop = kColourY[i] + (kPictureHeight - kTextHeight) / 2;
    colours_[i] = pictureLabel(panel_, "", {kColourX, kColourY[i], 25, kPictureHeight}, {});
    colours_[i]->setObjectName(QStringLiteral("image_color%1").arg(seat));
    names_[i] = textLabel(panel_, QStringLiteral("label_playername%1").arg(seat), {kNameX, textTop},
                          kNameWidth, Qt::white, true);
    names_[i]->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(names_[i], &QWidget::customContextMenuRequested, this,
            [this, seat, label = names_[i]](QPoint at) {
              label_playername1ContextPopup(seat, label->mapToGlobal(at));
            });
    scores_[i] = textLabel(panel_, QStringLiteral("label_score%1").arg(seat), {kScoreX, textTop},
                           kScoreWidth, kCream, true);
    scores_[i]->setAlignment(Qt::AlignCenter);
    eyes_[i] = pictureLabel(panel_, "", {kEyesX, textTop, 25, kTextHeight}, look::eyesPicture());
    eyes_[i]->setObjectName(QStringLiteral("image_eyes%1").arg(seat));
    winners_[i] = pictureLabel(panel_, "", {kWinnerX, kColourY[i], 25, kPictureHeight},
                               look::winnerPicture());
    winners_[i]->setObjectName(QStringLiteral("image_winner%1").arg(seat));
    if (seat >= 3) {
      notPlaying_[i] = pictureLabel(panel_, "", {kColourX, kColourY[i], 25, kPictureHeight},
                                    look::notPlayingPicture());
      notPlaying_[i]->setObjectName(QStringLiteral("image_notplaying%1").arg(seat));
    }
  }

  auto* logo = new QLabel(panel_);
  logo->setObjectName(QStringLiteral("image_logo"));
  // Ends just above the hover preview at (408, 39).
  const QRect logoPlace(420, 0, 150, 38);
  logo->setPixmap(
      look::logoPicture().scaled(logoPlace.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  logo->setGeometry(logoPlace);
  logo->setCursor(Qt::PointingHandCursor);
  logo->installEventFilter(this);
  logo_ = logo;

  // The view checks that a link is a web address; the address goes out through the effects.
  chat_ =
      new client::ChatView([this](const QString& address) { effects_.openUrl(address); }, panel_);
  chat_->setGeometry(410, 232, 274, 240);
  chat_->setStyleSheet(QStringLiteral("QTextBrowser { background: %1; }").arg(kCream.name()));
  buildChatInput();

  connect(start_, &PictureButton::clicked, this, [this] { core_->startClick(); });
  connect(pass_, &PictureButton::clicked, this, [this] { core_->passClick(); });
  connect(exchange_, &PictureButton::clicked, this, [this] { core_->exchangeClick(); });
  connect(board_, &BoardView::released, this,
          [this](QPoint at, Qt::MouseButton) { core_->boardRelease(at.x(), at.y(), true); });
  connect(board_, &BoardView::moved, this, [this](QPoint at) { core_->hover(at.x(), at.y()); });
  panel_->setMouseTracking(true);
  panel_->installEventFilter(this);
  status_->setMouseTracking(true);
  status_->installEventFilter(this);
}

void Tchat::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
  startGame_ = file->addAction(QStringLiteral("Start Game"), this, [this] { core_->startClick(); });
  startGame_->setObjectName(QStringLiteral("StartGame1"));
  QAction* exit = file->addAction(QStringLiteral("Exit"), this, &QWidget::close);
  exit->setObjectName(QStringLiteral("Exit1"));

  QMenu* options = menuBar()->addMenu(QStringLiteral("Options"));
  QMenu* speed = options->addMenu(QStringLiteral("Bot Speed"));
  speed->setObjectName(QStringLiteral("BotSpeed1"));
  auto* speeds = new QActionGroup(this);
  for (const auto& [caption, name, ms] :
       {std::tuple{"Slow", "Slow1", 1250}, std::tuple{"Normal", "Normal1", 500},
        std::tuple{"Fast", "Fast1", 250}}) {
    QAction* item = speed->addAction(QLatin1StringView(caption));
    item->setObjectName(QLatin1StringView(name));
    item->setCheckable(true);
    item->setChecked(ms == botSpeedMs_);
    speeds->addAction(item);
    connect(item, &QAction::triggered, this, [this, ms = ms] { setBotSpeed(ms); });
  }
  autoSort_ = options->addAction(QStringLiteral("Auto Sort"));
  autoSort_->setObjectName(QStringLiteral("AutoSort1"));
  autoSort_->setCheckable(true);
  connect(autoSort_, &QAction::triggered, this, [this] { core_->autoSortClick(); });
  justWatch_ = options->addAction(QStringLiteral("Just Watch"));
  justWatch_->setObjectName(QStringLiteral("JustWatch1"));
  justWatch_->setCheckable(true);
  connect(justWatch_, &QAction::triggered, this, [this] { core_->justWatchClick(); });
  buildChatMenus(options);

  QMenu* view = menuBar()->addMenu(QStringLiteral("View"));
  QAction* viewTally = view->addAction(QStringLiteral("View Tally"), this, &Tchat::ViewTally1Click);
  viewTally->setObjectName(QStringLiteral("ViewTally1"));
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
  const client::SeatMenu menu = core_->seatMenuFor(seat);
  removeFromGame_->setEnabled(menu.removeFromGame);
  setToJustWatch_->setEnabled(menu.setToJustWatch);
  unsetJustWatch_->setEnabled(menu.unsetJustWatch);
  // popup(), not exec(): no nested event loop runs inside the click handler while it is open.
  popupKick_->popup(globalPos);
}

bool Tchat::eventFilter(QObject* watched, QEvent* event) {
  for (int marker : {1, 2}) {
    if (watched != flash_[static_cast<std::size_t>(marker)]) continue;
    // The press is kept, so that the release comes back to the marker it began on.
    if (event->type() == QEvent::MouseButtonPress) return true;
    if (event->type() == QEvent::MouseButtonRelease) {
      core_->flashRelease(marker);
      return true;
    }
  }
  // The placeholder goes before the first key reaches the line, Enter included.
  if (watched == mychat_ && event->type() == QEvent::KeyPress &&
      mychat_->text() == kChatPlaceholder)
    mychat_->clear();
  if (watched == logo_ && event->type() == QEvent::MouseButtonRelease) {
    // A press that wandered off the logo before its release is no click.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && logo_->rect().contains(mouse->position().toPoint()))
      effects_.openUrl(kHomePage);
    return true;
  }
  // Off the board the preview has nothing to show.
  if (event->type() == QEvent::MouseMove && (watched == panel_ || watched == status_))
    core_->hoverLeave();
  return QMainWindow::eventFilter(watched, event);
}

void Tchat::setBotSpeed(int ms) {
  botSpeedMs_ = ms;
  if (host_) host_->setBotSpeed(ms);
}

void Tchat::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // Once the window is up, so that the box stands over it and the start goes on behind it.
  if (!tallyError_.isEmpty()) {
    QTimer::singleShot(0, this, [this] { effects_.messageBox(std::exchange(tallyError_, {})); });
  }
  core_->processparams(launch_.parameters);
}

void Tchat::closeEvent(QCloseEvent* event) {
  closing_ = true;
  timer1_.stop();
  QMainWindow::closeEvent(event);
}

void Tchat::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  const int menu = menuBar()->height();
  if (width() < kMinClientWidth || height() - menu < kMinClientHeight)
    resize(std::max(width(), kMinClientWidth), std::max(height(), kMinClientHeight + menu));
}

void Tchat::bringForward() {
  // A later start's request that arrives while the window is closing must not bring it back,
  // or the program would never end.
  if (closing_) return;
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void Tchat::Timer1Timer() {
  core_->tick();
  throttle_.tick();
}

// ---- ClientIo ----

void Tchat::send(std::string_view bytes) {
  if (effects_.send) {
    effects_.send(bytes);
    return;
  }
  if (sock_.state() == QAbstractSocket::ConnectedState)
    sock_.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void Tchat::startHosting() {
  host_ = std::make_unique<TcpHost>(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  host_->setBotSpeed(botSpeedMs_);
  QString error;
  if (!host_->listen(QHostAddress::Any, launch_.port, &error)) {
    systemLine("Cannot host a game: " + error.toStdString() + ".");
    host_.reset();
    hostingFailed_ = true;
  }
}

void Tchat::connectTo(std::string_view address) {
  // Without its own host a hosting window would find somebody else's on that port.
  if (hostingFailed_) return;
  QString host = fromUtf8(address);
  quint16 port = host_ ? host_->serverPort() : launch_.port;
  // "address:port", also "[v6 address]:port"; a bare IPv6 address has more than one colon.
  const qsizetype colon = host.lastIndexOf(u':');
  if (colon > 0 && (host.count(u':') == 1 || host.startsWith(u'['))) {
    bool ok = false;
    const uint asked = host.mid(colon + 1).toUInt(&ok);
    if (ok && asked > 0 && asked <= 65535) {
      port = static_cast<quint16>(asked);
      host = host.left(colon);
    }
  }
  if (host.startsWith(u'[') && host.endsWith(u']')) host = host.mid(1, host.size() - 2);
  sock_.connectToHost(host, port);
}

void Tchat::openLobbyLink() {
  lobby_.connectToHost(QHostAddress::LocalHost, kLobbyPort);
}

void Tchat::closeWindow() {
  if (!closing_) close();
}

void Tchat::playSound(std::string_view name) {
  if (playSounds_->isChecked()) effects_.playSound(fromUtf8(name));
}

void Tchat::messageBox(std::string_view text) {
  effects_.messageBox(fromUtf8(text));
}

void Tchat::spyListAdd(std::string_view entry) {
  spyList_.append(fromUtf8(entry));
  Q_EMIT spyListChanged();
}

bool Tchat::spyListRemove(std::string_view entry) {
  if (!spyList_.removeOne(fromUtf8(entry))) return false;
  Q_EMIT spyListChanged();
  return true;
}

void Tchat::viewChanged() {
  refresh();
}

std::vector<std::string> Tchat::otherPlayers() const {
  std::vector<std::string> players;
  const client::ClientView& view = core_->view();
  for (int seat = 1; seat <= client::kSeatCount; ++seat) {
    const std::string& name = view.seats[static_cast<std::size_t>(seat)].name;
    if (seat == core_->mynumber() || name == client::kWaiting) continue;
    players.push_back(name);
  }
  return players;
}

void Tchat::ViewTally1Click() {
  tallylist_->loadchecklist(otherPlayers());
  tallylist_->show();
  tallylist_->raise();
  tallylist_->activateWindow();
}

void Tchat::addGame(std::string_view name) {
  tallylist_->addgame(otherPlayers(), name);
}

void Tchat::showGameStart() {
  gamestart_->show();
  gamestart_->raise();
  gamestart_->activateWindow();
}

// Shows what the client's rules left in the view.
void Tchat::refresh() {
  const client::ClientView& v = core_->view();
  board_->update();
  for (int seat = 1; seat <= client::kSeatCount; ++seat) {
    const auto i = static_cast<std::size_t>(seat);
    const client::SeatView& s = v.seats[i];
    showFitted(names_[i], fromUtf8(s.name));
    names_[i]->setToolTip(fromUtf8(s.botName));
    names_[i]->setVisible(s.nameVisible);
    scores_[i]->setText(fromUtf8(s.score));
    scores_[i]->setVisible(s.scoreVisible);
    const int colour = s.colourPicture - client::kFirstChipPicture;
    const bool coloured = colour >= 1 && colour <= 3;
    if (coloured) colours_[i]->setPixmap(seatChips_[static_cast<std::size_t>(colour)]);
    colours_[i]->setVisible(coloured);
    eyes_[i]->setVisible(s.eyes);
    winners_[i]->setVisible(s.winner);
  }
  notPlaying_[3]->setVisible(v.notplaying3);
  notPlaying_[4]->setVisible(v.notplaying4);
  showFitted(status_, fromUtf8(v.status));
  showFitted(playto_, fromUtf8(v.playtoscore));

  for (int slot = 1; slot <= 7; ++slot) {
    const client::HandSlot& h = v.hand[static_cast<std::size_t>(slot)];
    HandCard* card = cards_[static_cast<std::size_t>(slot)];
    card->setCard(h.card);
    card->move(h.left, h.top);
    card->show();
  }
  if (v.newCardFrame && v.newCardSlot >= 1 && v.newCardSlot <= 7) {
    const client::HandSlot& h = v.hand[static_cast<std::size_t>(v.newCardSlot)];
    newCard_->move(h.left - 4, h.top - 4);
    newCard_->show();
    newCard_->lower();
  } else {
    newCard_->hide();
  }

  const auto place = [](QWidget* marker, const client::SquareMarker& m) {
    marker->move(client::kSquarePixels * m.x, client::kSquarePixels * m.y);
    marker->setVisible(m.visible);
    if (m.visible) marker->raise();
  };
  place(highlite_, v.highlite);
  place(bomb_, v.bomb);
  place(flash_[1], v.flash1);
  place(flash_[2], v.flash2);

  if (v.turnSeat >= 1 && v.turnSeat <= client::kSeatCount) {
    turn_->move(kTurnX, kColourY[static_cast<std::size_t>(v.turnSeat)]);
    turn_->show();
  } else {
    turn_->hide();
  }
  mouseover_->setCard(v.mouseoverTag);
  pass_->setVisible(v.passButton);
  exchange_->setVisible(v.exchangeButton);
  start_->setVisible(v.startButton);
  startGame_->setEnabled(v.startGameEnabled);
  justWatch_->setChecked(v.justWatchChecked);
  autoSort_->setChecked(v.autoSort);
}

}  // namespace kivane
