// LZRW1 blocks in a "WRZL" container. The decoder reads files from anywhere, so every length it
// takes from the file is checked against what is left before it is used.
#include "records/lzrw1.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace kivane::records {
namespace {

constexpr std::array<std::uint8_t, 4> kIdentifier{0x57, 0x52, 0x5A, 0x4C};  // "WRZL"
constexpr std::size_t kHeaderSize = 8;
constexpr std::uint8_t kFlagCompressed = 0x40;
constexpr std::uint8_t kFlagStored = 0x80;

constexpr std::size_t kTableSize = 4096;
constexpr std::size_t kMaxOffset = 4095;
constexpr std::size_t kMinCopy = 3;
constexpr std::size_t kMaxCopy = 18;
constexpr std::size_t kMinRun = 16;
constexpr std::size_t kMaxRun = 4095;
constexpr std::size_t kItemsPerGroup = 16;
constexpr std::size_t kRunItemSize = 4;
// The encoder checks its output against the chunk once per item, so it may run past the chunk's
// length by one control word and one run item before it notices.
constexpr std::size_t kEncoderSlack = 2 + kRunItemSize;
// No block data byte decodes to more than this; it caps what a small file can make us reserve.
constexpr std::size_t kMaxExpansion = (kMaxRun + kRunItemSize - 1) / kRunItemSize;

std::uint32_t hashAt(std::span<const std::uint8_t> in, std::size_t i) {
  const std::uint32_t mixed = (((std::uint32_t{in[i]} << 4) ^ in[i + 1]) << 4) ^ in[i + 2];
  return ((mixed * 40543u) >> 4) & 0xFFF;
}

std::size_t sameBytes(std::span<const std::uint8_t> in, std::size_t a, std::size_t b,
                      std::size_t limit) {
  std::size_t n = 0;
  while (n < limit && in[a + n] == in[b + n]) ++n;
  return n;
}

void putBig16(Bytes& out, std::size_t at, std::size_t value) {
  out[at] = static_cast<std::uint8_t>(value >> 8);
  out[at + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

void appendLittle16(Bytes& out, std::size_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void appendLittle32(Bytes& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::size_t big16(std::span<const std::uint8_t> in, std::size_t at) {
  return std::size_t{in[at]} << 8 | in[at + 1];
}

enum class BlockFault { None, Inconsistent, Truncated };

// Decodes the items after a 0x40 flag into `out` (one chunk's room). Copies may only reach back
// into this block's own output, which is why a block can be decoded on its own.
BlockFault decodeItems(std::span<const std::uint8_t> in, std::span<char> out,
                       std::size_t& produced) {
  std::size_t p = 0;
  std::size_t w = 0;
  while (p < in.size()) {
    if (in.size() - p < 2) return BlockFault::Truncated;
    std::size_t control = big16(in, p);
    p += 2;
    for (std::size_t item = 0; item < kItemsPerGroup && p < in.size(); ++item, control <<= 1) {
      if ((control & 0x8000) == 0) {
        if (w == out.size()) return BlockFault::Inconsistent;
        out[w++] = static_cast<char>(in[p++]);
        continue;
      }
      if (in.size() - p < 2) return BlockFault::Truncated;
      const std::size_t value = big16(in, p);
      p += 2;
      const std::size_t offset = value >> 4;
      if (offset == 0) {
        // The length field's high nibble is the low nibble of the two bytes just read.
        if (in.size() - p < kRunItemSize - 2) return BlockFault::Truncated;
        const std::size_t field = (value & 0xF) << 8 | in[p];
        const char byte = static_cast<char>(in[p + 1]);
        p += kRunItemSize - 2;
        if (field > kMaxRun - kMinRun) return BlockFault::Inconsistent;
        const std::size_t length = field + kMinRun;
        if (length > out.size() - w) return BlockFault::Inconsistent;
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(w), length, byte);
        w += length;
      } else {
        const std::size_t length = (value & 0xF) + kMinCopy;
        if (offset > w || length > out.size() - w) return BlockFault::Inconsistent;
        // Byte by byte on purpose: an offset shorter than the length repeats what was just written.
        for (std::size_t k = 0; k < length; ++k, ++w) out[w] = out[w - offset];
      }
    }
  }
  produced = w;
  return BlockFault::None;
}

}  // namespace

Bytes lzrw1CompressBlock(std::span<const std::uint8_t> chunk) {
  const std::size_t n = chunk.size();
  Bytes out(n + 1 + kEncoderSlack);
  out[0] = kFlagCompressed;
  std::size_t o = 1;
  std::size_t controlAt = 0;
  std::size_t control = 0;
  std::size_t items = 0;
  std::array<std::int32_t, kTableSize> table;
  table.fill(-1);

  std::size_t i = 0;
  while (i < n && o <= n) {
    if (items == 0) {
      controlAt = o;
      o += 2;
    }
    bool copyOrRun = false;
    const std::uint8_t byte = chunk[i];
    const std::size_t run = 1 + sameBytes(chunk, i, i + 1, std::min(n - i, kMaxRun) - 1);
    if (run >= kMinRun) {
      // 0x00 and a length field below 0x1000: read as a copy, its offset field is 0.
      out[o] = 0;
      putBig16(out, o + 1, run - kMinRun);
      out[o + 3] = byte;
      o += kRunItemSize;
      i += run;
      copyOrRun = true;
    } else if (n - i >= kMinCopy) {
      const std::uint32_t h = hashAt(chunk, i);
      const std::int32_t earlier = table[h];
      table[h] = static_cast<std::int32_t>(i);
      if (earlier >= 0 && i - static_cast<std::size_t>(earlier) <= kMaxOffset) {
        const auto from = static_cast<std::size_t>(earlier);
        const std::size_t length = sameBytes(chunk, from, i, std::min(n - i, kMaxCopy));
        if (length >= kMinCopy) {
          putBig16(out, o, (i - from) << 4 | (length - kMinCopy));
          o += 2;
          i += length;
          copyOrRun = true;
        }
      }
    }
    if (!copyOrRun) out[o++] = chunk[i++];
    if (copyOrRun) control |= 0x8000u >> items;
    if (++items == kItemsPerGroup) {
      putBig16(out, controlAt, control);
      items = 0;
      control = 0;
    }
  }
  if (items != 0) putBig16(out, controlAt, control);

  if (o <= n) {
    out.resize(o);
    return out;
  }
  Bytes stored;
  stored.reserve(n + 1);
  stored.push_back(kFlagStored);
  stored.insert(stored.end(), chunk.begin(), chunk.end());
  return stored;
}

Bytes lzrw1Compress(std::string_view text) {
  // A longer text would make a file the decoder refuses; better to fail while it can be reported.
  if (text.size() > kMaxStoredLength) throw std::length_error("tally text too long to compress");
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
  Bytes out(kIdentifier.begin(), kIdentifier.end());
  out.reserve(kHeaderSize + text.size() / 2 + 16);
  appendLittle32(out, static_cast<std::uint32_t>(text.size()));
  for (std::size_t at = 0;; at += kChunkSize) {
    const std::size_t size = std::min(kChunkSize, bytes.size() - at);
    const Bytes block = lzrw1CompressBlock(bytes.subspan(at, size));
    appendLittle16(out, block.size());
    out.insert(out.end(), block.begin(), block.end());
    if (size < kChunkSize) break;
  }
  return out;
}

Lzrw1Result lzrw1Decompress(std::span<const std::uint8_t> file, std::string_view fileName) {
  const auto fail = [](std::string error) { return Lzrw1Result{{}, std::move(error)}; };
  if (file.size() < kIdentifier.size() ||
      !std::equal(kIdentifier.begin(), kIdentifier.end(), file.begin())) {
    return fail(lzrw1BadHeader(fileName));
  }
  if (file.size() < kHeaderSize) return fail(lzrw1ReadError(fileName));
  const std::uint32_t stored = std::uint32_t{file[4]} | std::uint32_t{file[5]} << 8 |
                               std::uint32_t{file[6]} << 16 | std::uint32_t{file[7]} << 24;
  if (stored > kMaxStoredLength) return fail(lzrw1MemoryError());

  Lzrw1Result result;
  result.text.reserve(std::min<std::size_t>(stored, (file.size() - kHeaderSize) * kMaxExpansion));
  std::string block(kChunkSize, '\0');
  std::size_t pos = kHeaderSize;
  for (;;) {
    if (file.size() - pos < 2) return fail(lzrw1ReadError(fileName));
    const std::size_t length = std::size_t{file[pos]} | std::size_t{file[pos + 1]} << 8;
    pos += 2;
    if (file.size() - pos < length) return fail(lzrw1ReadError(fileName));
    const auto data = file.subspan(pos, length);
    pos += length;

    std::size_t produced = 0;
    if (data.size() >= 2) {
      if (data[0] == kFlagStored) {
        produced = data.size() - 1;
        if (produced > kChunkSize) return fail(lzrw1SizeMismatch());
        std::copy(data.begin() + 1, data.end(), block.begin());
      } else if (data[0] == kFlagCompressed) {
        switch (decodeItems(data.subspan(1), block, produced)) {
          case BlockFault::None:
            break;
          case BlockFault::Inconsistent:
            return fail(lzrw1SizeMismatch());
          case BlockFault::Truncated:
            return fail(lzrw1ReadError(fileName));
        }
      } else {
        return fail(lzrw1SizeMismatch());
      }
    }
    // Past the stored length the file cannot be right; stopping here also bounds the memory a
    // hostile file of many full blocks could make us take.
    if (produced > stored - result.text.size()) return fail(lzrw1SizeMismatch());
    result.text.append(block, 0, produced);
    if (produced < kChunkSize) break;
  }
  if (result.text.size() != stored) return fail(lzrw1SizeMismatch());
  return result;
}

std::string lzrw1BadHeader(std::string_view fileName) {
  return std::string(fileName) + " : Lzrw1 decompression : this file has no valid header !";
}

std::string lzrw1SizeMismatch() {
  return "Lzrw1 (decompression LZRW1/KH) : Original and compressed sizes do not match !";
}

std::string lzrw1ReadError(std::string_view fileName) {
  return "Lzrw1 : Error reading from input file : " + std::string(fileName);
}

std::string lzrw1OpenInputError(std::string_view fileName) {
  return "Lzrw1 (de)compression : Failed to open input file : " + std::string(fileName);
}

std::string lzrw1OpenOutputError(std::string_view fileName) {
  return "Lzrw1 (de)compression : Failed to open output file : " + std::string(fileName);
}

std::string lzrw1MemoryError() {
  return "Lzrw1 (de)compression : Failed to get memory for I/O buffers !";
}

}  // namespace kivane::records
