// kivane-soak: a long run of the host under scripted clients, or a storm of attacks against a
// host program, for finding what only time or hostility brings out.

#include <QCoreApplication>
#include <chrono>
#include <cstdio>

#include "app/quit_on_signal.h"
#include "app/soak/asan.h"
#include "app/soak/soak_options.h"

#ifdef KIVANE_ASAN
// AddressSanitizer holds freed memory back for up to 256 MB before it is used again, which a
// soak of many minutes would read as growth; 16 MB still catches a use soon after a free, and
// leaves the resident memory meaning what it means without the sanitizer. ASAN_OPTIONS still
// overrides it.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}
#endif

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const kivane::soak::ParsedSoakCommandLine parsed =
      kivane::soak::parseSoakOptions(QCoreApplication::arguments().mid(1));
  if (!parsed.ok()) {
    std::fprintf(stderr, "kivane-soak: %s\n", parsed.error.toLocal8Bit().constData());
    return 2;
  }
  kivane::soak::SoakCommandLine options = parsed.options;
  if (options.help) {
    std::fputs(kivane::soak::soakUsage().toLocal8Bit().constData(), stdout);
    return 0;
  }
  QString error;
  const bool routed = options.storm
                          ? kivane::onTerminationSignals(&app, kivane::soak::stopStorm, &error)
                          : kivane::quitOnTerminationSignals(app, &error);
  if (!routed) {
    std::fprintf(stderr, "kivane-soak: %s\n", error.toLocal8Bit().constData());
    return 2;
  }
  if (!options.seeded) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    options.soak.seed = options.attack.seed = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now).count());
  }
  return options.storm ? kivane::soak::runStorm(options.attack)
                       : kivane::soak::runSoak(options.soak);
}
