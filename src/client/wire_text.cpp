/*
 * Checks bytes for strict UTF-8 and, when the check fails, re-reads the whole text as
 * Windows-1252: bytes below 0x80 stay as they are, 0x80..0x9F go through a lookup table, and the
 * rest become the code point of the same value, each written back as UTF-8.
 */
#include "client/wire_text.h"

#include <array>
#include <cstdint>

#include "protocol/limits.h"
#include "protocol/text.h"

namespace kivane::client {
namespace {

// Code points of the bytes 0x80..0x9F in Windows-1252; the rest of the upper half is Latin-1.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,  // 88..8F
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,  // 98..9F
};

// Writes one code point as one to three UTF-8 bytes. Worked: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80
// | 0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // Every Windows-1252 code point lies in the Basic Multilingual Plane.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<std::uint8_t>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    int length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // the allowed range of the second byte
    // Lead bytes 0xC0, 0xC1 and 0xF5 upward, and any stray continuation byte 0x80..0xBF, fall to
    // the final else and fail.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;   // overlong
      if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;   // overlong
      if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
      return false;
    }
    // A sequence cut off by the end of the text fails here, before any byte past the end is read.
    if (bytes.size() - i < static_cast<std::size_t>(length)) return false;
    const auto second = static_cast<std::uint8_t>(bytes[i + 1]);
    // Only the second byte has a lead-dependent range; the third and fourth only need the 10xxxxxx
    // form. Worked: "E0 9F 80" fails because 0x9F is below 0xA0.
    if (second < low || second > high) return false;
    for (int k = 2; k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(bytes[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
    }
    i += static_cast<std::size_t>(length);
  }
  return true;
}

std::string decodeWireText(std::string_view bytes) {
  // One bad sequence anywhere sends the whole text down the Windows-1252 path, including parts
  // that were valid UTF-8.
  if (isValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  // Only a capacity hint: three-byte outputs can make the result longer, and the string then
  // grows.
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80)
      out += c;
    else if (byte < 0xA0)
      appendUtf8(out, kHighControls[byte - 0x80]);
    else
      appendUtf8(out, byte);
  }
  return out;
}

std::string decodeWireName(std::string_view bytes) {
  // Cut first, so the name limit counts the bytes as sent rather than the longer UTF-8 they decode
  // to.
  return decodeWireText(cutAtCharacter(bytes, limits::kMaxNameBytes));
}

}  // namespace kivane::client
