// Feeds arbitrary bytes to the tally file's decoder and what it decodes to the grid reader.
// Whatever decodes must survive being encoded and decoded again unchanged, and the raw bytes,
// taken as a text, must round-trip too; a grid that reads must read back the same.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "records/lzrw1.h"
#include "records/tally.h"

namespace {

void requireRoundTrip(std::string_view text) {
  using namespace kivane::records;
  const Bytes file = lzrw1Compress(text);
  const Lzrw1Result back = lzrw1Decompress(file, "again");
  if (!back.ok() || back.text != text) std::abort();
}

void requireGridRoundTrip(std::string_view text) {
  using kivane::records::TallyGrid;
  const auto grid = TallyGrid::fromGridText(text);
  if (!grid) return;
  const std::string written = grid->gridText();
  const auto again = TallyGrid::fromGridText(written);
  if (!again || again->gridText() != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kivane::records;
  const std::span<const std::uint8_t> file(data, size);
  const Lzrw1Result result = lzrw1Decompress(file, "fuzz");
  if (result.ok()) {
    requireRoundTrip(result.text);
    requireGridRoundTrip(result.text);
  }
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  requireRoundTrip(raw);
  requireGridRoundTrip(raw);
  return 0;
}
