// kivane: the game window. Started by the lobby launcher with a name, a host address and "true"
// to join (anything else hosts); started without parameters it hosts a solo game.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <cstdio>

#include "app/application_name.h"
#include "app/quit_on_signal.h"
#include "app/single_instance.h"
#include "client/ui/main_window.h"
#include "client/ui/tile_sets.h"
#include "records/settings_file.h"
#include "records/tally_file.h"

namespace {

// "--port N" may stand anywhere; what is left are the launcher's positional parameters.
bool readCommandLine(const QStringList& arguments, kivane::LaunchOptions& launch, QString& error) {
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == u"--port" || argument.startsWith(u"--port=")) {
      const QString value = argument == u"--port"
                                ? (i + 1 < arguments.size() ? arguments[++i] : QString())
                                : argument.mid(7);
      bool ok = false;
      const uint port = value.toUInt(&ok);
      if (!ok || port == 0 || port > 65535 || value.front() == u'+') {
        error = QStringLiteral("--port takes a number from 1 to 65535, not '%1'").arg(value);
        return false;
      }
      launch.port = static_cast<quint16>(port);
      continue;
    }
    launch.parameters.push_back(argument.toStdString());
  }
  return true;
}

}  // namespace

// With KIVANE_TIMING set, reports on stderr how long the start took until the board was first
// painted, counted from the entry of main().
class FirstPaintTimer : public QObject {
 public:
  explicit FirstPaintTimer(QObject* parent) : QObject(parent) { clock_.start(); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !reported_) {
      reported_ = true;
      std::fprintf(stderr, "kivane: board first painted %lld ms after start\n",
                   static_cast<long long>(clock_.elapsed()));
      watched->removeEventFilter(this);
    }
    return false;
  }

 private:
  QElapsedTimer clock_;
  bool reported_ = false;
};

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  auto* timing = qEnvironmentVariableIsSet("KIVANE_TIMING") ? new FirstPaintTimer(&app) : nullptr;
  kivane::nameApplication();

  kivane::LaunchOptions launch;
  QString error;
  if (!readCommandLine(QApplication::arguments().mid(1), launch, error)) {
    std::fprintf(stderr, "kivane: %s\n", qPrintable(error));
    return 2;
  }

  // A desktop logout sends SIGTERM: close the window as "Exit" does, so that closing work still
  // happens, but without a question that nobody is there to answer.
  // Installed first, so that a signal at any moment of the start finds it.
  QPointer<kivane::Tchat> mainWindow;
  QString signalError;
  const auto closeOrQuit = [&mainWindow] {
    if (mainWindow)
      mainWindow->closeWithoutAsking();
    else
      QCoreApplication::quit();
  };
  if (!kivane::onTerminationSignals(&app, closeOrQuit, &signalError))
    std::fprintf(stderr, "kivane: %s\n", qPrintable(signalError));

  kivane::SingleInstance instance(QStringLiteral("pelzor"));
  if (!instance.claim()) return 0;  // the running copy comes forward instead

  // Held for the whole run, as other programs of the lobby may look for it.
  QLockFile running(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                        .filePath(QStringLiteral("kivane.lock")));
  running.tryLock(0);

  launch.tallyFile = kivane::records::tallyFilePath();
  launch.settingsFile = kivane::records::settingsFilePath();
  launch.tileFolders = kivane::client::tileFolders();
  kivane::Tchat window(std::move(launch));
  mainWindow = &window;
  if (timing)
    window.findChild<QWidget*>(QStringLiteral("paintbox_board"))->installEventFilter(timing);
  QObject::connect(&instance, &kivane::SingleInstance::raiseRequested, &window,
                   &kivane::Tchat::bringForward);
  window.show();
  return QApplication::exec();
}
