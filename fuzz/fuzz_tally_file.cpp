// Feeds arbitrary bytes to the tally file's decoder. Whatever decodes must survive being encoded
// and decoded again unchanged, and the raw bytes, taken as a text, must round-trip too.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "records/lzrw1.h"

namespace {

void requireRoundTrip(std::string_view text) {
  using namespace kivane::records;
  const Bytes file = lzrw1Compress(text);
  const Lzrw1Result back = lzrw1Decompress(file, "again");
  if (!back.ok() || back.text != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kivane::records;
  const std::span<const std::uint8_t> file(data, size);
  const Lzrw1Result result = lzrw1Decompress(file, "fuzz");
  if (result.ok()) requireRoundTrip(result.text);
  requireRoundTrip(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
