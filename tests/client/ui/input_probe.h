#pragma once
// How long a player's input waits in a busy window, and how much memory the window takes on.
// Shared by the window tests and bench/bench_chat.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <ctime>
#include <functional>

#if defined(__SANITIZE_ADDRESS__)
#define KIVANE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVANE_ADDRESS_SANITIZER 1
#endif
#endif
#if KIVANE_ADDRESS_SANITIZER
// From the sanitizer runtime; GCC installs no header that declares it.
extern "C" void __sanitizer_purge_allocator();
#else
#include <malloc.h>
#endif

namespace kivane::testing {

// Posts a key press to a widget again and again, each as soon as the last one was handled, and
// keeps the longest wait between posting and handling: what a player at the keyboard would have
// felt while the window worked. Timed with the monotonic clock the event loop runs on, and with
// the thread's own processor time: on a machine busy with other work the first also counts the
// time the thread was not running, the second only the work the window did meanwhile.
class InputProbe : public QObject {
 public:
  explicit InputProbe(QWidget* target) : target_(target) {
    target_->installEventFilter(this);
    clock_.start();
  }
  ~InputProbe() override {
    if (target_) target_->removeEventFilter(this);
  }
  InputProbe(const InputProbe&) = delete;
  InputProbe& operator=(const InputProbe&) = delete;

  void start() {
    running_ = true;
    post();
  }
  // Posts no more; a press already posted is still measured when it is handled.
  void stop() { running_ = false; }
  double longestWaitMs() const { return static_cast<double>(longestNs_) / 1e6; }
  double longestBusyMs() const { return static_cast<double>(longestBusyNs_) / 1e6; }
  int handled() const { return handled_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != target_ || event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(event)->key() != kProbeKey)
      return QObject::eventFilter(watched, event);
    longestNs_ = std::max(longestNs_, clock_.nsecsElapsed() - postedAt_);
    longestBusyNs_ = std::max(longestBusyNs_, threadNs() - postedBusy_);
    ++handled_;
    pending_ = false;
    if (running_) post();
    return true;  // measured, and no input for the widget itself
  }

 private:
  // A key no keyboard has, so that nothing in the window acts on it.
  static constexpr int kProbeKey = Qt::Key_F35;

  void post() {
    if (pending_ || !target_) return;
    pending_ = true;
    postedAt_ = clock_.nsecsElapsed();
    postedBusy_ = threadNs();
    QCoreApplication::postEvent(target_,
                                new QKeyEvent(QEvent::KeyPress, kProbeKey, Qt::NoModifier));
  }

  static qint64 threadNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
  }

  QPointer<QWidget> target_;
  QElapsedTimer clock_;
  qint64 postedAt_ = 0;
  qint64 longestNs_ = 0;
  qint64 postedBusy_ = 0;
  qint64 longestBusyNs_ = 0;
  int handled_ = 0;
  bool running_ = false;
  bool pending_ = false;
};

// Runs the event loop, as the program does, until `done` holds or `timeoutMs` have passed; true
// when `done` held. Unlike QTest::qWaitFor it never sleeps, so timers fire at their pace.
inline bool runUntil(const std::function<bool()>& done, int timeoutMs) {
  QEventLoop loop;
  QTimer poll;
  QElapsedTimer clock;
  clock.start();
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done() || clock.hasExpired(timeoutMs)) loop.quit();
  });
  poll.start(5);
  loop.exec();
  return done();
}

// The resident memory of this process in kilobytes ("VmRSS" of /proc/self/status), once the
// allocator has handed back what is free: what the process holds, not what its allocator keeps at
// hand (AddressSanitizer keeps freed blocks in quarantine). 0 where there is no such file.
inline long residentKb() {
#if KIVANE_ADDRESS_SANITIZER
  __sanitizer_purge_allocator();
#else
  malloc_trim(0);
#endif
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  // Read whole: a file of /proc reports no size, so it is at its end before the first read.
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}

}  // namespace kivane::testing
