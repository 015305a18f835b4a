// Feeds a relayed chat line as a hostile host would send it to the chat's text rules: the first
// byte is the sender's number, the rest the text. Besides surviving it, each rule must keep its
// word: a line is cut only where its sender has a slot and never shows more than a relayed line
// holds, every link opens the address its word names, a colour reads back as it is written, and
// a chatter sound is named by its tag.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "client/chat_text.h"
#include "client/wire_text.h"
#include "protocol/limits.h"

namespace {

using namespace kivane::client;

void require(bool holds) {
  if (!holds) std::abort();
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (lower(text[i]) != lower(prefix[i])) return false;
  return true;
}

void checkLine(int sender, std::string_view line) {
  const auto cut = cutChatLine(sender, line);
  require(cut.has_value() == (sender >= 0 && sender < kChatSlots));
  if (!cut) return;
  std::size_t shown = 0;
  for (const ChatItem& item : cut->items) {
    shown += item.text.size();
    // Text that came in as UTF-8 is never cut inside a character.
    require(isValidUtf8(item.text));
    if (item.kind == ChatItem::Kind::kLink) require(linkTarget(item.text) == item.target);
    if (item.kind == ChatItem::Kind::kSmiley)
      require(item.smiley >= 0 && item.smiley < kSmileyCount);
  }
  // The line's bytes and a space after each part; every part but two follows a smiley code,
  // which takes at least three bytes of the line.
  require(shown <= 2 * kivane::limits::kMaxChatLineBytes + 2);
}

void checkColour(std::string_view text) {
  const auto colour = readColour(text);
  if (colour) require(readColour(colourText(*colour)) == colour);
}

void checkWords(std::string_view text) {
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t space = std::min(text.find(' ', start), text.size());
    const auto target = linkTarget(text.substr(start, space - start));
    if (target) {
      require(startsWithIgnoringCase(*target, "http://") ||
              startsWithIgnoringCase(*target, "https://"));
      for (char c : *target) require(static_cast<unsigned char>(c) > 0x20 && c != 0x7F);
    }
    start = space + 1;
  }
}

void checkSound(std::string_view name) {
  const int tag = chatterSoundTag(name);
  require(tag >= 0 && tag <= kChatterSounds);
  if (tag != 0) {
    const std::string written = "wave" + std::to_string(tag);
    require(name.size() == written.size() && startsWithIgnoringCase(name, written));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int sender = static_cast<std::int8_t>(data[0]);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  // What the window's client hands the chat: the wire text decoded, then split at its colour.
  const std::string text = decodeWireText(bytes);
  const ReceivedChat chat = splitReceivedChat(text);
  require(chat.line.find('|') == std::string::npos);
  require(text.starts_with(chat.line));
  const std::string_view colour =
      chat.line.size() < text.size() ? std::string_view(text).substr(chat.line.size() + 1) : "";
  require(chat.colour == readColour(colour).value_or(kRedColour));
  checkLine(sender, chat.line);
  checkColour(bytes);
  checkWords(bytes);
  checkSound(bytes);
  return 0;
}
