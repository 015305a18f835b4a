#pragma once
// The lobby download window `Tdownload`: fetches the lobby launcher's installer, checks it against
// the expected SHA-256 and starts it; or goes on with the solo game, or starts an installed
// launcher.

#include <QFile>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;

namespace kivane {

// Where the installer comes from and what it must be, as the settings file gives them.
struct DownloadSource {
  QString address;   // http or https; empty: nothing to download
  QString sha256;    // hex, any case
  QString launcher;  // an installed lobby launcher; empty or missing: none
  // Where the installer is saved; empty: the user's cache folder.
  QString folder = {};
  // A transfer that brings no byte for this long is stopped like "Stop Download".
  std::chrono::milliseconds stallTimeout = std::chrono::seconds(30);
  // Larger installers are refused: nobody's lobby launcher is this big.
  qint64 maxBytes = qint64{512} * 1024 * 1024;
};

// Starting programs, message boxes and closing the game leave the window through these, so that
// tests record them; each one left empty does the real thing (starting detached, a message box).
struct DownloadEffects {
  std::function<bool(const QString& program, const QStringList& arguments)> start = {};
  std::function<void(const QString& text)> messageBox = {};
  // The main window's "Exit".
  std::function<void()> exitGame = {};
};

class Tdownload : public QWidget {
  Q_OBJECT

 public:
  // `infolabel`'s Tag.
  enum Outcome { kNone = 0, kRunning = 1, kAborted = 2 };
  static constexpr QSize kClientSize{430, 250};

  explicit Tdownload(DownloadEffects effects = {}, QWidget* parent = nullptr);
  ~Tdownload() override;

  // Takes the settings in force; a download under way goes on with what it started with.
  void setSource(DownloadSource source);
  // Shows the window centred on the screen and above the others.
  void showCentred();

  int outcome() const { return outcome_; }
  // The installer's path while and after it is fetched; empty before the first download.
  QString installerPath() const { return file_.fileName(); }

  void getbuttonClick();
  void abortbuttonClick();
  void Button1Click();
  void Button2Click();

 Q_SIGNALS:
  // A status label's text changed: `infolabel` or `infolabel3`.
  void infoChanged(const QString& label, const QString& text);
  // A transfer ended, whichever way, and what follows it (the check, the start) is done.
  void transferEnded();

 private:
  void setInfo(QLabel* label, const QString& text);
  void headersArrived();
  void dataArrived();
  void transferFinished();
  // Stops the transfer and forgets its partial file; the texts say why.
  void stopTransfer(const QString& info, const QString& info3);
  void discardFile();
  bool installerChecks();
  void failed();

  DownloadEffects effects_;
  DownloadSource source_;
  DownloadSource running_;  // the source of the transfer under way
  int outcome_ = kNone;
  qint64 received_ = 0;
  bool documentStarted_ = false;
  QFile file_;
  QTimer stall_;
  QNetworkAccessManager* network_ = nullptr;
  QPointer<QNetworkReply> reply_;
  QPushButton* getbutton_ = nullptr;
  QPushButton* abortbutton_ = nullptr;
  QPushButton* button1_ = nullptr;
  QPushButton* button2_ = nullptr;
  QLabel* infolabel_ = nullptr;
  QLabel* infolabel2_ = nullptr;
  QLabel* infolabel3_ = nullptr;
};

}  // namespace kivane
