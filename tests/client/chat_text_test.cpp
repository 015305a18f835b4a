// The chat's text rules: colour texts, chat lines cut into items, the input's requests and the
// phrase pause.
#include "client/chat_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/catalogue.h"
#include "protocol/limits.h"

namespace kivane::client {
namespace {

using Kind = ChatItem::Kind;

// Builders for expected items. Fields a kind does not use stay empty or 0, so dump compares only
// what each kind shows.
ChatItem text(std::string words) {
  return {Kind::kText, std::move(words), {}, 0};
}
ChatItem link(std::string word, std::string target) {
  return {Kind::kLink, std::move(word), std::move(target), 0};
}
ChatItem smiley(int picture) {
  return {Kind::kSmiley, {}, {}, picture};
}

// A readable dump of items, so that a failing case shows the whole line.
std::string dump(const std::vector<ChatItem>& items) {
  std::string out;
  for (const ChatItem& item : items) {
    switch (item.kind) {
      case Kind::kText:
        out.append("[").append(item.text).append("]");
        break;
      case Kind::kLink:
        // A link shows both its word and its target, so a case fails if either differs.
        out.append("<").append(item.text).append("=>").append(item.target).append(">");
        break;
      case Kind::kSmiley:
        out.append("{").append(std::to_string(item.smiley)).append("}");
        break;
    }
  }
  return out;
}

struct LineCase {
  const char* why;
  const char* body;
  int sender;
  std::vector<ChatItem> items;
};

TEST(ChatLine, CutsLinesIntoItems) {
  // The body up to and including its first colon becomes one item, then a lone space item, then
  // each word with a space appended. A body with no colon starts at the space item. After ":)#"
  // the next two characters are consumed whatever they are, counted as whole letters. The text
  // before each code becomes a word even when it is empty: ":)#28" gives " " and then picture 0,
  // while "a:)#10" gives "a " and then picture 0.
  const LineCase cases[] = {
      {"a body without a colon starts with one space and shows all as words",
       "You are Connected.",
       0,
       {text(" "), text("You "), text("are "), text("Connected. ")}},
      {"the name part runs to the first colon; the message keeps its leading space",
       "Ann chats: hi: there",
       2,
       {text("Ann chats: "), text(" "), text("hi: "), text("there ")}},
      {"three words with a www. middle word: two words, one link with its trailing space",
       "Bo chats: see www.example.com now",
       3,
       {text("Bo chats: "), text(" "), text("see "),
        link("www.example.com ", "http://www.example.com"), text("now ")}},
      {"an http word at the end is a link to itself",
       "Ann chats: go http://kivane.example/a?b=1",
       1,
       {text("Ann chats: "), text(" "), text("go "),
        link("http://kivane.example/a?b=1 ", "http://kivane.example/a?b=1")}},
      {"https is a link too, sentence marks around it are no part of the address",
       "Ann chats: (https://kivane.example).",
       1,
       {text("Ann chats: "), text(" "),
        link("(https://kivane.example). ", "https://kivane.example")}},
      {"a word that only contains http:// opens nothing and shows as text",
       "Eve chats: file:///bin/sh#http:// xwww.evil",
       4,
       {text("Eve chats: "), text(" "), text("file:///bin/sh#http:// "), text("xwww.evil ")}},
      {"smiley codes 10..27 pick pictures 0..17, the text before each is words",
       "Ann chats: a:)#10b:)#27",
       1,
       {text("Ann chats: "), text(" "), text("a "), smiley(0), text("b "), smiley(17)}},
      {"codes above 27, two letters or one digit at the end show picture 0",
       "Ann chats: :)#28:)#ab:)#5",
       1,
       {text("Ann chats: "), text(" "), text(" "), smiley(0), text(" "), smiley(0), text(" "),
        smiley(0)}},
      {"codes below 10 and signs are no codes either; the rest continues the line",
       "Ann chats: :)#09x:)#-1",
       1,
       {text("Ann chats: "), text(" "), text(" "), smiley(0), text("x "), smiley(0)}},
      {"a code cut by a two-byte letter does not split the letter",
       "Ann chats: :)#\xC3\xA9\xC3\xA9z",
       1,
       {text("Ann chats: "), text(" "), text(" "), smiley(0), text("z ")}},
      {"senders up to 14 have a slot", "x", 14, {text(" "), text("x ")}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.why);
    // The returned line is optional; the sender-slot test below shows when it is empty.
    const auto line = cutChatLine(c.sender, c.body);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->sender, c.sender);
    EXPECT_EQ(dump(line->items), dump(c.items));
  }
}

// A line longer than a relayed line may be shows as its first bytes would: the same items, cut at
// a whole character, however it is made up.
TEST(ChatLine, ShowsOnlyTheFirstBytesOfALongLine) {
  // Each long body must give the same items as its own first `shown` bytes, where `most` is the
  // relay limit.
  const std::size_t most = limits::kMaxChatLineBytes;
  // Repeats unit after the name part until there are at least `bytes`, far past the limit.
  const auto times = [](std::string_view unit, std::size_t bytes) {
    std::string out = "Bo chats: ";
    while (out.size() < bytes) out += unit;
    return out;
  };
  struct Case {
    const char* why;
    std::string body;
    std::size_t shown;  // bytes of the body that the line shows
  };
  const Case cases[] = {
      {"short words", times("w ", 60'000), most},
      {"smiley codes", times(":)#15", 60'000), most},
      {"links", times("www.a.example ", 60'000), most},
      {"two-byte letters, one across the bound", "x" + times("\xc3\xab", 60'000), most - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const auto all = cutChatLine(2, c.body);
    const auto first = cutChatLine(2, c.body.substr(0, c.shown));
    ASSERT_TRUE(all.has_value());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(dump(all->items), dump(first->items));
    std::size_t bytes = 0;
    for (const ChatItem& item : all->items) bytes += item.text.size() + item.target.size();
    // Bounds the total text and target bytes at under three times the limit, however many items
    // the bytes within the limit turn into.
    EXPECT_LT(bytes, 3 * most);
  }
}

TEST(ChatLine, DropsLinesWithoutASenderSlot) {
  // Senders 0 and 14 are accepted above; 15, negatives and large numbers give no line.
  for (int bad : {15, -1, 1000}) EXPECT_FALSE(cutChatLine(bad, "x").has_value()) << bad;
}

TEST(ChatLine, LinkTargetsAreWebAddressesOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://a.example ", "http://a.example"},
      {"HTTPS://a.example/x ", "HTTPS://a.example/x"},
      {"www.a.example, ", "http://www.a.example"},
      {"file:///etc/passwd#http:// ", nullptr},
      {"javascript:alert(1)//www.x ", nullptr},
      {"http:///etc/passwd ", nullptr},
      {"http:// ", nullptr},
      {"mailto:x@www.example ", nullptr},
  };
  for (const auto& [word, target] : cases) {
    const auto got = linkTarget(word);
    if (target == nullptr) {
      EXPECT_FALSE(got.has_value()) << word;
    } else {
      EXPECT_EQ(got.value_or("<none>"), target) << word;
    }
  }
}

TEST(ChatLine, SplitsReceivedDataAtTheFirstBar) {
  struct Case {
    const char* data;
    const char* line;
    ColourValue colour;
  };
  // Everything after the first bar is read as the colour. A colour that fails readColour, or no
  // bar at all, gives kRedColour. Values keep red in the low byte and blue in the third, so clBlue
  // is 0xFF0000.
  const Case cases[] = {
      {"Ann chats: hi|clBlue", "Ann chats: hi", 0xFF0000},
      {"Ann chats: hi|$0000FF00", "Ann chats: hi", 0x00FF00},
      // A typed "|" cuts the line there; the rest is no colour, so red.
      {"Ann chats: a|b|clBlue", "Ann chats: a", kRedColour},
      {"Ann chats: no bar", "Ann chats: no bar", kRedColour},
      {"Ann chats: x|", "Ann chats: x", kRedColour},
  };
  for (const Case& c : cases) {
    const ReceivedChat got = splitReceivedChat(c.data);
    EXPECT_EQ(got.line, c.line) << c.data;
    EXPECT_EQ(got.colour, c.colour) << c.data;
  }
}

TEST(ColourText, ReadsNamesAndNumbers) {
  // Names start with "cl" in any case. "$" takes one to eight hex digits and no sign. Plain
  // decimals may carry one sign and are stored as 32 bits, so -1 is 0xFFFFFFFF, while 2147483648
  // is refused. No spaces or "0x" are allowed.
  const std::pair<const char*, ColourValue> cases[] = {
      {"clBlack", 0x000000},
      {"CLRED", 0x0000FF},
      {"clnavy", 0x800000},
      {"clWhite", 0xFFFFFF},
      {"clScrollBar", 0x80000000},
      {"clInfoBk", 0x80000018},
      {"clbtnface", 0x8000000F},
      {"clNone", 0x1FFFFFFF},
      {"$00ABCDEF", 0xABCDEF},
      {"$ff", 0xFF},
      {"$80000005", 0x80000005},
      {"255", 0xFF},
      {"+16", 16},
      {"-2147483648", 0x80000000},
      {"-1", 0xFFFFFFFF},
  };
  for (const auto& [textIn, value] : cases) {
    const auto got = readColour(textIn);
    ASSERT_TRUE(got.has_value()) << textIn;
    EXPECT_EQ(*got, value) << textIn;
  }
  for (const char* bad : {"", "clPink", "cl", "$", "$123456789", "$-1", "$+1", "12a", "2147483648",
                          " 1", "+-1", "0x10", "clRed "})
    EXPECT_FALSE(readColour(bad).has_value()) << bad;
}

TEST(ColourText, WritesNamesWhereTheValueHasOne) {
  // A value that has a name is written as that name. Any other value is written as "$" and eight
  // upper-case hex digits, system values without a name included.
  const std::pair<ColourValue, const char*> cases[] = {
      {0x000000, "clBlack"},       {0xFF0000, "clBlue"},      {0x008000, "clGreen"},
      {0x80000000, "clScrollBar"}, {0x80000018, "clInfoBk"},  {0x1FFFFFFF, "clNone"},
      {0x00ABCDEF, "$00ABCDEF"},   {0x80000019, "$80000019"}, {0x0000FE, "$000000FE"},
  };
  for (const auto& [value, written] : cases) {
    EXPECT_EQ(colourText(value), written);
    // What is written reads back as the same value.
    EXPECT_EQ(readColour(written), value) << written;
  }
  // 0x80000018 gives index 24. The value one above it and an ordinary colour give none.
  EXPECT_EQ(systemColourIndex(0x80000018), 24);
  EXPECT_FALSE(systemColourIndex(0x80000019).has_value());
  EXPECT_FALSE(systemColourIndex(0xFF0000).has_value());
}

TEST(ChatInput, TypedLinesBecomeChatActionOrNothing) {
  struct Case {
    const char* line;
    std::string request;
  };
  // The colour text always follows a bar, even after a typed bar. "/me" lines become actions with
  // four characters removed, and the é case shows they are whole characters, so both of é's bytes
  // go. Any other line starting with "/", and an empty line, send nothing.
  const Case cases[] = {
      {"hello", proto::chat({3, "hello|clRed"})},
      {"/me waves", proto::action({3, "waves|clRed"})},
      // Three characters are tested, four removed.
      {"/meow", proto::action({3, "w|clRed"})},
      {"/me", proto::action({3, "|clRed"})},
      {"/me\xC3\xA9x", proto::action({3, "x|clRed"})},
      {"/quit", ""},
      {"/", ""},
      {"", ""},
      {"a|b", proto::chat({3, "a|b|clRed"})},
  };
  for (const Case& c : cases) EXPECT_EQ(typedLineRequest(3, c.line, "clRed"), c.request) << c.line;
  // A phrase becomes an action "says: ..." unless it starts with "/me", which is sent as the
  // action text without it.
  EXPECT_EQ(phraseRequest(2, "Good One!", "$00123456"),
            proto::action({2, "says: Good One!|$00123456"}));
  EXPECT_EQ(phraseRequest(2, "/me cheers", "clBlack"), proto::action({2, "cheers|clBlack"}));
  EXPECT_EQ(chatterSoundRequest(5, 10), proto::playasound({5, "wave10"}));
  // Pins the wire form: the command name, fields joined by "+", a trailing "+" and a final 0xFF
  // byte.
  EXPECT_EQ(chatterSoundRequest(5, 10), "CMD_playasound+5+wave10+\xFF");
}

TEST(ChatInput, ChatterSoundsByNameAndRequest) {
  EXPECT_EQ(chatterSoundCaption(10), "Yeehaa");
  EXPECT_EQ(chatterSoundCaption(20), "Crying");
  EXPECT_EQ(chatterSoundCaption(0), "");
  EXPECT_EQ(chatterSoundTag("wave10"), 10);
  EXPECT_EQ(chatterSoundTag("WAVE20"), 20);
  // Tags are "wave" in any case followed by a number. wave0 and wave21 fall outside, and a leading
  // zero, a missing number or a trailing letter gives no tag.
  for (const char* none : {"wave0", "wave21", "wave07", "wave", "winner", "wave1x"})
    EXPECT_EQ(chatterSoundTag(none), 0) << none;
}

TEST(PhraseThrottle, OnePhraseUntilTheCountPasses100) {
  // take succeeds only while ready and then starts the pause. Ticks count only while not ready,
  // and the tick that takes the count past 100 makes it ready and resets it to 0: 100 ticks leave
  // it waiting, the 101st frees it.
  PhraseThrottle throttle;
  EXPECT_TRUE(throttle.take());
  EXPECT_FALSE(throttle.take());  // a quick second click
  for (int i = 0; i < 100; ++i) throttle.tick();
  EXPECT_EQ(throttle.phraseticks(), 100);
  EXPECT_FALSE(throttle.take());
  throttle.tick();
  EXPECT_TRUE(throttle.phraseready());
  EXPECT_EQ(throttle.phraseticks(), 0);
  // While ready the ticks are not counted, so a later phrase waits the whole pause again.
  for (int i = 0; i < 500; ++i) throttle.tick();
  EXPECT_EQ(throttle.phraseticks(), 0);
  EXPECT_TRUE(throttle.take());
  EXPECT_FALSE(throttle.take());
}

}  // namespace
}  // namespace kivane::client
