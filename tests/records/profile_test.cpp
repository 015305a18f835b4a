// The private-profile text: what a read finds, and that a write changes its own key's value and
// nothing else.
#include "records/profile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kivane::records {
namespace {

struct ReadCase {
  const char* name;
  std::string text;
  const char* section;
  const char* key;
  std::optional<std::string> value;
};

// Each case names the section to read and what the read must give: nullopt means no such key, and
// an empty string means the key is there with an empty value.
TEST(ProfileText, ReadsSectionsAndKeysAsTheFormatHasThem) {
  // Top appears above every section and again in Kivne, and Textsize appears in two sections. So
  // the reads for Kivne must give 40 and 12, never 1 or 99, and the blanks around the 40 are
  // trimmed.
  const std::string sample = "top=1\n[Other]\nTextsize=99\n[Kivne]\nTextsize=12\nTop = 40 \n";
  const ReadCase cases[] = {
      {"key in its section", sample, "Kivne", "Textsize", "12"},
      {"same key of another section", sample, "Other", "Textsize", "99"},
      {"key above every section belongs to none", sample, "Kivne", "Top", "40"},
      {"names in other cases", sample, "KIVNE", "textSIZE", "12"},
      {"missing key", sample, "Kivne", "Width", std::nullopt},
      {"missing section", sample, "Nowhere", "Top", std::nullopt},
      {"blanks around the name and the value", "  [ Kivne ]  \n\t Top\t=\t 7 \t\n", "Kivne", "Top",
       "7"},
      {"empty value", "[Kivne]\nTiles=\n", "Kivne", "Tiles", ""},
      {"value keeps its quotes and later equals signs", "[Kivne]\nPhrase1=\"a=b\" ;c\n", "Kivne",
       "Phrase1", "\"a=b\" ;c"},
      {"comment line is no key", "[Kivne]\n;Top=5\n# Top=6\n", "Kivne", "Top", std::nullopt},
      {"first of two keys of one name", "[Kivne]\nTop=1\ntop=2\n", "Kivne", "Top", "1"},
      {"first of two sections of one name", "[Kivne]\nTop=1\n[kivne]\nLeft=2\n", "Kivne", "Left",
       std::nullopt},
      {"section line without its bracket", "[Kivne\nTop=3\n", "Kivne", "Top", "3"},
      {"CR LF line ends", "[Kivne]\r\nTop=4\r\nLeft=5\r\n", "Kivne", "Top", "4"},
      {"lone CR line ends", "[Kivne]\rTop=4\rLeft=5", "Kivne", "Left", "5"},
      {"byte order mark before the first section", "\xEF\xBB\xBF[Kivne]\nTop=8\n", "Kivne", "Top",
       "8"},
      {"line without an equals sign", "[Kivne]\nTop\n", "Kivne", "Top", std::nullopt},
      {"key of the next section is not this one's", "[Kivne]\n[Next]\nTop=1\n", "Kivne", "Top",
       std::nullopt},
      {"empty text", "", "Kivne", "Top", std::nullopt},
  };
  // Each case parses its own ProfileText, so no case sees another's text, and a failure names its
  // case.
  for (const ReadCase& c : cases) {
    EXPECT_EQ(ProfileText(c.text).read(c.section, c.key), c.value) << c.name;
  }
}

TEST(ProfileText, TextComesBackByteForByteWhenNothingIsWritten) {
  // Mixed line ends, a missing last line break, a byte order mark, and blank or comment lines must
  // all come back unchanged from text().
  for (const std::string text :
       {"", "\n\n", "[A]\r\nx=1\r\n\r\n;c\r\n", "no end", "\xEF\xBB\xBF[A]\rx\r\r", "[A]\nx=1"}) {
    EXPECT_EQ(ProfileText(text).text(), text);
  }
}

// The test writes every case into section Kivne, so only the key and the value vary, and after
// holds the whole expected text.
struct WriteCase {
  const char* name;
  std::string before;
  const char* key;
  const char* value;
  std::string after;
};

TEST(ProfileText, WriteChangesOnlyItsOwnKey) {
  // Textsize exists here only in Other. Writing it for Kivne must add a line after Unknown=u,
  // ahead of the comment and the blank line, and leave Other's 99 alone.
  const std::string file =
      "; kept\n[Other]\nTextsize=99\n\n[Kivne]\nTop=1\nUnknown=u\n; notes\n\n[Last]\nx=y\n";
  const WriteCase cases[] = {
      {"existing key", file, "Top", "40",
       "; kept\n[Other]\nTextsize=99\n\n[Kivne]\nTop=40\nUnknown=u\n; notes\n\n[Last]\nx=y\n"},
      {"missing key goes after the section's last key", file, "Textsize", "10",
       "; kept\n[Other]\nTextsize=99\n\n[Kivne]\nTop=1\nUnknown=u\nTextsize=10\n; notes\n\n[Last]\n"
       "x=y\n"},
      {"key in another case keeps its spelling and blanks", "[kivne]\n  TOP =  1 \n", "Top", "2",
       "[kivne]\n  TOP =  2\n"},
      {"empty value", "[Kivne]\nTop=1\n", "Top", "", "[Kivne]\nTop=\n"},
      {"empty old value", "[Kivne]\nTop=\n", "Top", "5", "[Kivne]\nTop=5\n"},
      {"section with no key yet", "[Kivne]\n; only a comment\n[B]\n", "Top", "1",
       "[Kivne]\nTop=1\n; only a comment\n[B]\n"},
      {"missing section goes at the end after a blank line", "[A]\nx=1\n", "Top", "1",
       "[A]\nx=1\n\n[Kivne]\nTop=1\n"},
      {"no blank line is doubled", "[A]\nx=1\n\n", "Top", "1", "[A]\nx=1\n\n[Kivne]\nTop=1\n"},
      {"last line without its line break", "[A]\nx=1", "Top", "1", "[A]\nx=1\n\n[Kivne]\nTop=1\n"},
      {"last key without its line break", "[Kivne]\nx=1", "Top", "1", "[Kivne]\nx=1\nTop=1\n"},
      {"empty file", "", "Top", "1", "[Kivne]\nTop=1\n"},
      {"new lines take the file's CR LF", "[A]\r\nx=1\r\n", "Top", "1",
       "[A]\r\nx=1\r\n\r\n[Kivne]\r\nTop=1\r\n"},
      {"CR LF of a replaced line stays", "[Kivne]\r\nTop=1\r\n", "Top", "22",
       "[Kivne]\r\nTop=22\r\n"},
      {"a line break ends the value", "[Kivne]\nTop=1\n", "Top", "2\n[Evil]\nx=1",
       "[Kivne]\nTop=2\n"},
      {"only the first key of two is written", "[Kivne]\nTop=1\nTop=2\n", "Top", "3",
       "[Kivne]\nTop=3\nTop=2\n"},
      {"byte order mark stays in front", "\xEF\xBB\xBF[Kivne]\nTop=1\n", "Top", "2",
       "\xEF\xBB\xBF[Kivne]\nTop=2\n"},
      {"commented key is not the key", "[Kivne]\n;Top=1\n", "Top", "2", "[Kivne]\n;Top=1\nTop=2\n"},
  };
  for (const WriteCase& c : cases) {
    // A fresh ProfileText for each case keeps each expected text free of earlier writes.
    ProfileText text(c.before);
    text.write("Kivne", c.key, c.value);
    EXPECT_EQ(text.text(), c.after) << c.name;
  }
}

// Values holding equals signs, brackets, a leading semicolon, UTF-8 letters or nothing at all are
// each written and then read again.
TEST(ProfileText, WhatIsWrittenReadsBack) {
  ProfileText text("[Kivne]\nTop=1\n");
  for (const std::string value : {"", "12", "Zoë says: hi!", "a=b=c", "[not a section]", ";x"}) {
    // Phrase1 is absent at first, so the first pass inserts it and later passes overwrite it. Top
    // exists from the start, and both paths must read back the same.
    text.write("Kivne", "Phrase1", value);
    text.write("Kivne", "Top", value);
    EXPECT_EQ(text.read("Kivne", "Phrase1"), value);
    // Reparsing text() checks the bytes themselves rather than the object's state, and the lookup
    // in other cases shows that names match whatever their case.
    EXPECT_EQ(ProfileText(text.text()).read("kivne", "TOP"), value);
  }
}

}  // namespace
}  // namespace kivane::records
