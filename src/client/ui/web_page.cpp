#include "client/ui/web_page.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace kivane::client {

namespace {

// Without a desktop of its own the opener runs the browser and waits for it, so an error long
// after the start is the browser's own ending, not a page that could not be opened.
constexpr qint64 kFailureWindowMs = 30000;

}  // namespace

void openWebPage(const QString& url, QObject* context, std::function<void()> failed) {
  const QPointer<QObject> alive(context);
  auto report = [alive, failed = std::move(failed)] {
    if (alive) failed();
  };
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) {
    if (!QDesktopServices::openUrl(QUrl(url))) QTimer::singleShot(0, context, report);
    return;
  }
  // No parent: the browser it may be waiting for must outlive the window that asked for it.
  auto* process = new QProcess;
  process->setProgram(opener);
  process->setArguments({url});
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  auto started = std::make_shared<QElapsedTimer>();
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, report](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;
                     report();
                     process->deleteLater();
                   });
  QObject::connect(
      process, &QProcess::finished, process,
      [process, report, started](int code, QProcess::ExitStatus status) {
        if ((status != QProcess::NormalExit || code != 0) && started->elapsed() < kFailureWindowMs)
          report();
        process->deleteLater();
      });
  started->start();
  process->start();
}

}  // namespace kivane::client
