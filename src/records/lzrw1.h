#pragma once
// The tally file's compression: LZRW1 blocks in a "WRZL" container. Plain C++, no I/O.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kivane::records {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t kChunkSize = 32768;
// Longest text a container may announce; a larger stored length is refused before anything is
// allocated for it.
inline constexpr std::uint32_t kMaxStoredLength = 64u * 1024 * 1024;

// One chunk of at most kChunkSize bytes as block data: 0x40 and the items when that is not longer
// than the chunk, else 0x80 and the chunk as it is.
Bytes lzrw1CompressBlock(std::span<const std::uint8_t> chunk);

// The whole container: "WRZL", the text's length, then one block per chunk with its 2-byte length,
// the last one shorter than kChunkSize (empty when the length is a multiple of it).
Bytes lzrw1Compress(std::string_view text);

// A decoded container: the text, or the decoder's error text (the file's name where it has one).
struct Lzrw1Result {
  std::string text;
  std::string error;  // empty when the container decoded whole
  bool ok() const { return error.empty(); }
};

Lzrw1Result lzrw1Decompress(std::span<const std::uint8_t> file, std::string_view fileName);

// The error texts, shared by the decoder and the code that opens and writes the files.
std::string lzrw1BadHeader(std::string_view fileName);
std::string lzrw1SizeMismatch();
std::string lzrw1ReadError(std::string_view fileName);
std::string lzrw1OpenInputError(std::string_view fileName);
std::string lzrw1OpenOutputError(std::string_view fileName);
std::string lzrw1MemoryError();

}  // namespace kivane::records
