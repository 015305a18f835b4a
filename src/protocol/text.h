#pragma once
// Putting text together, for the messages people read: the log, the status line, the chat.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kivane {

// The parts one after another. Appending, because a "literal" + std::string(...) trips a false
// -Wrestrict in GCC 12's optimised builds.
inline std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text.append(part);
  return text;
}

// The longest start of `text` of at most `maxBytes` bytes that does not end inside a UTF-8
// character. Text in a one-byte encoding may lose up to three more bytes, where its letters
// look like the middle of a UTF-8 character.
constexpr std::string_view cutAtCharacter(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = maxBytes;
  // Back over continuation bytes (10xxxxxx) to the lead byte of the character the cut falls in;
  // that character goes unless it ends exactly at the cut.
  std::size_t lead = end;
  while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80 && end - lead < 4)
    --lead;
  if (lead != end) end = lead;
  return text.substr(0, end);
}

}  // namespace kivane
