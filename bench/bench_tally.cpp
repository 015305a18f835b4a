// Encoding and decoding the tally file's container over 1 MB of a tally's grid text.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "records/lzrw1.h"
#include "records/tally.h"

namespace kivane::records {
namespace {

constexpr std::size_t kTextSize = 1 << 20;

// The grid text of a tally that follows many players, with small counters: names first, then
// column after column of numbers, as the file holds it.
std::string tallyText() {
  static constexpr std::array<std::string_view, 12> kNames{
      "Ann",  "Bartholomew", "Chiara", "Dmitri", "Eunji",   "Farida",
      "Hiro", "Ingrid",      "Jomo",   "Kasia",  "Leandro", "Guest"};
  std::mt19937 rng(3);
  TallyGrid grid;
  for (int row = 1; grid.rowCount() * 40 < static_cast<int>(kTextSize); ++row) {
    grid.appendRow(std::string(kNames[rng() % kNames.size()]) + std::to_string(row));
    for (int column = 1; column < TallyGrid::kColumns; ++column)
      grid.setCell(column, row, std::to_string(rng() % (column < 5 ? 400 : 30)));
  }
  std::string text = grid.gridText();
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
