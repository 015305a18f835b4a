// The lobby download window, offscreen, against a small web server on 127.0.0.1: the progress it
// shows, the checked installer started, and every way a download is refused or cut short leaving
// no file behind.
#include "windows/download.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// Texts in failure messages as text.
void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace kivane {
namespace {

using namespace std::chrono_literals;

// Answers every request with `status` and `body`; with `withhold` set, the last that many bytes
// of the body are never sent and the connection stays open.
class WebServer {
 public:
  // Port 0 lets the system pick a free loopback port, which address() reads back. sockets_ owns
  // every accepted connection so that each one lives as long as the server, and every arrival of
  // bytes on one goes to answer.
  WebServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        sockets_.emplace_back(socket);
        QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { answer(socket); });
      }
    });
  }
  // Applies to the requests answered after the call.
  void set(QByteArray status, QByteArray body, qsizetype withhold = 0) {
    status_ = std::move(status);
    body_ = std::move(body);
    withhold_ = withhold;
  }
  QString address(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(path);
  }
  int requests() const { return requests_; }

 private:
  // Gathers bytes until the blank line that ends the request headers, then answers once. request_
  // is shared by all sockets, so requests are expected one at a time.
  void answer(QTcpSocket* socket) {
    request_ += socket->readAll();
    if (!request_.contains("\r\n\r\n")) return;
    request_.clear();
    ++requests_;
    // Content-Length always names the full body. When bytes are withheld, the client keeps waiting
    // for them, which is what the stall and Stop cases rely on.
    socket->write("HTTP/1.1 " + status_ +
                  "\r\nContent-Length: " + QByteArray::number(body_.size()) +
                  "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n");
    // For example, a 1000-byte body with withhold 900 sends only the first 100 bytes and leaves
    // the socket open.
    socket->write(body_.left(body_.size() - withhold_));
    if (withhold_ == 0) socket->disconnectFromHost();
  }

  QTcpServer server_;
  std::vector<std::unique_ptr<QTcpSocket>> sockets_;
  QByteArray request_;
  QByteArray status_ = "200 OK";
  QByteArray body_;
  qsizetype withhold_ = 0;
  int requests_ = 0;
};

QString sha256(const QByteArray& bytes) {
  // Lower-case hex of the SHA-256, the form the tests configure as the expected checksum.
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

class Download : public ::testing::Test {
 protected:
  // `realStart`: the installer is really started, as the game does; else starts are recorded.
  void make(bool realStart = false) {
    // Unless realStart is set, start only records "program arguments" and reports success. Message
    // boxes and exits are always recorded instead of shown or performed.
    DownloadEffects effects;
    if (!realStart) {
      effects.start = [this](const QString& program, const QStringList& arguments) {
        started_ << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        return true;
      };
    }
    effects.messageBox = [this](const QString& text) { boxes_ << text; };
    effects.exitGame = [this] { ++exits_; };
    window_ = std::make_unique<Tdownload>(effects);
    // Texts sent for "infolabel" go to info_, and texts for any other label to info3_.
    QObject::connect(window_.get(), &Tdownload::infoChanged,
                     [this](const QString& label, const QString& text) {
                       (label == u"infolabel" ? info_ : info3_) << text;
                     });
    QObject::connect(window_.get(), &Tdownload::transferEnded, [this] { ++ended_; });
    window_->show();
  }
  DownloadSource source(const QString& file, const QByteArray& expected) {
    // The third field is left empty here; the launcher test below fills it with the launcher's
    // path.
    return {server_.address(file), sha256(expected), {}, folder_.path()};
  }
  QPushButton* button(const char* name) { return window_->findChild<QPushButton*>(name); }
  void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
  bool waitForEnd() {
    // Polls the event loop for up to 10 s until transferEnded has fired at least once.
    return QTest::qWaitFor([this] { return ended_ > 0; }, 10000);
  }
  // Lists only files, so a directory entry cannot hide a left-over download.
  QStringList filesLeft() const { return QDir(folder_.path()).entryList(QDir::Files); }

  // Members are destroyed in reverse order, so the window goes before the server and the temporary
  // folder it uses.
  QTemporaryDir folder_;
  WebServer server_;
  std::unique_ptr<Tdownload> window_;
  QStringList info_, info3_, boxes_, started_;
  int exits_ = 0;
  int ended_ = 0;
};

TEST_F(Download, ChecksAndStartsTheInstallerThenLeavesTheGame) {
  QTemporaryDir elsewhere;
  const QString marker = elsewhere.filePath(QStringLiteral("installed"));
  // The installer is a shell script that writes its arguments to a marker in another folder, so
  // the real run can be observed.
  const QByteArray installer = "#!/bin/sh\necho \"$@\" > '" + marker.toUtf8() + "'\n";
  server_.set("200 OK", installer);
  make(true);
  window_->setSource(source(QStringLiteral("get/lobbysetup.sh"), installer));
  info3_.clear();  // the window's idle text, gone with the address
  click("getbutton");
  ASSERT_TRUE(waitForEnd());

  const QString size = QString::number(installer.size());
  // A dot for the status line and each of the three header lines.
  EXPECT_EQ(info_, QStringList(
                       {"Loading", "Loading....", size + " bytes", "Received " + size + " bytes"}));
  EXPECT_EQ(info3_, QStringList({"Downloading: lobbysetup.sh", "Installing"}));
  EXPECT_EQ(window_->findChild<QLabel*>("infolabel2")->text(), "lobbysetup.sh");
  EXPECT_TRUE(boxes_.isEmpty()) << boxes_.join(u'|').toStdString();
  EXPECT_EQ(exits_, 1);
  // kRunning, the exit request and the re-enabled Get button together show that the installer was
  // started and the window returned to idle.
  EXPECT_EQ(window_->outcome(), Tdownload::kRunning);
  EXPECT_EQ(window_->installerPath(), folder_.filePath(QStringLiteral("lobbysetup.sh")));
  EXPECT_TRUE(QFileInfo(window_->installerPath()).isExecutable());
  EXPECT_TRUE(button("getbutton")->isEnabled());
  EXPECT_FALSE(button("abortbutton")->isEnabled());

  // The installer ran, unattended.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(marker).size() > 0; }, 10000));
  QFile ran(marker);
  ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
  EXPECT_EQ(ran.readAll(), "/SP- /silent /noicons\n");
}

TEST_F(Download, AnHttpErrorStartsNothingAndLeavesNoFile) {
  server_.set("404 Not Found", "no such file");
  make();
  window_->setSource(source(QStringLiteral("setup.sh"), "anything"));
  click("getbutton");
  ASSERT_TRUE(waitForEnd());

  // On a 404, the progress opens with "Loading" and ends with "Download Aborted", and the file
  // name is never announced as downloading.
  EXPECT_EQ(info_.front(), "Loading");
  EXPECT_EQ(info_.back(), "Download Aborted");
  EXPECT_FALSE(info3_.contains("Downloading: setup.sh")) << info3_.join(u'|').toStdString();
  EXPECT_EQ(window_->outcome(), Tdownload::kAborted);
  EXPECT_TRUE(started_.isEmpty());
  EXPECT_EQ(exits_, 0);
  EXPECT_TRUE(filesLeft().isEmpty()) << filesLeft().join(u'|').toStdString();
  EXPECT_TRUE(button("getbutton")->isEnabled());
  EXPECT_FALSE(button("abortbutton")->isEnabled());
}

// Transfers stopped before their end: by the player, by silence, or for their size.
TEST_F(Download, ATransferCutShortStartsNothingAndLeavesNoFile) {
  struct Case {
    const char* name;
    qsizetype withhold;
    qint64 maxBytes;
    bool clickStop;
    QString info;
    QString info3;
  };
  // Both stopped cases withhold 900 of 1000 bytes. With Stop, the 60 s stall limit leaves only the
  // click to end the transfer; without it, 300 ms of silence ends it. The third sends everything
  // but allows only 999 bytes, under the announced 1000; 1 << 20 keeps the size limit out of the
  // way elsewhere.
  const Case cases[] = {
      {"Stop Download mid-transfer", 900, 1 << 20, true, "Download has been aborted.",
       "Download Aborted"},
      {"no byte for the stall time", 900, 1 << 20, false, "Download has been aborted.",
       "Download Aborted"},
      {"announced larger than allowed", 0, 999, false, "Download Aborted",
       "The lobby installer is too large."},
  };
  const QByteArray body(1000, 'x');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.set("200 OK", body, c.withhold);
    make();
    // make() replaces the window, but the fixture's lists and counters persist, so they are reset
    // per case.
    ended_ = 0;
    info_.clear();
    DownloadSource from = source(QStringLiteral("setup.sh"), body);
    from.maxBytes = c.maxBytes;
    from.stallTimeout = c.clickStop ? 60s : 300ms;
    window_->setSource(from);
    click("getbutton");
    if (c.clickStop) {
      // "100 bytes" shows the sent part has arrived. The partial file exists and no end has been
      // signalled before Stop is clicked.
      ASSERT_TRUE(QTest::qWaitFor([&] { return info_.contains("100 bytes"); }, 10000))
          << info_.join(u'|').toStdString();
      EXPECT_TRUE(QFile::exists(folder_.filePath(QStringLiteral("setup.sh"))));
      EXPECT_EQ(ended_, 0);
      click("abortbutton");
    }
    ASSERT_TRUE(waitForEnd());
    // A stop shows its reason in infolabel, while a size refusal shows "Download Aborted" there
    // and the reason in infolabel3.
    EXPECT_EQ(window_->findChild<QLabel*>("infolabel")->text(), c.info);
    EXPECT_EQ(window_->findChild<QLabel*>("infolabel3")->text(), c.info3);
    EXPECT_EQ(window_->outcome(), Tdownload::kAborted);
    EXPECT_TRUE(started_.isEmpty());
    EXPECT_TRUE(boxes_.isEmpty());
    EXPECT_TRUE(filesLeft().isEmpty()) << filesLeft().join(u'|').toStdString();
    EXPECT_TRUE(button("getbutton")->isEnabled());
    EXPECT_FALSE(button("abortbutton")->isEnabled());
  }
}

// An installer is started only when it is the expected file fetched over the web.
TEST_F(Download, AnUncheckedInstallerIsRefusedAndDeleted) {
  const QByteArray body = "#!/bin/sh\necho tampered\n";
  struct Case {
    const char* name;
    QString sha256;
  };
  // The body is fetched in both cases; the checksum is wrong or absent, so the file must be
  // deleted and nothing started.
  const Case cases[] = {
      {"another file's checksum", sha256("#!/bin/sh\necho genuine\n")},
      {"no checksum configured", QString()},
  };
  server_.set("200 OK", body);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make();
    ended_ = 0;
    boxes_.clear();
    window_->setSource({server_.address(QStringLiteral("setup.sh")), c.sha256, {}, folder_.path()});
    click("getbutton");
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(boxes_, QStringList{"An Error has Occurred."});
    EXPECT_TRUE(started_.isEmpty());
    EXPECT_EQ(exits_, 0);
    EXPECT_TRUE(filesLeft().isEmpty()) << filesLeft().join(u'|').toStdString();
  }

  // Only the web's schemes are fetched at all.
  for (const QString& address : {QStringLiteral("ftp://127.0.0.1/setup.sh"),
                                 QStringLiteral("file:///bin/sh"), QStringLiteral("http://")}) {
    SCOPED_TRACE(address.toStdString());
    make();
    boxes_.clear();
    window_->setSource({address, sha256(body), {}, folder_.path()});
    click("getbutton");
    EXPECT_EQ(boxes_, QStringList{"An Error has Occurred."});
    EXPECT_EQ(window_->outcome(), Tdownload::kNone);
    EXPECT_TRUE(filesLeft().isEmpty());
  }
  // Exactly two requests: the two checksum cases. None of the refused addresses reached the
  // server.
  EXPECT_EQ(server_.requests(), 2);
}

TEST_F(Download, CapitalHexOfTheRightChecksumIsAccepted) {
  const QByteArray body = "#!/bin/sh\n";
  server_.set("200 OK", body);
  make();
  window_->setSource(
      {server_.address(QStringLiteral("setup.sh")), sha256(body).toUpper(), {}, folder_.path()});
  click("getbutton");
  ASSERT_TRUE(waitForEnd());
  EXPECT_EQ(started_,
            QStringList{folder_.filePath(QStringLiteral("setup.sh")) + " /SP- /silent /noicons"});
  EXPECT_EQ(exits_, 1);
}

TEST_F(Download, WithNoAddressThereIsNothingToDownload) {
  make();
  window_->setSource({QString(), QString(), QString(), folder_.path()});
  EXPECT_FALSE(button("getbutton")->isEnabled());
  EXPECT_EQ(window_->findChild<QLabel*>("infolabel3")->text(),
            "There is nothing to download: no lobby address is set.");
  // Calls the handler directly, past the disabled button; it must still do nothing and send no
  // request.
  window_->getbuttonClick();
  EXPECT_EQ(window_->outcome(), Tdownload::kNone);
  EXPECT_EQ(server_.requests(), 0);

  // Configured later, the window offers the download.
  window_->setSource(source(QStringLiteral("setup.sh"), "x"));
  EXPECT_TRUE(button("getbutton")->isEnabled());
  EXPECT_EQ(window_->findChild<QLabel*>("infolabel3")->text(), "");
}

TEST_F(Download, PlayWithOthersStartsAnInstalledLauncherOrSaysHowToFindIt) {
  const QString launcher = folder_.filePath(QStringLiteral("lobby"));
  QFile file(launcher);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\n");
  file.close();
  const QString howTo =
      "Please close the game and open the Norvik Lobby using the icon on your desktop or using "
      "the your Window's start-up menu.";
  make();
  // The three launchers are an empty path, a path that does not exist, and an existing file
  // without execute permission. Each must give the same advice box.
  for (const QString& missing : {QString(), folder_.filePath(QStringLiteral("gone")), launcher}) {
    // The last is there but may not be run.
    window_->setSource({QString(), QString(), missing, folder_.path()});
    click("Button2");
  }
  EXPECT_EQ(boxes_, QStringList({howTo, howTo, howTo}));
  EXPECT_TRUE(started_.isEmpty());

  // The last source set still names the launcher, so once it is executable Button2 starts it with
  // no arguments. The trailing space comes from joining an empty list in the fixture's start.
  file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
  click("Button2");
  EXPECT_EQ(started_, QStringList{launcher + " "});
  EXPECT_EQ(exits_, 1);

  click("Button1");
  EXPECT_FALSE(window_->isVisible());
}

}  // namespace
}  // namespace kivane
