/*
 * Turns the settings section of a ProfileText into a Settings value and back, and fits a stored
 * window placement to the screens. readSettings starts from a default Settings and replaces a
 * field only when its key holds an acceptable value. settingsEntries lists the written fields as
 * key and text in a fixed order; SettingsWriter::write builds that list for the current and the
 * startup settings and compares them to choose which keys to write. Phrases are read with the rest
 * but written by writePhrases. fitPlacement adjusts a stored placement before it is shown, and
 * closingPlacement adjusts the window's placement before it is stored.
 */
#include "records/settings.h"

#include <algorithm>
#include <charconv>

namespace kivane::records {

namespace {

// Unless loaded_ is set, SettingsWriter::write writes these keys only when closing, whether or not
// they changed.
constexpr std::array<std::string_view, 4> kPlacementKeys{"Top", "Left", "Width", "Height"};
// Closing stores a dimension that exceeds the work area this much smaller.
constexpr int kClosingShrink = 15;

// Accepts one optional leading '+' and then only a whole int with nothing after it, so "12x", "",
// "+" and numbers beyond int all give nullopt.
std::optional<int> wholeNumber(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Passes nullopt through and turns an out-of-range value into nullopt, so the caller's value_or
// falls back to the default.
std::optional<int> inRange(std::optional<int> value, int low, int high) {
  if (value && (*value < low || *value > high)) return std::nullopt;
  return value;
}

// The first `count` characters of UTF-8 text.
std::string firstCharacters(std::string text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes (10xxxxxx) start no character, so only lead bytes are counted: with count
    // 2, "aéb" is cut where 'b' starts and gives "aé", and a shorter text comes back whole.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (seen++ == count) {
      text.resize(i);
      break;
    }
  }
  return text;
}

const char* trueFalse(bool value) {
  return value ? "true" : "false";
}

bool isPlacementKey(std::string_view key) {
  return std::ranges::find(kPlacementKeys, key) != kPlacementKeys.end();
}

}  // namespace

Settings readSettings(const ProfileText& file) {
  const auto value = [&file](std::string_view key) { return file.read(kSettingsSection, key); };
  const auto number = [&value](std::string_view key) -> std::optional<int> {
    const auto text = value(key);
    return text ? wholeNumber(*text) : std::nullopt;
  };
  // Only the exact lower-case "false" turns an option off.
  const auto onUnlessFalse = [&value](std::string_view key) { return value(key) != "false"; };

  Settings s;
  s.textsize = inRange(number("Textsize"), kMinTextSize, kMaxTextSize).value_or(s.textsize);
  s.placement.top = number("Top").value_or(s.placement.top);
  s.placement.left = number("Left").value_or(s.placement.left);
  s.placement.width = number("Width").value_or(s.placement.width);
  s.placement.height = number("Height").value_or(s.placement.height);
  s.textcolor = value("Textcolor").value_or(s.textcolor);
  s.boardtype = inRange(number("Boardtype"), 0, 1).value_or(s.boardtype);
  // A present but empty or non-numeric Playtoscore means no target score; a number outside 1 to 10
  // keeps the default.
  if (const auto score = value("Playtoscore")) {
    if (score->empty() || !wholeNumber(*score)) {
      s.playtoscore = std::nullopt;
    } else {
      s.playtoscore = inRange(wholeNumber(*score), 1, 10).value_or(*s.playtoscore);
    }
  }
  const auto speed = value("Botspeed");
  // Only the exact texts "1250" and "250" pick slow and fast; anything else, a missing key
  // included, gives normal.
  s.botspeed = speed == "1250" ? kBotSpeedSlow : speed == "250" ? kBotSpeedFast : kBotSpeedNormal;
  if (value("Botlevel") == kBotLevelStrong) s.botlevel = kBotLevelStrong;
  // On only for the exact text "1".
  s.turnsoundNew = value("Turnsound") == "1";
  for (int n = 1; n <= kPhraseButtons; ++n) {
    const auto phrase = value("Phrase" + std::to_string(n));
    if (phrase) s.phrases[n - 1] = firstCharacters(*phrase, kMaxPhraseCharacters);
  }
  s.playsounds = onUnlessFalse("Playsounds");
  s.autosort = onUnlessFalse("Autosort");
  s.playerphrasesounds = onUnlessFalse("Playerphrasesounds");
  // An empty Tiles value keeps the default.
  if (auto tiles = value("Tiles"); tiles && !tiles->empty()) s.tiles = std::move(*tiles);
  s.lobbyinstaller = value("Lobbyinstaller").value_or("");
  s.lobbyinstallersha256 = value("Lobbyinstallersha256").value_or("");
  s.lobbylauncher = value("Lobbylauncher").value_or("");
  return s;
}

// SettingsWriter::write pairs the current and the startup list by index, so both must come from
// this function. An unset Playtoscore is written as an empty value, which readSettings reads back
// as unset.
std::vector<std::pair<std::string_view, std::string>> settingsEntries(const Settings& s) {
  return {
      {"Textsize", std::to_string(s.textsize)},
      {"Top", std::to_string(s.placement.top)},
      {"Left", std::to_string(s.placement.left)},
      {"Width", std::to_string(s.placement.width)},
      {"Height", std::to_string(s.placement.height)},
      {"Textcolor", s.textcolor},
      {"Botspeed", std::to_string(s.botspeed)},
      {"Botlevel", s.botlevel},
      {"Turnsound", s.turnsoundNew ? "1" : "0"},
      {"Playtoscore", s.playtoscore ? std::to_string(*s.playtoscore) : std::string()},
      {"Boardtype", std::to_string(s.boardtype)},
      {"Tiles", s.tiles},
      {"Playerphrasesounds", trueFalse(s.playerphrasesounds)},
      {"Playsounds", trueFalse(s.playsounds)},
      {"Autosort", trueFalse(s.autosort)},
  };
}

void writePhrases(ProfileText& file, const std::array<std::string, kPhraseButtons>& phrases) {
  for (int n = 1; n <= kPhraseButtons; ++n)
    file.write(kSettingsSection, "Phrase" + std::to_string(n),
               phrases[static_cast<std::size_t>(n - 1)]);
}

void SettingsWriter::write(ProfileText& file, const Settings& now, bool closing) {
  const auto startup = settingsEntries(startup_);
  const auto entries = settingsEntries(now);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& [key, text] = entries[i];
    // After loading every entry is written; otherwise placement keys only when closing, and any
    // other key once it differs from startup_ or has differed before.
    bool wanted = loaded_;
    if (!wanted && isPlacementKey(key)) {
      wanted = closing;
    } else if (!wanted) {
      // A key changed and changed back is written too, or the file would keep the change.
      wanted = text != startup[i].second || changed_.contains(key);
      if (wanted) changed_.emplace(key);
    }
    if (wanted) file.write(kSettingsSection, key, text);
  }
}

Placement fitPlacement(const Placement& stored, std::span<const ScreenArea> screens, int minWidth,
                       int minHeight) {
  Placement fitted = stored;
  fitted.width = std::max(stored.width, minWidth);
  fitted.height = std::max(stored.height, minHeight);
  if (screens.empty()) return fitted;

  // In 64 bits: a stored number may be anything an int holds.
  const auto overlap = [&stored, &fitted](const ScreenArea& area) {
    const auto span = [](long long a, long long aSize, long long b, long long bSize) {
      return std::max(0LL, std::min(a + aSize, b + bSize) - std::max(a, b));
    };
    return span(stored.left, fitted.width, area.left, area.width) *
           span(stored.top, fitted.height, area.top, area.height);
  };
  // The screen sharing the largest area with the stored window wins; on a tie, or when none
  // overlaps, the first one listed.
  const ScreenArea* best = &screens.front();
  long long bestOverlap = overlap(*best);
  for (const ScreenArea& area : screens.subspan(1)) {
    if (const long long shown = overlap(area); shown > bestOverlap) {
      best = &area;
      bestOverlap = shown;
    }
  }

  const auto fit = [](int position, int& size, int minimum, int areaStart, int areaSize) {
    // The size shrinks to the area's size but not below the minimum, and the position is clamped
    // so the window lies inside the area, or starts at its edge when larger: in an area from 0 of
    // width 1920, left 1500 with width 800 becomes left 1120, and width 2000 with minimum 800
    // becomes width 1920 at left 0.
    size = std::min(size, std::max(areaSize, minimum));
    const int last = areaStart + std::max(areaSize - size, 0);
    return std::clamp(position, areaStart, last);
  };
  fitted.left = fit(stored.left, fitted.width, minWidth, best->left, best->width);
  fitted.top = fit(stored.top, fitted.height, minHeight, best->top, best->height);
  return fitted;
}

Placement closingPlacement(const Placement& window, const ScreenArea& workArea) {
  Placement stored = window;
  // A width of 1930 on a 1920-wide work area is stored as 1915; a dimension within the work area
  // is kept.
  if (window.width > workArea.width) stored.width -= kClosingShrink;
  if (window.height > workArea.height) stored.height -= kClosingShrink;
  return stored;
}

}  // namespace kivane::records
