// kivane: the game window. Started by the lobby launcher with a name, a host address and "true"
// to join (anything else hosts); started without parameters it hosts a solo game. --help and
// --version answer without opening a window.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <chrono>
#include <cstdio>

#include "app/application_name.h"
#include "app/game_options.h"
#include "app/quit_on_signal.h"
#include "app/single_instance.h"
#include "client/ui/main_window.h"
#include "client/ui/tile_sets.h"
#include "look/artwork_cache.h"
#include "protocol/version.h"
#include "records/settings_file.h"
#include "records/tally_file.h"

namespace {

// Names the build whose pictures are kept: another version or a rebuilt program draws afresh.
QString artworkBuild() {
  const QFileInfo program(QCoreApplication::applicationFilePath());
  return QStringLiteral("%1-%2-%3")
      .arg(QLatin1StringView(kivane::kVersion.data(), kivane::kVersion.size()))
      .arg(program.size())
      .arg(program.lastModified().toSecsSinceEpoch());
}

}  // namespace

// With KIVANE_TIMING set, reports on stderr how far the start had come at each step until the
// board was first painted. The times count from the entry of main(), or from the moment a
// measuring tool started the program when it passes that moment (steady clock, in ns) in
// KIVANE_TIMING_T0, so that loading the libraries is counted too.
class StartTiming : public QObject {
 public:
  StartTiming(QObject* parent, std::chrono::steady_clock::time_point entered)
      : QObject(parent), origin_(entered) {
    bool ok = false;
    const qint64 t0 = qgetenv("KIVANE_TIMING_T0").toLongLong(&ok);
    if (ok) {
      origin_ = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(t0));
      mark("main entered", entered);
    }
  }
  void mark(const char* step,
            std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now()) {
    const auto ms = std::chrono::duration<double, std::milli>(at - origin_);
    std::fprintf(stderr, "kivane: %-18s %7.1f ms\n", step, ms.count());
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      mark("board painted");
      watched->removeEventFilter(this);
    }
    return false;
  }

 private:
  std::chrono::steady_clock::time_point origin_;
};

int main(int argc, char* argv[]) {
  const auto entered = std::chrono::steady_clock::now();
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
  auto* timing =
      qEnvironmentVariableIsSet("KIVANE_TIMING") ? new StartTiming(&app, entered) : nullptr;
  if (timing) timing->mark("application made");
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

  kivane::look::keepArtworkIn(QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
                              artworkBuild());
  launch.tallyFile = kivane::records::tallyFilePath();
  launch.settingsFile = kivane::records::settingsFilePath();
  launch.tileFolders = kivane::client::tileFolders();
  if (timing) timing->mark("records found");
  kivane::Tchat window(std::move(launch));
  mainWindow = &window;
  if (timing) {
    timing->mark("window built");
    window.findChild<QWidget*>(QStringLiteral("paintbox_board"))->installEventFilter(timing);
  }
  QObject::connect(&instance, &kivane::SingleInstance::raiseRequested, &window,
                   &kivane::Tchat::bringForward);
  window.show();
  if (timing) timing->mark("window shown");
  return QApplication::exec();
}
