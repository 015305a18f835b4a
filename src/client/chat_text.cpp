/*
 * Reads and writes chat colours, cuts received chat lines into display items, and builds the chat
 * input's requests. Colours are read by name (any case), as "$" and hex, or as signed decimal, and
 * written back by name or hex; both directions share kNamedColours. cutChatLine splits off the
 * name part, breaks the rest at ":)#" smiley markers, and passes the text between them to
 * addWords, which asks linkTarget whether each word is a link. PhraseThrottle is a flag and a
 * counter: take clears the flag, and tick sets it again after enough ticks.
 */
#include "client/chat_text.h"

#include <array>
#include <charconv>
#include <limits>
#include <utility>

#include "protocol/catalogue.h"
#include "protocol/limits.h"
#include "protocol/text.h"

namespace kivane::client {

namespace {

struct NamedColour {
  std::string_view name;
  ColourValue value;
};

// Value order matters for writing: the first name of a value is the one written.
constexpr std::array<NamedColour, 42> kNamedColours{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clScrollBar", kSystemColourBase + 0},
    {"clBackground", kSystemColourBase + 1},
    {"clActiveCaption", kSystemColourBase + 2},
    {"clInactiveCaption", kSystemColourBase + 3},
    {"clMenu", kSystemColourBase + 4},
    {"clWindow", kSystemColourBase + 5},
    {"clWindowFrame", kSystemColourBase + 6},
    {"clMenuText", kSystemColourBase + 7},
    {"clWindowText", kSystemColourBase + 8},
    {"clCaptionText", kSystemColourBase + 9},
    {"clActiveBorder", kSystemColourBase + 10},
    {"clInactiveBorder", kSystemColourBase + 11},
    {"clAppWorkSpace", kSystemColourBase + 12},
    {"clHighlight", kSystemColourBase + 13},
    {"clHighlightText", kSystemColourBase + 14},
    {"clBtnFace", kSystemColourBase + 15},
    {"clBtnShadow", kSystemColourBase + 16},
    {"clGrayText", kSystemColourBase + 17},
    {"clBtnText", kSystemColourBase + 18},
    {"clInactiveCaptionText", kSystemColourBase + 19},
    {"clBtnHighlight", kSystemColourBase + 20},
    {"cl3DDkShadow", kSystemColourBase + 21},
    {"cl3DLight", kSystemColourBase + 22},
    {"clInfoText", kSystemColourBase + 23},
    {"clInfoBk", kSystemColourBase + 24},
    {"clNone", kNoColour},
}};

// Indexed directly by tag, so entry 0 is the cancel caption and tags 1..kChatterSounds fill the
// remaining 20 slots.
constexpr std::array<std::string_view, kChatterSounds + 1> kChatterCaptions{
    "<Cancel>",       "Doh",          "Cough", "Hello",   "Thank You", "Where have you been?",
    "Snoring",        "Sneezing",     "Sorry", "Welcome", "Yeehaa",    "Yippee",
    "Oh No",          "Applause",     "Honk",  "Oooh",    "Razzberry", "Cheer",
    "Woman Laughing", "Man Laughing", "Crying"};

// Only ASCII letters change, so the bytes of multi-byte UTF-8 characters compare exactly.
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// The whole text as a number, or nullopt.
template <typename T>
std::optional<T> wholeNumber(std::string_view text, int base = 10) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars must use up the whole text, so "12a" fails, and a value out of range also fails.
  // For signed T it accepts a leading '-' but never a '+'.
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// The byte length of the first `count` characters of UTF-8 `text` (all of it when shorter).
std::size_t codePointBytes(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  // Each step takes one lead byte, then any continuation bytes (10xxxxxx). For "é!" (C3 A9 21) and
  // a count of 1, the result is 2.
  for (std::size_t n = 0; n < count && at < text.size(); ++n) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

// Step 6 of a line: the text and one space, cut into words that each end with their space.
void addWords(std::string_view text, std::vector<ChatItem>& items) {
  std::string spaced(text);
  // The appended space means find always succeeds, so space + 1 - start never involves npos. For
  // example, "hi yo" gives "hi " and "yo ". Each extra space becomes its own " " word, and empty
  // text still yields one " " item.
  spaced.push_back(' ');
  std::size_t start = 0;
  while (start < spaced.size()) {
    const std::size_t space = spaced.find(' ', start);
    std::string word = spaced.substr(start, space + 1 - start);
    start = space + 1;
    const bool looksLikeLink = word.find("http://") != std::string::npos ||
                               word.find("https://") != std::string::npos ||
                               word.find("www.") != std::string::npos;
    // Only words that hold a link marker are tested, and linkTarget may still refuse them; a
    // refused word stays plain text.
    std::optional<std::string> target = looksLikeLink ? linkTarget(word) : std::nullopt;
    if (target) {
      items.push_back({ChatItem::Kind::kLink, std::move(word), std::move(*target), 0});
    } else {
      items.push_back({ChatItem::Kind::kText, std::move(word), {}, 0});
    }
  }
}

}  // namespace

std::optional<ColourValue> readColour(std::string_view text) {
  for (const NamedColour& named : kNamedColours)
    if (equalsIgnoringCase(text, named.name)) return named.value;
  // A "$" with no digits, or with more than the eight hex digits that fit in 32 bits, is refused
  // before parsing.
  if (!text.empty() && text.front() == '$') {
    const std::string_view digits = text.substr(1);
    // Unsigned, so a sign is no digit here.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    return wholeNumber<ColourValue>(digits, 16);
  }
  // Decimal numbers are signed 32-bit, so the system colours read as negative numbers.
  std::string_view digits = text;
  // from_chars rejects '+', so it is stripped here; "+-5" is refused because it would otherwise
  // parse as negative.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    if (!digits.empty() && digits.front() == '-') return std::nullopt;
  }
  const auto number = wholeNumber<std::int32_t>(digits);
  if (!number) return std::nullopt;
  // The signed value's bits are kept. For example, "-2147483648" becomes 0x80000000, which is
  // kSystemColourBase, the clScrollBar value.
  return static_cast<ColourValue>(*number);
}

std::string colourText(ColourValue value) {
  // When several names share a value, the first in table order is written.
  for (const NamedColour& named : kNamedColours)
    if (named.value == value) return std::string(named.name);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "$";
  // Writes the highest nibble first and always pads to eight digits, so 0x123 becomes "$00000123".
  for (int shift = 28; shift >= 0; shift -= 4) text.push_back(kHex[(value >> shift) & 0xF]);
  return text;
}

std::optional<int> systemColourIndex(ColourValue value) {
  if (value < kSystemColourBase || value >= kSystemColourBase + kSystemColourCount)
    return std::nullopt;
  return static_cast<int>(value - kSystemColourBase);
}

std::optional<ChatLine> cutChatLine(int sender, std::string_view body) {
  if (sender < 0 || sender >= kChatSlots) return std::nullopt;
  body = cutAtCharacter(body, limits::kMaxChatLineBytes);
  // The name part runs up to and including the first colon. Without a colon it is empty, and the
  // first item is then just " ".
  const std::size_t colon = body.find(':');
  const std::size_t nameEnd = colon == std::string_view::npos ? 0 : colon + 1;

  ChatLine out;
  out.sender = sender;
  // For "Bo: hi", the first item is "Bo: " ("Bo:" plus the added space), and the message left is "
  // hi".
  out.items.push_back({ChatItem::Kind::kText, joined({body.substr(0, nameEnd), " "}), {}, 0});
  std::string_view message = body.substr(nameEnd);
  static constexpr std::string_view kSmiley = ":)#";
  for (std::size_t at = message.find(kSmiley); at != std::string_view::npos;
       at = message.find(kSmiley)) {
    addWords(message.substr(0, at), out.items);
    message.remove_prefix(at + kSmiley.size());
    // Takes two characters rather than two bytes, so a multi-byte character after the marker is
    // consumed whole. A code only counts when both characters are single bytes.
    const std::size_t codeBytes = codePointBytes(message, 2);
    const std::string_view code = message.substr(0, codeBytes);
    message.remove_prefix(codeBytes);
    int picture = 0;
    if (code.size() == 2) {
      const auto number = wholeNumber<int>(code);
      // Codes "10" to "27" select pictures 0 to 17. Any other code, or fewer than two characters,
      // still adds a smiley, with picture 0.
      if (number && *number >= 10 && *number <= 27) picture = *number - 10;
    }
    out.items.push_back({ChatItem::Kind::kSmiley, {}, {}, picture});
  }
  // Text before a smiley is always passed to addWords, even when empty, which adds a " " item;
  // only empty text after the last smiley is skipped.
  if (!message.empty()) addWords(message, out.items);
  return out;
}

std::optional<std::string> linkTarget(std::string_view word) {
  // Words end with their space and often with punctuation of the sentence around them.
  static constexpr std::string_view kOpeners = "(<\"'";
  static constexpr std::string_view kClosers = " )>\"'.,;:!?";
  while (!word.empty() && kOpeners.find(word.front()) != std::string_view::npos)
    word.remove_prefix(1);
  while (!word.empty() && kClosers.find(word.back()) != std::string_view::npos)
    word.remove_suffix(1);
  for (char c : word)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return std::nullopt;

  std::string_view rest;
  std::string address;
  if (startsWithIgnoringCase(word, "http://")) {
    rest = word.substr(7);
    address = word;
  } else if (startsWithIgnoringCase(word, "https://")) {
    rest = word.substr(8);
    address = word;
  } else if (startsWithIgnoringCase(word, "www.")) {
    rest = word;
    address = joined({"http://", word});
  } else {
    return std::nullopt;
  }
  // A host must follow: "http://" alone or "http:///etc" names no web page.
  if (rest.empty() || rest.front() == '/' || rest.front() == '\\' || rest.front() == '?' ||
      rest.front() == '#')
    return std::nullopt;
  return address;
}

ReceivedChat splitReceivedChat(std::string_view text) {
  // Only the first '|' splits. A colour part that readColour refuses, including one with another
  // '|', falls back to red. For example, "hi|clBlue" gives "hi" and 0xFF0000.
  const std::size_t bar = text.find('|');
  if (bar == std::string_view::npos) return {std::string(text), kRedColour};
  const std::optional<ColourValue> colour = readColour(text.substr(bar + 1));
  return {std::string(text.substr(0, bar)), colour.value_or(kRedColour)};
}

std::string_view chatterSoundCaption(int tag) {
  if (tag < 1 || tag > kChatterSounds) return {};
  return kChatterCaptions[static_cast<std::size_t>(tag)];
}

int chatterSoundTag(std::string_view name) {
  if (!startsWithIgnoringCase(name, "wave")) return 0;
  // A name of just "wave", or one with a sign or other non-digit after it, makes tag empty.
  const auto tag = wholeNumber<int>(name.substr(4));
  // "wave07" is no item's name.
  if (!tag || *tag < 1 || *tag > kChatterSounds || name[4] == '0') return 0;
  return *tag;
}

std::string typedLineRequest(int mynumber, std::string_view line, std::string_view colour) {
  if (line.empty()) return {};
  // A line that does not start with '/' goes out as chat, with "|" and the colour text appended.
  if (line.front() != '/') return proto::chat({mynumber, joined({line, "|", colour})});
  // Three characters are tested and four removed, so "/meow" sends "w".
  if (line.substr(0, 3) != "/me") return {};
  return proto::action({mynumber, joined({line.substr(codePointBytes(line, 4)), "|", colour})});
}

std::string phraseRequest(int mynumber, std::string_view phrase, std::string_view colour) {
  // Only the exact, case-sensitive prefix "/me " makes an action of the phrase's remainder. Every
  // other phrase is sent as an action that starts with "says: ".
  if (phrase.substr(0, 4) == "/me ")
    return proto::action({mynumber, joined({phrase.substr(4), "|", colour})});
  return proto::action({mynumber, joined({"says: ", phrase, "|", colour})});
}

std::string chatterSoundRequest(int mynumber, int tag) {
  return proto::playasound({mynumber, joined({"wave", std::to_string(tag)})});
}

bool PhraseThrottle::take() {
  // Returns true at most once per readiness, until tick sets the flag again.
  if (!phraseready_) return false;
  phraseready_ = false;
  return true;
}

void PhraseThrottle::tick() {
  if (phraseready_) return;
  // The pre-increment means a take is followed by 100 ticks that only count; the 101st tick
  // restores readiness and resets the count to 0.
  if (++phraseticks_ > 100) {
    phraseready_ = true;
    phraseticks_ = 0;
  }
}

}  // namespace kivane::client
