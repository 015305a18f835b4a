// kivane-sim: complete games of computer players on the host core, as fast as the core goes.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "host/simulator.h"
#include "protocol/version.h"

namespace {

// The exit status for every bad command line, kept apart from 1, which main returns when a game
// stayed unfinished or a move was refused.
constexpr int kUsageError = 2;

const char* const kUsage =
    "Usage: kivane-sim --games N [--players 2|3|4] [--playto N] [--board fixed|random] "
    "[--seed N]\n"
    "                  [--bots LEVEL[,LEVEL...]] [--think-ms MS] [--think-rounds N]\n"
    "       kivane-sim --help | --version\n"
    "Runs N complete games of computer players on a virtual clock and prints what they came to.\n"
    "The same seed gives the same games, unless a strong seat thinks against the clock.\n"
    "\n"
    "  --bots LEVELS    classic or strong for each seat in seat order, or one for every seat\n"
    "                   (default classic)\n"
    "  --think-ms MS    the strong level's thinking time per move (default 150)\n"
    "  --think-rounds N a cap on the strong level's playout rounds per move; with a large\n"
    "                   --think-ms, strong games replay for a seed\n";

// Prints the reason to stderr and hands back the usage status, so each check can end main with
// `return fail(...)`.
int fail(const std::string& why) {
  std::fprintf(stderr, "kivane-sim: %s\n", why.c_str());
  return kUsageError;
}

// Accepts decimal digits only, with no sign or spaces, up to `max`; `out` changes only on success,
// and empty text fails. The test runs before the multiply, so nothing overflows. With max 10 and
// text "11": after "1" the value is 1, and for the second digit 1 > (10 - 1) / 10 = 0, so it is
// refused. More than 20 characters is refused outright.
bool number(std::string_view text, unsigned long long max, unsigned long long& out) {
  if (text.empty() || text.size() > 20) return false;
  unsigned long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const unsigned long long digit = static_cast<unsigned long long>(c - '0');
    if (value > (max - digit) / 10) return false;
    value = value * 10 + digit;
  }
  out = value;
  return true;
}

// Linux reports ru_maxrss in kilobytes. The call's result is not checked, so a failure reads as 0
// from the zeroed struct.
long peakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char* argv[]) {
  kivane::SimOptions options;
  // Without --seed, the wall clock in nanoseconds seeds the run, so each run differs. The seed is
  // printed first, so the run can be repeated with --seed.
  options.seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch() /
                                            std::chrono::nanoseconds(1));
  bool haveGames = false;
  std::vector<kivane::BotLevel> levels;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--help" || option == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (option == "--version" || option == "-v") {
      std::printf("kivane-sim %.*s\n", static_cast<int>(kivane::kVersion.size()),
                  kivane::kVersion.data());
      return 0;
    }
    // Every option except --help and --version takes the next argument as its value, and the index
    // steps past it.
    if (i + 1 >= argc) return fail(std::string(option) + " needs a value (see --help)");
    const std::string_view value = argv[++i];
    unsigned long long n = 0;
    if (option == "--games") {
      if (!number(value, 1'000'000'000, n) || n == 0) return fail("--games takes a number from 1");
      options.games = static_cast<long>(n);
      haveGames = true;
    } else if (option == "--players") {
      if (!number(value, 4, n) || n < 2) return fail("--players takes 2, 3 or 4");
      options.players = static_cast<int>(n);
    } else if (option == "--playto") {
      if (!number(value, 10, n) || n < 1) return fail("--playto takes a number from 1 to 10");
      options.playto = static_cast<int>(n);
    } else if (option == "--board") {
      if (value != "fixed" && value != "random") return fail("--board takes fixed or random");
      options.boardtype = value == "random" ? 1 : 0;
    } else if (option == "--seed") {
      // ~0ull lets any 64-bit seed through.
      if (!number(value, ~0ull, n)) return fail("--seed takes a number");
      options.seed = n;
    } else if (option == "--bots") {
      // A later --bots replaces an earlier one. The loop also parses the piece after the last
      // comma, and ends only when no comma is left.
      levels.clear();
      for (std::string_view rest = value;;) {
        const std::size_t comma = rest.find(',');
        const auto level = kivane::parseLevel(rest.substr(0, comma));
        if (!level)
          return fail("--bots takes classic or strong for each seat, separated by commas");
        levels.push_back(*level);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
      }
    } else if (option == "--think-ms") {
      if (!number(value, 60'000, n)) return fail("--think-ms takes milliseconds from 0 to 60000");
      options.thinkMs = static_cast<int>(n);
    } else if (option == "--think-rounds") {
      if (!number(value, 1'000'000, n)) return fail("--think-rounds takes a number (0: no cap)");
      options.thinkIterations = static_cast<long>(n);
    } else {
      return fail("unknown option '" + std::string(option) + "' (see --help)");
    }
  }
  if (!haveGames) return fail("--games N is needed (see --help)");
  // One level stands for every seat: "--bots strong" with 3 players becomes strong,strong,strong.
  // Because this runs after parsing, --bots and --players may come in either order.
  if (levels.size() == 1) levels.resize(static_cast<std::size_t>(options.players), levels[0]);
  if (!levels.empty() && levels.size() != static_cast<std::size_t>(options.players))
    return fail("--bots names " + std::to_string(levels.size()) + " levels for " +
                std::to_string(options.players) + " seats");
  // options.levels is indexed by seat from 1. With no --bots, levels stays empty and the defaults
  // stand.
  for (std::size_t seat = 1; seat <= levels.size(); ++seat) options.levels[seat] = levels[seat - 1];

  // Progress shows only for 1000 games or more, about once per hundredth of the run. For 2500
  // games `every` is 25, so the line is rewritten at 25, 50 and so on. The carriage return keeps
  // it on one stderr line, away from the results on stdout.
  const bool showProgress = options.games >= 1000;
  const long every = options.games / 100 > 0 ? options.games / 100 : 1;
  const auto started = std::chrono::steady_clock::now();
  const kivane::SimResult r = kivane::simulate(options, [&](long done) {
    if (showProgress && done % every == 0)
      std::fprintf(stderr, "\r%ld of %ld games", done, options.games);
  });
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (showProgress) std::fputs("\n", stderr);

  // Both rates fall back to 0 when no round was played or no time was measured, instead of
  // dividing by zero.
  const double perRound =
      r.rounds > 0 ? static_cast<double>(r.moves) / static_cast<double>(r.rounds) : 0.0;
  const double perSecond = seconds > 0 ? static_cast<double>(r.games) / seconds : 0.0;
  std::printf("seed %llu, %d players to %d, %s board\n",
              static_cast<unsigned long long>(options.seed), options.players, options.playto,
              options.boardtype == 1 ? "random" : "fixed");
  std::printf("games                    %ld (unfinished %ld)\n", r.games, r.unfinished);
  std::printf("rounds                   %ld (draws %ld)\n", r.rounds, r.draws);
  std::string wins;
  // With four players the wins print as two partnerships, from wins[1] and wins[2].
  if (options.players == 4) {
    wins = "seats 1+3 " + std::to_string(r.wins[1]) + ", seats 2+4 " + std::to_string(r.wins[2]);
  } else {
    for (int seat = 1; seat <= options.players; ++seat) {
      if (seat > 1) wins += ", ";
      wins += "seat " + std::to_string(seat) + " " +
              std::to_string(r.wins[static_cast<std::size_t>(seat)]);
    }
  }
  std::printf("wins                     %s\n", wins.c_str());
  std::printf("average moves per round  %.2f\n", perRound);
  std::printf("moves refused            %ld\n", r.refused);
  std::printf("games per second         %.0f (%.3f s, peak memory %ld KiB)\n", perSecond, seconds,
              peakRssKiB());
  const kivane::ThinkTimes& t = r.thinking;
  std::string bots;
  // The comma-joined level names go only into the machine line below.
  for (int seat = 1; seat <= options.players; ++seat)
    bots += std::string(seat > 1 ? "," : "") +
            std::string(kivane::levelText(options.levels[static_cast<std::size_t>(seat)]));
  // The thinking figures print only when some strong seat timed a move.
  if (t.moves > 0)
    std::printf(
        "strong thinking per move  median %.1f ms, 99th percentile %.1f ms, max %.1f ms "
        "over %ld moves (budget %d ms)\n",
        t.median, t.p99, t.max, t.moves, options.thinkMs);
  // One key=value line follows the readable report, with all four win counts and the digest as 16
  // hex digits, so that runs can be compared.
  std::printf(
      "games=%ld unfinished=%ld rounds=%ld draws=%ld wins=%ld/%ld/%ld/%ld moves_per_round=%.2f "
      "refused=%ld games_per_second=%.0f digest=%016llx",
      r.games, r.unfinished, r.rounds, r.draws, r.wins[1], r.wins[2], r.wins[3], r.wins[4],
      perRound, r.refused, perSecond, static_cast<unsigned long long>(r.digest));
  if (t.moves > 0)
    std::printf(" bots=%s think_moves=%ld think_median_ms=%.2f think_p99_ms=%.2f", bots.c_str(),
                t.moves, t.median, t.p99);
  std::printf("\n");
  // Exits 0 only when every game finished and no move was refused; otherwise 1.
  return r.unfinished == 0 && r.refused == 0 ? 0 : 1;
}
