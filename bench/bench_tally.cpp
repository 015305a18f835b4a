// Encoding and decoding the tally file's container over 1 MB of grid-like text.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "records/lzrw1.h"

namespace kivane::records {
namespace {

constexpr std::size_t kTextSize = 1 << 20;

// Rows as the tally keeps them: a player's name, then small counters, CR LF line ends.
std::string tallyText() {
  static constexpr std::array<std::string_view, 12> kNames{
      "Ann",  "Bartholomew", "Chiara", "Dmitri", "Eunji",   "Farida",
      "Hiro", "Ingrid",      "Jomo",   "Kasia",  "Leandro", "Guest17"};
  std::mt19937 rng(3);
  std::string text = "Player;Games;Won;Lost;Points;Best;Session\r\n";
  while (text.size() < kTextSize) {
    text += kNames[rng() % kNames.size()];
    if (rng() % 4 == 0) text += std::to_string(rng() % 100);
    for (int column = 0; column < 6; ++column) text += ';' + std::to_string(rng() % 150);
    text += "\r\n";
  }
  text.resize(kTextSize);
  return text;
}

void BM_TallyEncode(benchmark::State& state) {
  const std::string text = tallyText();
  std::size_t size = 0;
  for (auto _ : state) {
    const Bytes file = lzrw1Compress(text);
    size = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["ratio"] = static_cast<double>(size) / static_cast<double>(text.size());
}
BENCHMARK(BM_TallyEncode);

void BM_TallyDecode(benchmark::State& state) {
  const std::string text = tallyText();
  const Bytes file = lzrw1Compress(text);
  for (auto _ : state) {
    const Lzrw1Result result = lzrw1Decompress(file, "tally");
    if (result.text.size() != text.size()) state.SkipWithError("decoding failed");
    benchmark::DoNotOptimize(result.text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TallyDecode);

}  // namespace
}  // namespace kivane::records

BENCHMARK_MAIN();
