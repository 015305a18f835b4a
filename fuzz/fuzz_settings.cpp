// Feeds arbitrary bytes to the settings file's reader as a hand-edited or damaged file: the first
// byte picks a key and the value to write, the rest is the file. Besides surviving it, the reader
// must give the text back byte for byte, the options read from it must stay in their ranges, and
// a write must read back as written while every other key of both sections reads as before.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "records/profile.h"
#include "records/settings.h"

namespace {

using namespace kivane::records;

void require(bool holds) {
  if (!holds) std::abort();
}

constexpr std::array<std::string_view, 8> kKeys{"Textsize", "Top",   "Tiles", "Phrase1",
                                                "Botspeed", "other", "",      "Playsounds"};
constexpr std::array<std::string_view, 3> kSections{"Kivne", "Other", ""};
constexpr std::array<std::string_view, 6> kValues{"12",  "",        "Zo\xC3\xAB says: hi!",
                                                  "a=b", "[Kivne]", ";x"};

void requireInRange(const Settings& s) {
  require(s.textsize >= kMinTextSize && s.textsize <= kMaxTextSize);
  require(s.boardtype == 0 || s.boardtype == 1);
  require(!s.playtoscore || (*s.playtoscore >= 1 && *s.playtoscore <= 10));
  require(s.botspeed == kBotSpeedSlow || s.botspeed == kBotSpeedNormal ||
          s.botspeed == kBotSpeedFast);
  require(!s.tiles.empty());
  for (const std::string& phrase : s.phrases) {
    const auto characters = std::ranges::count_if(
        phrase, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    require(static_cast<std::size_t>(characters) <= kMaxPhraseCharacters);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned pick = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  ProfileText file(text);
  require(file.text() == text);
  requireInRange(readSettings(file));

  const std::string_view section = kSections[pick % kSections.size()];
  const std::string_view key = kKeys[(pick / 3) % kKeys.size()];
  const std::string_view value = kValues[(pick / 24) % kValues.size()];
  std::array<std::array<std::optional<std::string>, kKeys.size()>, kSections.size()> before;
  for (std::size_t s = 0; s < kSections.size(); ++s)
    for (std::size_t k = 0; k < kKeys.size(); ++k) before[s][k] = file.read(kSections[s], kKeys[k]);

  file.write(section, key, value);
  const ProfileText again(file.text());
  require(again.read(section, key) == value);
  for (std::size_t s = 0; s < kSections.size(); ++s) {
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
      // The same section under another name can only be the written one when the names match.
      const bool written = kKeys[k] == key && kSections[s] == section;
      if (!written) require(again.read(kSections[s], kKeys[k]) == before[s][k]);
    }
  }
  return 0;
}
