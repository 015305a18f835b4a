/*
 * Offers to fetch and run the lobby installer, or to start an installed launcher, from a small
 * dialog. getbuttonClick checks the address, opens the target file and starts a GET.
 * headersArrived, dataArrived and transferFinished then drive the transfer, each restarting the
 * stall timer, and every stop goes through abort into transferFinished. These slots share
 * outcome_, reply_ and file_: a non-null reply_ means a transfer is running, and outcome_ decides
 * at the end whether the file is thrown away or hashed and started. The effects hooks let starting
 * a process, showing a message and quitting be swapped out; the constructor fills any hook left
 * empty.
 */
#include "windows/download.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <utility>

#include "windows/table_look.h"

namespace kivane {

namespace {

// An unattended installer run: no questions, no start-menu icons.
const QStringList kInstallerArguments{QStringLiteral("/SP-"), QStringLiteral("/silent"),
                                      QStringLiteral("/noicons")};
// The one text of every failure box; the details go in the info labels.
const QString kError = QStringLiteral("An Error has Occurred.");
const QString kAbortedText = QStringLiteral("Download Aborted");

QLabel* label(QWidget* parent, const char* name, QRect at) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1StringView(name));
  label->setGeometry(at);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect at) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1StringView(name));
  button->setGeometry(at);
  return button;
}

// Falls back to a subfolder of the temporary folder when the platform gives no cache location.
QString cacheFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (folder.isEmpty()) folder = QDir::temp().filePath(QStringLiteral("Kivane"));
  return folder;
}

}  // namespace

Tdownload::Tdownload(DownloadEffects effects, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), effects_(std::move(effects)) {
  setObjectName(QStringLiteral("download"));
  setWindowTitle(QStringLiteral("Download The Norvik Lobby"));
  setFixedSize(kClientSize);
  paintLikeTable(this);
  // Empty hooks get defaults here, so the rest of the class calls every hook without a null check.
  if (!effects_.start) {
    effects_.start = [](const QString& program, const QStringList& arguments) {
      // Detached, so the installer keeps running after this program quits.
      return QProcess::startDetached(program, arguments);
    };
  }
  if (!effects_.messageBox) {
    effects_.messageBox = [this](const QString& text) {
      QMessageBox::information(this, windowTitle(), text);
    };
  }
  if (!effects_.exitGame) effects_.exitGame = [] { QGuiApplication::quit(); };

  auto* intro = label(this, "label_intro", {15, 8, 400, 44});
  intro->setWordWrap(true);
  intro->setText(
      QStringLiteral("Players find each other for multi-player games in the Norvik Lobby. "
                     "Install it now, or play a solo game against the computer."));
  getbutton_ =
      button(this, "getbutton", QStringLiteral("Download And Install The Norvik Lobby Now"),
             {40, 60, 350, 32});
  abortbutton_ = button(this, "abortbutton", QStringLiteral("Stop Download"), {140, 98, 150, 26});
  abortbutton_->setEnabled(false);
  infolabel_ = label(this, "infolabel", {10, 132, 410, 20});
  // Stands where infolabel stands but stays hidden; it only holds the file name that "Downloading:
  // " repeats.
  infolabel2_ = label(this, "infolabel2", {10, 132, 410, 20});
  infolabel2_->hide();
  infolabel3_ = label(this, "infolabel3", {10, 154, 410, 20});
  button1_ = button(this, "Button1", QStringLiteral("Play Solo Game"), {40, 200, 160, 32});
  button2_ = button(this, "Button2", QStringLiteral("Play with Others"), {230, 200, 160, 32});

  network_ = new QNetworkAccessManager(this);
  // Single shot and restarted by each event, so it fires only after stallTimeout without progress,
  // and then stops the transfer as the stop button would.
  stall_.setSingleShot(true);
  connect(&stall_, &QTimer::timeout, this, &Tdownload::abortbuttonClick);
  connect(getbutton_, &QPushButton::clicked, this, &Tdownload::getbuttonClick);
  connect(abortbutton_, &QPushButton::clicked, this, &Tdownload::abortbuttonClick);
  connect(button1_, &QPushButton::clicked, this, &Tdownload::Button1Click);
  connect(button2_, &QPushButton::clicked, this, &Tdownload::Button2Click);
  // Starts with an empty source, so the download button is disabled and the "nothing to download"
  // notice shows.
  setSource({});
}

Tdownload::~Tdownload() {
  // A transfer cut short by the end of the program leaves no partial file.
  if (reply_) {
    // Set before abort, so the finish handler treats the transfer as stopped and removes the
    // partial file instead of checking or running it.
    outcome_ = kAborted;
    reply_->abort();
  }
}

void Tdownload::setSource(DownloadSource source) {
  source_ = std::move(source);
  // During a transfer only the stored source changes; the running transfer keeps its copy in
  // running_, and transferFinished sets the button afterwards.
  if (reply_) return;
  getbutton_->setEnabled(!source_.address.isEmpty());
  if (source_.address.isEmpty())
    setInfo(infolabel3_, QStringLiteral("There is nothing to download: no lobby address is set."));
  else if (infolabel3_->text().startsWith(QStringLiteral("There is nothing")))
    setInfo(infolabel3_, QString());
}

void Tdownload::showCentred() {
  // Without a primary screen, the window shows wherever it already stands.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  show();
  raise();
  activateWindow();
}

void Tdownload::setInfo(QLabel* label, const QString& text) {
  label->setText(text);
  // The label's object name tells listeners which line changed.
  Q_EMIT infoChanged(label->objectName(), text);
}

void Tdownload::failed() {
  effects_.messageBox(kError);
}

void Tdownload::getbuttonClick() {
  // A second click during a transfer, or a click with no address, does nothing.
  if (reply_ || source_.address.isEmpty()) return;
  const QUrl url(source_.address);
  const QString name = url.fileName();
  // Whatever the settings say, nothing but the web's two schemes is fetched and run.
  if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || name.isEmpty()) {
    failed();
    return;
  }
  // Copied, so a setSource during the transfer cannot change the folder, size limit, timeout or
  // hash this transfer uses.
  running_ = source_;
  const QString folder = running_.folder.isEmpty() ? cacheFolder() : running_.folder;
  QDir().mkpath(folder);
  file_.setFileName(QDir(folder).filePath(name));
  // An installer left from an earlier run is not to be started before it is checked again.
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      !file_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    file_.close();
    failed();
    return;
  }
  outcome_ = kRunning;
  received_ = 0;
  documentStarted_ = false;
  infolabel2_->setText(name);
  getbutton_->setEnabled(false);
  abortbutton_->setEnabled(true);
  setInfo(infolabel_, QStringLiteral("Loading"));

  QNetworkRequest request(url);
  // Redirects are followed, but never from https down to http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  reply_ = network_->get(request);
  connect(reply_, &QNetworkReply::metaDataChanged, this, &Tdownload::headersArrived);
  connect(reply_, &QNetworkReply::readyRead, this, &Tdownload::dataArrived);
  connect(reply_, &QNetworkReply::finished, this, &Tdownload::transferFinished);
  stall_.start(running_.stallTimeout);
}

void Tdownload::headersArrived() {
  stall_.start(running_.stallTimeout);
  // The status line and each header line.
  const auto lines = reply_->rawHeaderPairs().size() + 1;
  setInfo(infolabel_, infolabel_->text() + QString(lines, QLatin1Char('.')));
  const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
  // A declared length over the limit stops the transfer before any body arrives; without a length,
  // the limit is checked as bytes come in.
  if (length.isValid() && length.toLongLong() > running_.maxBytes)
    stopTransfer(kAbortedText, QStringLiteral("The lobby installer is too large."));
}

void Tdownload::dataArrived() {
  stall_.start(running_.stallTimeout);
  // Read before the status check, so an error page's bytes are drained and never written.
  const QByteArray bytes = reply_->readAll();
  // An error page is not the document: the failure is told when the transfer ends.
  if (reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 300) return;
  if (!documentStarted_) {
    documentStarted_ = true;
    setInfo(infolabel3_, QStringLiteral("Downloading: ") + infolabel2_->text());
  }
  received_ += bytes.size();
  // Counted before writing: with a limit of 100 and 90 bytes received, a 20-byte chunk makes 110
  // and is not written.
  if (received_ > running_.maxBytes) {
    stopTransfer(kAbortedText, QStringLiteral("The lobby installer is too large."));
    return;
  }
  if (file_.write(bytes) != bytes.size()) {
    stopTransfer(kAbortedText, QStringLiteral("The lobby installer could not be saved."));
    return;
  }
  setInfo(infolabel_, QString::number(received_) + QStringLiteral(" bytes"));
}

void Tdownload::abortbuttonClick() {
  if (reply_) stopTransfer(QStringLiteral("Download has been aborted."), kAbortedText);
}

void Tdownload::stopTransfer(const QString& info, const QString& info3) {
  // Set before abort, so transferFinished throws the file away.
  outcome_ = kAborted;
  setInfo(infolabel_, info);
  setInfo(infolabel3_, info3);
  // Ends in transferFinished, at once.
  reply_->abort();
}

void Tdownload::transferFinished() {
  stall_.stop();
  // Bytes still buffered at the end are written now; after a stop they are dropped.
  if (outcome_ != kAborted && reply_->bytesAvailable() > 0) dataArrived();
  QNetworkReply* reply = reply_;
  // Cleared first, so a new click may start a transfer. deleteLater, because this runs inside the
  // reply's own signal; it also keeps `reply` usable for the error check below.
  reply_ = nullptr;
  reply->deleteLater();
  if (outcome_ != kAborted) {
    file_.flush();
    setInfo(infolabel_,
            QStringLiteral("Received ") + QString::number(file_.size()) + QStringLiteral(" bytes"));
    // A network or HTTP error still counts as aborted even when a body came, so that file is
    // removed.
    if (reply->error() != QNetworkReply::NoError) {
      outcome_ = kAborted;
      setInfo(infolabel_, kAbortedText);
    }
  }
  // Uses source_, the source as it is now, which setSource may have changed during the transfer.
  getbutton_->setEnabled(!source_.address.isEmpty());
  abortbutton_->setEnabled(false);
  file_.close();
  if (outcome_ == kAborted) {
    discardFile();
  } else if (!installerChecks()) {
    discardFile();
    setInfo(infolabel3_, QStringLiteral("The download is not the lobby installer."));
    failed();
  } else {
    setInfo(infolabel3_, QStringLiteral("Installing"));
    file_.setPermissions(file_.permissions() | QFileDevice::ExeOwner);
    // After a successful start the game quits; transferEnded is sent before that, since this
    // method does nothing after exitGame.
    if (effects_.start(file_.fileName(), kInstallerArguments)) {
      Q_EMIT transferEnded();
      effects_.exitGame();
      return;
    }
    failed();
  }
  // Reached on every path except a started installer.
  Q_EMIT transferEnded();
}

void Tdownload::discardFile() {
  file_.close();
  file_.remove();
}

bool Tdownload::installerChecks() {
  // Without a hash in the settings nothing passes, so no download is started unchecked.
  if (running_.sha256.isEmpty() || !file_.open(QIODevice::ReadOnly)) return false;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  const bool read = hash.addData(&file_);
  file_.close();
  // The digest's hex is lowercase; the setting is trimmed and lowercased, so spaces or capitals
  // around it still match.
  return read && hash.result().toHex() == running_.sha256.trimmed().toLower().toLatin1();
}

void Tdownload::Button1Click() {
  close();
}

void Tdownload::Button2Click() {
  const QFileInfo launcher(source_.launcher);
  // Starts the launcher only when the path names an existing executable file; otherwise the user
  // is told to start the lobby by hand.
  if (!source_.launcher.isEmpty() && launcher.isFile() && launcher.isExecutable() &&
      effects_.start(launcher.absoluteFilePath(), {})) {
    // The game quits only once the launcher has started.
    effects_.exitGame();
    return;
  }
  effects_.messageBox(
      QStringLiteral("Please close the game and open the Norvik Lobby using the icon on your "
                     "desktop or using the your Window's start-up menu."));
}

}  // namespace kivane
