// Names and chat from the host: UTF-8 as it is, anything else read as Windows-1252.
#include "client/wire_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "protocol/limits.h"

namespace kivane::client {
namespace {

// Concatenates text the given number of times; with times zero it returns an empty string. The
// name cases use it to build multi-byte runs of any length.
std::string repeated(std::string_view text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// Each case pairs raw bytes with the expected UTF-8. Input that is valid UTF-8 throughout comes
// back unchanged. Input with any invalid sequence is decoded byte by byte through the code page,
// so a valid letter inside it is re-read too, as the last case shows.
TEST(WireText, DecodesUtf8AsItIsAndTheWindowsCodePageOtherwise) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"ASCII", "Ann chats: 1+1", "Ann chats: 1+1"},
      {"empty", "", ""},
      {"UTF-8 two bytes", "Zo\xc3\xab", "Zo\xc3\xab"},
      {"UTF-8 four bytes", "\xf0\x9f\x98\x80!", "\xf0\x9f\x98\x80!"},
      {"UTF-8 at the top", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
      {"Latin-1 letter", "Zo\xeb", "Zo\xc3\xab"},
      {"euro sign", "\x80", "\xe2\x82\xac"},
      {"curly quotes", "\x93hi\x94", "\xe2\x80\x9chi\xe2\x80\x9d"},
      {"an undefined byte", "a\x81z", "a\xef\xbf\xbdz"},
      {"the terminator byte", "\xff", "\xc3\xbf"},
      {"a lone continuation byte", "\xa9", "\xc2\xa9"},
      {"overlong slash", "\xc0\xaf", "\xc3\x80\xc2\xaf"},
      {"overlong three bytes", "\xe0\x80\xaf", "\xc3\xa0\xe2\x82\xac\xc2\xaf"},
      {"surrogate", "\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\xc3\xb4\xef\xbf\xbd\xe2\x82\xac\xe2\x82\xac"},
      {"cut short", "\xe2\x82", "\xc3\xa2\xe2\x80\x9a"},
      {"one bad byte turns the whole text", "\xc3\xab\xeb", "\xc3\x83\xc2\xab\xc3\xab"},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeWireText(c.bytes), c.text) << c.what;
}

// Feeds each of the 256 single-byte inputs through the decoder. The output must be valid UTF-8 and
// must never hold the byte 0xFF, which the test name treats as the terminator.
TEST(WireText, EveryByteBecomesValidUtf8WithoutATerminator) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string text = decodeWireText(std::string(1, static_cast<char>(byte)));
    EXPECT_TRUE(isValidUtf8(text)) << byte;
    EXPECT_EQ(text.find('\xff'), std::string::npos) << byte;
  }
}

// With an even limit such as 32, the third case keeps N plus 31 bytes, which is 15 whole letters
// and half of one. The half letter is dropped rather than decoded, giving most / 2 - 1 letters.
TEST(WireText, NamesAreCutAsTheHostCutsThem) {
  const std::size_t most = limits::kMaxNameBytes;
  struct Case {
    const char* what;
    std::string bytes;
    std::string name;
  };
  const Case cases[] = {
      {"as long as allowed", std::string(most, 'N'), std::string(most, 'N')},
      {"longer", std::string(most + 1000, 'N'), std::string(most, 'N')},
      {"a letter across the bound goes whole", "N" + repeated("\xc3\xab", most),
       "N" + repeated("\xc3\xab", most / 2 - 1)},
      {"the bytes are cut before a one-byte code page is decoded", std::string(most + 5, '\xeb'),
       repeated("\xc3\xab", most)},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeWireName(c.bytes), c.name) << c.what;
}

}  // namespace
}  // namespace kivane::client
