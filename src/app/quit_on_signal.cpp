#include "app/quit_on_signal.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace kivane {

namespace {

// A signal handler may do almost nothing safely, so it only writes a byte into this pair; the
// event loop watches the other end and quits from there.
int signalPair[2] = {-1, -1};  // [0] written by the handler, [1] read by the event loop

void onTerminationSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalPair[0], &byte, 1);
  errno = savedErrno;
}

QString systemError(const char* what) {
  return QString::fromLatin1(what) + QStringLiteral(": ") +
         QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

bool quitOnTerminationSignals(QCoreApplication& app, QString* error) {
  return onTerminationSignals(
      &app, [] { QCoreApplication::quit(); }, error);
}

bool onTerminationSignals(QObject* context, std::function<void()> action, QString* error) {
  if (signalPair[0] >= 0) return true;
  // Non-blocking both ways: the handler must never wait, and the reader drains until empty.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalPair) != 0) {
    if (error) *error = systemError("cannot create the signal socket pair");
    return false;
  }
  auto* notifier = new QSocketNotifier(signalPair[1], QSocketNotifier::Read, context);
  QObject::connect(notifier, &QSocketNotifier::activated, context, [action = std::move(action)] {
    char bytes[16];
    while (::read(signalPair[1], bytes, sizeof bytes) > 0) {
    }
    action();
  });

  struct sigaction handler {};
  handler.sa_handler = onTerminationSignal;
  sigemptyset(&handler.sa_mask);
  handler.sa_flags = SA_RESTART;
  for (const int number : {SIGINT, SIGTERM}) {
    if (::sigaction(number, &handler, nullptr) != 0) {
      if (error) *error = systemError("cannot install a signal handler");
      return false;
    }
  }
  return true;
}

}  // namespace kivane
