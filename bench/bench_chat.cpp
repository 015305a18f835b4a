// What a hostile host's chat costs a game window: a real window, drawn offscreen, takes the host's
// messages through its own dispatch timer while a key press waits in its queue. The time column is
// the longest any key press waited (the window's input delay); drain_ms is how long the window
// took to dispatch everything it was sent, rss_MB how much its memory grew.
//
//   bench_chat [--benchmark_filter=...]     (QT_QPA_PLATFORM=offscreen unless set)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <string>
#include <string_view>

#include "client/ui/input_probe.h"
#include "client/ui/main_window.h"

namespace kivane {
namespace {

// Messages as the host frames them, spelt out so that any version of the window reads them.
std::string message(std::string_view command, int n, std::string_view text) {
  return std::string(command) + "+" + std::to_string(n) + "+" + std::string(text) + '\xFF';
}
std::string chat(int n, std::string_view text) {
  return message("CMD_chat", n, text);
}

// Logged in as seat 1, with Bo in seat 2.
std::string login() {
  return "CMD_sendlogininfo+1\xFF" + message("CMD_newplayerinfo", 1, "Ann") +
         message("CMD_newplayerinfo", 2, "Bo");
}

// One line of 30,000 one-letter words: 60 KB.
std::string shortWords() {
  std::string line = "Bo chats: ";
  for (int i = 0; i < 30'000; ++i) line += "w ";
  return chat(2, line + "|clRed");
}

// One line of 12,000 smiley codes: 60 KB.
std::string smileys() {
  std::string line = "Bo chats: ";
  for (int i = 0; i < 12'000; ++i) line += ":)#" + std::to_string(10 + i % 18);
  return chat(2, line + "|clRed");
}

enum class Colours { kOne, kAlternating, kNew };

// `count` lines of Bo's: in one colour, in two by turns, or each in a colour not seen before.
std::string lines(int count, Colours colours) {
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    const std::string colour = colours == Colours::kNew ? std::to_string(i + 1)
                               : colours == Colours::kAlternating && i % 2 == 1 ? "clBlue"
                                                                                : "clRed";
    bytes +=
        chat(2, "Bo chats: line " + std::to_string(i) + " of the flood www.a.example|" + colour);
  }
  return bytes;
}

// `count` lines as long as the view shows, of words, links and smileys, in alternating colours.
std::string fullLines(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    std::string line = "Bo chats: ";
    while (line.size() < 1100) line += "a www.a.example :)#15 ";
    bytes += chat(2, line + (i % 2 == 1 ? "|clBlue" : "|clRed"));
  }
  return bytes;
}

struct Figures {
  double inputDelayMs = 0;
  double drainMs = 0;
  double rssMb = 0;
};

// Runs the event loop until the window's queue is empty and a few frames more have passed.
double drain(Tchat& window) {
  QElapsedTimer clock;
  clock.start();
  double drained = 0;
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (window.core().queuedLines() != 0) return;
    if (drained == 0) drained = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (static_cast<double>(clock.elapsed()) > drained + 100) loop.quit();
  });
  poll.start();
  loop.exec();
  return drained;
}

Figures feed(const std::string& bytes) {
  Tchat window({{"Ann"}, 0}, {[](const QString&) {}, [](const QString&) {}, [](const QString&) {},
                              [](std::string_view) {}});
  window.show();
  window.core().received(login());
  drain(window);

  auto* input = window.findChild<QLineEdit*>(QStringLiteral("mychat"));
  testing::InputProbe probe(input);
  const long before = testing::residentKb();
  probe.start();
  window.core().received(bytes);
  Figures figures;
  figures.drainMs = drain(window);
  probe.stop();
  QCoreApplication::processEvents();
  figures.inputDelayMs = probe.longestWaitMs();
  figures.rssMb = static_cast<double>(testing::residentKb() - before) / 1024;
  return figures;
}

void BM_Chat(benchmark::State& state, std::string (*load)()) {
  const std::string bytes = load();
  for (auto _ : state) {
    const Figures figures = feed(bytes);
    state.SetIterationTime(figures.inputDelayMs / 1000);
    state.counters["drain_ms"] = figures.drainMs;
    state.counters["rss_MB"] = figures.rssMb;
  }
}

#define KIVANE_CHAT_CASE(name, load)     \
  BENCHMARK_CAPTURE(BM_Chat, name, load) \
      ->Iterations(1)                    \
      ->UseManualTime()                  \
      ->Unit(benchmark::kMillisecond)

KIVANE_CHAT_CASE(words_60k, &shortWords);
KIVANE_CHAT_CASE(smileys_12k, &smileys);
KIVANE_CHAT_CASE(alternating_1000, [] { return lines(1000, Colours::kAlternating); });
KIVANE_CHAT_CASE(one_colour_1000, [] { return lines(1000, Colours::kOne); });
KIVANE_CHAT_CASE(lines_10000, [] { return lines(10'000, Colours::kOne); });
KIVANE_CHAT_CASE(new_colours_10000, [] { return lines(10'000, Colours::kNew); });
KIVANE_CHAT_CASE(full_lines_alternating_1000, [] { return fullLines(1000); });

}  // namespace
}  // namespace kivane

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
