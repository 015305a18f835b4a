/*
 * Tests the framing layer. Framer cuts a byte stream at each terminator into lines and keeps the
 * unfinished tail across feeds. splitCommand separates the command from its argument at the first
 * '+', FieldReader and parseNumber read fields by position, and MessageBuilder writes them back.
 * feed hands each line to its callback without the terminator, in arrival order. feed returns
 * false once unterminated input grows past its limit.
 */
#include "protocol/wire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivane::proto {
namespace {

// Feeds each read in turn and collects the lines; every feed is expected to succeed.
std::vector<std::string> feedAll(Framer& framer, std::initializer_list<std::string_view> reads) {
  std::vector<std::string> lines;
  for (std::string_view bytes : reads)
    EXPECT_TRUE(framer.feed(bytes, [&](std::string&& line) { lines.push_back(std::move(line)); }));
  return lines;
}

TEST(Framer, CutsReadsIntoLines) {
  struct Case {
    const char* what;
    std::vector<std::string_view> reads;
    std::vector<std::string> lines;
    // pending is the count of bytes held with no terminator yet: 6 for "CMD_pa", 8 for "CMD_pass".
    std::size_t pending;
  };
  // clang-format off
  const Case cases[] = {
      {"two messages in one read", {"CMD_pass+1+\xff" "CMD_pass+2+\xff"}, {"CMD_pass+1+", "CMD_pass+2+"}, 0},
      {"one message across reads", {"CMD_ch", "at+1+hi", "\xff"}, {"CMD_chat+1+hi"}, 0},
      {"a bare terminator is an empty line", {"\xff"}, {""}, 0},
      {"double terminator after a login", {"CMD_logininfo+1+1.0.2+Ann\xff\xff"}, {"CMD_logininfo+1+1.0.2+Ann", ""}, 0},
      {"the rest waits for its terminator", {"CMD_pass+1+\xff" "CMD_pa"}, {"CMD_pass+1+"}, 6},
      {"nothing yet", {"CMD_pass"}, {}, 8},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A fresh Framer per case, so no carry leaks from one case into the next.
    Framer framer;
    std::vector<std::string> lines;
    for (std::string_view bytes : c.reads)
      framer.feed(bytes, [&](std::string&& line) { lines.push_back(std::move(line)); });
    EXPECT_EQ(lines, c.lines) << c.what;
    EXPECT_EQ(framer.pending(), c.pending) << c.what;
  }
}

// Two 32 KiB feeds bring the carry to exactly 65536 bytes, which is accepted; one byte more makes
// feed return false.
TEST(Framer, RefusesAnEndlessUnterminatedMessage) {
  Framer framer;
  const std::string chunk(32 * 1024, 'a');
  auto ignore = [](std::string&&) {};
  EXPECT_TRUE(framer.feed(chunk, ignore));
  EXPECT_TRUE(framer.feed(chunk, ignore));  // exactly 64 KiB is still allowed
  EXPECT_FALSE(framer.feed("a", ignore));

  // A long stream that keeps terminating its messages is fine, however long.
  Framer honest;
  // 5000 messages of 23 bytes, 115000 in one feed, stay under the limit because each is cut off at
  // its terminator.
  std::string many;
  for (int i = 0; i < 5000; ++i) many += "CMD_chat+1+hello there\xff";
  int count = 0;
  EXPECT_TRUE(honest.feed(many, [&](std::string&&) { ++count; }));
  EXPECT_EQ(count, 5000);
}

TEST(Framer, ClearDropsTheCarry) {
  Framer framer;
  const auto first = feedAll(framer, {"CMD_cha"});
  // Without clear, the carried "CMD_cha" would be glued to the front of the next line.
  framer.clear();
  EXPECT_EQ(feedAll(framer, {"CMD_pass+1+\xff"}), (std::vector<std::string>{"CMD_pass+1+"}));
  EXPECT_TRUE(first.empty());
}

TEST(SplitCommand, CommandIsTextBeforeFirstPlus) {
  EXPECT_EQ(splitCommand("CMD_chat+1+a+b").command, "CMD_chat");
  EXPECT_EQ(splitCommand("CMD_chat+1+a+b").argument, "1+a+b");
  EXPECT_EQ(splitCommand("CMD_pass").command, "");  // no "+": no command at all
  EXPECT_EQ(splitCommand("").command, "");
  EXPECT_EQ(splitCommand("+1").command, "");
}

TEST(FieldReader, ReadsByPosition) {
  // rest() returns everything after the fields read so far, '+' included, and leaves the reader at
  // its end.
  FieldReader in("3+17+Bob+the rest+with plus");
  EXPECT_EQ(in.nextInt(), 3);
  EXPECT_EQ(in.next(), "17");
  EXPECT_EQ(in.next(), "Bob");
  EXPECT_EQ(in.rest(), "the rest+with plus");
  EXPECT_TRUE(in.atEnd());
  EXPECT_EQ(in.next(), "");
  EXPECT_EQ(in.nextInt(), std::nullopt);  // a missing field is no number
}

// Only plain digits that fit in an int count: no sign, no spaces, and 2147483648 is one past the
// largest int.
TEST(FieldReader, NumbersMustBeWholeDecimalFields) {
  // clang-format off
  const std::pair<std::string_view, std::optional<int>> cases[] = {
      {"0", 0},          {"7", 7},           {"2147483647", 2147483647},
      {"", std::nullopt}, {"x", std::nullopt}, {"-1", std::nullopt},
      {"+1", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt},
      {"1x", std::nullopt}, {"2147483648", std::nullopt}, {"99999999999999999999", std::nullopt},
  };
  // clang-format on
  for (const auto& [text, expected] : cases) EXPECT_EQ(parseNumber(text), expected) << text;
}

TEST(MessageBuilder, WritesFieldsAndTerminator) {
  EXPECT_EQ(MessageBuilder("CMD_nextplayer").field(2).doneEmpty(), "CMD_nextplayer+2+\xff");
  // A field is written as is, so a '+' inside it splits it on reading unless it is the last field,
  // read with rest().
  EXPECT_EQ(MessageBuilder("CMD_chat").field(1).field("a+b").done(), "CMD_chat+1+a+b\xff");
  EXPECT_EQ(MessageBuilder("CMD_full").doneEmpty(), "CMD_full+\xff");
}

}  // namespace
}  // namespace kivane::proto
