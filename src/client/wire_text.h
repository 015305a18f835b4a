#pragma once
// Text that arrives from the host as bytes (names, chat), turned into UTF-8 for display.

#include <string>
#include <string_view>

namespace kivane::client {

// Valid UTF-8 is returned unchanged; anything else was written by a client that sends the
// Windows code page and is converted from Windows-1252. The five bytes Windows-1252 leaves
// undefined become U+FFFD. The result is always valid UTF-8 and never holds the terminator 0xFF.
std::string decodeWireText(std::string_view bytes);

// A player's name as the host sends it: its first limits::kMaxNameBytes bytes, cut as the host
// cuts names, decoded. Only a host that does not cut them sends longer ones.
std::string decodeWireName(std::string_view bytes);

// Whether `bytes` is well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool isValidUtf8(std::string_view bytes);

}  // namespace kivane::client
