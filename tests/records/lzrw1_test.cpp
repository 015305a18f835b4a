/*
 * Tests the LZRW1 record format: a "WRZL" header with a four-byte stored length, then blocks, each
 * prefixed by a two-byte length and starting with a flag byte. Round trips check that compressing
 * then decompressing gives back the text. Container tests check how text is cut into chunks of
 * kChunkSize. Encoder tests pin exact block bytes worked out by hand. Decoder tests feed hand-made
 * containers, good and damaged, and compare either the text or the exact error string. Helpers
 * build containers and take them apart so single blocks can be reached.
 */
#include "records/lzrw1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

namespace kivane::records {
namespace {

// Passed as the file name to lzrw1Decompress; kBadHeader and kReadError below name it.
constexpr std::string_view kFile = "tally.dat";
// Written out rather than taken from the functions, so that a changed text fails here.
const std::string kBadHeader = "tally.dat : Lzrw1 decompression : this file has no valid header !";
const std::string kReadError = "Lzrw1 : Error reading from input file : tally.dat";
// Given for every content problem the damaged-file cases show: unknown flags, copies reaching
// before their block, oversized items and stored lengths that differ from the text.
const std::string kMismatch =
    "Lzrw1 (decompression LZRW1/KH) : Original and compressed sizes do not match !";
// Given when the stored length is above kMaxStoredLength, before any block is looked at.
const std::string kMemory = "Lzrw1 (de)compression : Failed to get memory for I/O buffers !";

Bytes bytesOf(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// Takes a by value so the left operand is extended and returned, letting cases chain Bytes{...} +
// bytesOf(...).
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes repeated(std::size_t count, std::uint8_t byte) {
  return Bytes(count, byte);
}

// "WRZL", the stored length, then each block with its 2-byte length.
Bytes container(std::uint32_t storedLength, const std::vector<Bytes>& blocks) {
  // The stored length follows least significant byte first, so storedLength 2 gives 2, 0, 0, 0.
  Bytes file = bytesOf("WRZL");
  for (int shift = 0; shift < 32; shift += 8) file.push_back(storedLength >> shift & 0xFF);
  for (const Bytes& block : blocks) {
    // Two length bytes, low byte first; the block data, flag included, follows.
    file.push_back(static_cast<std::uint8_t>(block.size() & 0xFF));
    file.push_back(static_cast<std::uint8_t>(block.size() >> 8));
    file.insert(file.end(), block.begin(), block.end());
  }
  return file;
}

// The block data of a well-formed container, in order.
std::vector<Bytes> blocksOf(const Bytes& file) {
  std::vector<Bytes> blocks;
  // Skips the 8-byte header and stops when fewer than two bytes are left for a length. Lengths are
  // taken as given, so the file must be well formed, as compressor output is.
  for (std::size_t pos = 8; pos + 2 <= file.size();) {
    const std::size_t length = file[pos] | file[pos + 1] << 8;
    pos += 2;
    blocks.emplace_back(file.begin() + pos, file.begin() + pos + length);
    pos += length;
  }
  return blocks;
}

bool contains(const Bytes& haystack, const Bytes& needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) !=
         haystack.end();
}

// Compressible text of the kind a tally holds: players' names and small counters, CR LF ends.
std::string counterRows(std::size_t size) {
  // A fixed seed makes the text the same on every run; resize cuts the last row so the text is
  // exactly size long.
  static constexpr std::array<std::string_view, 8> kNames{
      "Ann", "Bartholomew", "Chiara", "Dmitri", "Eunji", "Farida", "Guest17", "Hiro"};
  std::mt19937 rng(11);
  std::string text = "Player;Games;Won;Lost;Points;Best\r\n";
  while (text.size() < size) {
    text += kNames[rng() % kNames.size()];
    for (int column = 0; column < 5; ++column) text += ';' + std::to_string(rng() % 120);
    text += "\r\n";
  }
  text.resize(size);
  return text;
}

std::string randomBytes(std::size_t size) {
  // Fixed-seed noise that the compressor cannot shrink, so it stores such chunks as they are.
  std::mt19937 rng(5);
  std::string text(size, '\0');
  for (char& c : text) c = static_cast<char>(rng() & 0xFF);
  return text;
}

// Can run up to two bytes past size: 1000 gives 334 repeats, 1002 bytes.
std::string abcPattern(std::size_t size) {
  std::string text;
  while (text.size() < size) text += "abc";
  return text;
}

TEST(Lzrw1RoundTrip, DecodesToTheSameText) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"short", "Ann;3;0\r\n"},
      {"one full chunk", counterRows(kChunkSize)},
      {"one byte past a chunk", counterRows(kChunkSize + 1)},
      {"runs of 16 and 4095",
       std::string("a") + std::string(16, 'b') + std::string("c") + std::string(4095, 'd') + "e"},
      {"run longer than an item", std::string(3 * kChunkSize + 100, ' ')},
      {"overlapping copies", abcPattern(1000)},
      {"random bytes", randomBytes(kChunkSize + 5000)},
      {"grid of several chunks", counterRows(3 * kChunkSize + 1234)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The bound allows 8 header bytes, the text, and 3 bytes per block for length and flag. An
    // empty text gives 8 + 0 + 3 = 11, the size of the empty container tested below.
    const Bytes file = lzrw1Compress(c.text);
    // A block never costs more than its flag and length over the chunk it holds.
    EXPECT_LE(file.size(), 8 + c.text.size() + 3 * (c.text.size() / kChunkSize + 1));
    const Lzrw1Result back = lzrw1Decompress(file, kFile);
    EXPECT_EQ(back.error, "");
    EXPECT_TRUE(back.text == c.text);
  }
}

// A text exactly one chunk long still ends with a block holding only flag 0x80. The header's
// stored length is the chunk size, low byte first.
TEST(Lzrw1Container, FullChunkIsFollowedByAnEmptyBlock) {
  const std::string text = counterRows(kChunkSize);
  const Bytes file = lzrw1Compress(text);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 8),
            (bytesOf("WRZL") + Bytes{0x00, 0x80, 0x00, 0x00}));
  const std::vector<Bytes> expected{lzrw1CompressBlock(bytesOf(text)), {0x80}};
  EXPECT_EQ(blocksOf(file), expected);
  // 0x40 is the flag the grid test expects on every compressed block.
  EXPECT_EQ(expected[0][0], 0x40);
  // The file ends with that empty block: length 1, then its flag.
  EXPECT_EQ(Bytes(file.end() - 3, file.end()), (Bytes{0x01, 0x00, 0x80}));
}

TEST(Lzrw1Container, EmptyTextIsOneEmptyBlock) {
  EXPECT_EQ(lzrw1Compress(""), (bytesOf("WRZL") + Bytes{0, 0, 0, 0, 0x01, 0x00, 0x80}));
}

// Too short to compress, the byte after a full chunk is stored under flag 0x80 in a block of its
// own.
TEST(Lzrw1Container, ByteAfterAChunkGetsItsOwnBlock) {
  std::string text = counterRows(kChunkSize) + "Z";
  const std::vector<Bytes> blocks = blocksOf(lzrw1Compress(text));
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[1], (Bytes{0x80, 'Z'}));
}

// Noise does not shrink, so both chunks, kChunkSize bytes and the 5000 left, are stored under flag
// 0x80 unchanged.
TEST(Lzrw1Container, RandomBytesAreStoredAsTheyAre) {
  const std::string text = randomBytes(kChunkSize + 5000);
  const std::vector<Bytes> blocks = blocksOf(lzrw1Compress(text));
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0], Bytes{0x80} + bytesOf(text.substr(0, kChunkSize)));
  EXPECT_EQ(blocks[1], Bytes{0x80} + bytesOf(text.substr(kChunkSize)));
}

// The 16 'b's shrink to four bytes between 'a' and 'c', and the 4095 'd's to a run item ending in
// 'd'.
TEST(Lzrw1Container, LongRunsBecomeRunItems) {
  const Bytes file = lzrw1Compress(std::string("a") + std::string(16, 'b') + std::string("c") +
                                   std::string(4095, 'd') + "e");
  EXPECT_TRUE(contains(file, Bytes({'a', 0x00, 0x00, 0x00, 'b', 'c'})));
  EXPECT_TRUE(contains(file, Bytes({0x00, 0x0F, 0xEF, 'd'})));
}

// 3 * kChunkSize + 1234 bytes give four blocks: three full chunks and one of 1234. Each must carry
// flag 0x40 and come out under two thirds of its chunk, checked as size * 3 < chunk * 2 to stay in
// whole numbers.
TEST(Lzrw1Container, GridCompressesInEveryChunk) {
  const std::string text = counterRows(3 * kChunkSize + 1234);
  const std::vector<Bytes> blocks = blocksOf(lzrw1Compress(text));
  ASSERT_EQ(blocks.size(), 4u);
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const std::size_t chunk = std::min(kChunkSize, text.size() - k * kChunkSize);
    EXPECT_EQ(blocks[k][0], 0x40) << "block " << k;
    EXPECT_LT(blocks[k].size() * 3, chunk * 2) << "block " << k;
  }
}

// Worked out by hand from the encoding rules; the hash only matters where two triples collide.
TEST(Lzrw1Encoder, BlocksAreExact) {
  // Sixteen literals fill a group, so in "second group" the 'q' after them starts a new control
  // word.
  const Bytes alphabet = bytesOf("abcdefghijklmnop");
  const struct {
    const char* name;
    std::string text;
    Bytes block;
  } cases[] = {
      {"empty chunk", "", {0x80}},
      {"too short to pay off", "ab", {0x80, 'a', 'b'}},
      {"overlapping copy", "abcabcabcX",
       Bytes{0x40, 0x10, 0x00} + bytesOf("abc") + Bytes{0x00, 0x33, 'X'}},
      // Equal to the chunk's length, so still compressed; the second copy must come from
      // position 4, entered when the first copy was found, not from position 0.
      {"table keeps the newest position",
       "abcXabcYabcY",
       {0x40, 0x0A, 0x00, 'a', 'b', 'c', 'X', 0x00, 0x40, 'Y', 0x00, 0x41}},
      // "vjg" hashes like "abc" and takes its entry, so the second "abc" is a literal and the copy
      // starts one byte later.
      {"hash collision hides a match", "abcdefghvjgabcdefgh",
       Bytes{0x40, 0x00, 0x08} + bytesOf("abcdefghvjga") + Bytes{0x00, 0xB4}},
      {"15 equal bytes are a copy, not a run",
       std::string("a") + std::string(15, 'b') + "c",
       {0x40, 0x20, 0x00, 'a', 'b', 0x00, 0x1B, 'c'}},
      {"run between literals",
       std::string("a") + std::string(16, 'b') + "c",
       {0x40, 0x40, 0x00, 'a', 0x00, 0x00, 0x00, 'b', 'c'}},
      {"longest run, then too few bytes to look up",
       std::string(4097, 'd'),
       {0x40, 0x80, 0x00, 0x00, 0x0F, 0xEF, 'd', 'd', 'd'}},
      {"second group", "abcdefghijklmnopqabcdefghijklmnopq",
       Bytes{0x40, 0x00, 0x00} + alphabet + Bytes{0x40, 0x00, 'q', 0x01, 0x1E}},
  };
  // Whole blocks are compared, flag and control words included, so a change in item layout or in
  // which earlier position a copy uses shows here.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lzrw1CompressBlock(bytesOf(c.text)), c.block);
  }
}

TEST(Lzrw1Decoder, HandMadeContainers) {
  const Bytes alphabet = bytesOf("abcdefghijklmnop");
  const struct {
    const char* name;
    Bytes file;
    std::string text;
  } cases[] = {
      {"literals only", container(2, {{0x40, 0x00, 0x00, 'h', 'i'}}), "hi"},
      {"copy, then an overlapping copy at offset 1",
       container(16, {{0x40, 0x30, 0x00, 'a', 'b', 0x00, 0x21, 0x00, 0x17}}),
       std::string("ababab") + std::string(10, 'b')},
      {"run of 20", container(21, {{0x40, 0x40, 0x00, 'y', 0x00, 0x00, 0x04, 'z'}}),
       std::string("y") + std::string(20, 'z')},
      // 15 literals and a copy, then a group of two items with its low bits unused.
      {"two groups",
       container(23, {Bytes{0x40, 0x00, 0x01} + bytesOf("abcdefghijklmno") +
                      Bytes{0x00, 0xF0, 0x40, 0x00, 'p', 0x00, 0x11}}),
       "abcdefghijklmnoabcppppp"},
      {"trailing control word without items",
       container(16, {Bytes{0x40, 0x00, 0x00} + alphabet + Bytes{0x00, 0x00}}), "abcdefghijklmnop"},
      {"stored block", container(3, {{0x80, 'x', 'y', 'z'}}), "xyz"},
      {"empty block", container(0, {{}}), ""},
      {"one-byte block ends the text whatever its flag", container(0, {{0x41}}), ""},
      {"full stored chunk, then a compressed block",
       container(kChunkSize + 4,
                 {Bytes{0x80} + repeated(kChunkSize, 'q'), {0x40, 0x40, 0x00, 'r', 0x00, 0x10}}),
       std::string(kChunkSize, 'q') + "rrrr"},
      {"bytes after the last block", container(2, {{0x80, 'o', 'k'}}) + bytesOf("junk"), "ok"},
  };
  // Each file must decode with an empty error and exactly the given text. Bytes after the last
  // block and a lone one-byte block add nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Lzrw1Result result = lzrw1Decompress(c.file, kFile);
    EXPECT_EQ(result.error, "");
    EXPECT_TRUE(result.text == c.text);
  }
}

TEST(Lzrw1Decoder, DamagedFilesGiveTheirErrorText) {
  const Bytes header2 = bytesOf("WRZL") + Bytes{2, 0, 0, 0};
  // Nine runs of 4095 bytes, 36855 in all, more than one chunk holds. The stored length matches,
  // so only the per-chunk check can refuse it.
  const Bytes nineRuns = [] {
    Bytes block{0x40, 0xFF, 0x80};
    for (int i = 0; i < 9; ++i) block = block + Bytes{0x00, 0x0F, 0xEF, 'x'};
    return block;
  }();
  // A bad identifier gives kBadHeader, a read past the end gives kReadError, and content checks
  // give kMismatch. A stored length over kMaxStoredLength gives kMemory even though its one block
  // is valid, while one at the limit reaches the mismatch check.
  const struct {
    const char* name;
    Bytes file;
    std::string error;
  } cases[] = {
      {"wrong identifier", bytesOf("WRZX") + Bytes{0, 0, 0, 0, 1, 0, 0x80}, kBadHeader},
      {"under 4 bytes", bytesOf("WRZ"), kBadHeader},
      {"nothing at all", {}, kBadHeader},
      {"cut in the stored length", bytesOf("WRZL") + Bytes{2, 0}, kReadError},
      {"no block", header2, kReadError},
      {"cut in a block length", header2 + Bytes{5}, kReadError},
      {"block longer than the file", header2 + Bytes{10, 0, 0x80, 'a', 'b'}, kReadError},
      {"cut in a control word",
       container(16, {Bytes{0x40, 0x00, 0x00} + repeated(16, 'a') + Bytes{0x00}}), kReadError},
      {"cut in a copy", container(2, {{0x40, 0x40, 0x00, 'a', 0x00}}), kReadError},
      {"cut in a run", container(20, {{0x40, 0x80, 0x00, 0x00, 0x00, 0x04}}), kReadError},
      {"copy from before its block",
       container(kChunkSize + 3,
                 {Bytes{0x80} + repeated(kChunkSize, 'q'), {0x40, 0x80, 0x00, 0x00, 0x10}}),
       kMismatch},
      {"unknown flag", container(1, {{0x41, 'a'}}), kMismatch},
      {"stored length over the text", container(5, {{0x80, 'a', 'b'}}), kMismatch},
      {"stored length under the text", container(1, {{0x80, 'a', 'b'}}), kMismatch},
      {"stored length at the limit", container(kMaxStoredLength, {{0x80}}), kMismatch},
      {"stored length over the limit", container(kMaxStoredLength + 1, {{0x80}}), kMemory},
      {"run length over 4095", container(4096, {{0x40, 0x80, 0x00, 0x00, 0x0F, 0xF0, 'x'}}),
       kMismatch},
      {"stored block over a chunk",
       container(kChunkSize + 1, {Bytes{0x80} + repeated(kChunkSize + 1, 'q')}), kMismatch},
      {"items over a chunk", container(9 * 4095, {nineRuns}), kMismatch},
  };
  // Every damaged file must fail with its exact text and leave the text empty, so no partly
  // decoded output comes back.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Lzrw1Result result = lzrw1Decompress(c.file, kFile);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.text, "");
  }
}

// Each text ends in the file name it is given.
TEST(Lzrw1Errors, OpenTextsNameTheFile) {
  EXPECT_EQ(lzrw1OpenInputError("a.dat"),
            "Lzrw1 (de)compression : Failed to open input file : a.dat");
  EXPECT_EQ(lzrw1OpenOutputError("b.dat"),
            "Lzrw1 (de)compression : Failed to open output file : b.dat");
}

}  // namespace
}  // namespace kivane::records
