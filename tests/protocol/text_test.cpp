#include "protocol/text.h"

#include <gtest/gtest.h>

namespace kivane {
namespace {

TEST(CutAtCharacter, NeverEndsInsideAUtf8Character) {
  struct Case {
    std::string_view text;
    std::size_t max;
    std::string_view cut;
  };
  const Case cases[] = {
      {"short", 10, "short"},
      {"exact", 5, "exact"},
      {"abcdef", 3, "abc"},
      {"ab\xC3\xA9", 3, "ab"},           // é would be cut after its first byte
      {"ab\xC3\xA9z", 4, "ab\xC3\xA9"},  // é ends at the cut
      {"a\xE2\x82\xAC", 3, "a"},         // the euro sign needs three bytes
      {"\xF0\x9F\x98\x80x", 4, "\xF0\x9F\x98\x80"},
      {"\xF0\x9F\x98\x80x", 3, ""},
      {"", 0, ""},
      {"abc", 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cutAtCharacter(c.text, c.max), c.cut) << c.text << " " << c.max;
}

}  // namespace
}  // namespace kivane
