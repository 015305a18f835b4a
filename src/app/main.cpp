// kivane: the game window. Started by the lobby launcher with a name, a host address and "true"
// to join (anything else hosts); started without parameters it hosts a solo game. --help and
// --version answer without opening a window.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <cstdio>

#include "app/application_name.h"
#include "app/game_options.h"
#include "app/quit_on_signal.h"
#include "app/single_instance.h"
#include "client/ui/main_window.h"
#include "client/ui/tile_sets.h"
#include "records/settings_file.h"
#include "records/tally_file.h"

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
  // Read before the application exists, so that --help and --version need no display.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const kivane::ParsedGameCommandLine parsed = kivane::parseGameOptions(arguments);
  if (!parsed.ok() || parsed.options.help || parsed.options.version) {
    const QString text = !parsed.ok() ? QStringLiteral("kivane: ") + parsed.error + u'\n'
                         : parsed.options.version ? kivane::versionLine("kivane")
                                                  : kivane::gameUsage();
    std::fputs(text.toLocal8Bit().constData(), parsed.ok() ? stdout : stderr);
    return parsed.ok() ? 0 : 2;
  }

  QApplication app(argc, argv);
  auto* timing = qEnvironmentVariableIsSet("KIVANE_TIMING") ? new FirstPaintTimer(&app) : nullptr;
  kivane::nameApplication();

  kivane::LaunchOptions launch;
  launch.parameters = parsed.options.parameters;
  launch.port = parsed.options.port;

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
