#pragma once
// The main window's options as the settings file keeps them: reading them with their defaults
// and range checks, writing them back, and where the window may stand. Plain C++, no Qt, no I/O.

#include <array>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/profile.h"

namespace kivane::records {

// The settings file's name and the one section the program uses (the game's short name).
inline constexpr char kSettingsFileName[] = "vovorudir.ini";
inline constexpr char kSettingsSection[] = "Kivne";

// Where the window stands and how big it is, in screen pixels, its frame included.
struct Placement {
  int top = 0;
  int left = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Placement&) const = default;
};
// Where "Reset Screen Location" puts the window, and where a file without a placement does.
inline constexpr Placement kResetPlacement{3, 3, 719, 553};

// A screen's area that windows may use (the desktop without its panels).
struct ScreenArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The bot delays "Bot Speed" offers, in milliseconds, as the file stores them.
inline constexpr int kBotSpeedSlow = 1250;
inline constexpr int kBotSpeedNormal = 500;
inline constexpr int kBotSpeedFast = 250;

// The levels "Bot Level" offers, as the file stores them; anything else reads as classic.
inline constexpr char kBotLevelClassic[] = "classic";
inline constexpr char kBotLevelStrong[] = "strong";

inline constexpr int kPhraseButtons = 9;
// A phrase is at most this many characters, as its editor allows.
inline constexpr std::size_t kMaxPhraseCharacters = 50;
// Chat text sizes a file may ask for; beyond them the default holds.
inline constexpr int kMinTextSize = 6;
inline constexpr int kMaxTextSize = 72;

// The options of the main window that the file keeps, each with its default for a missing key.
struct Settings {
  int textsize = 8;
  Placement placement = kResetPlacement;
  // A colour text, as the chat reads it; one that does not read as a colour gives black there.
  std::string textcolor = "clblack";
  int boardtype = 1;  // 0 fixed, 1 random
  // The score to play to, 1..10; nullopt leaves the game start dialog's own.
  std::optional<int> playtoscore = 3;
  int botspeed = kBotSpeedNormal;
  // How the computer plays the seats of a game this window hosts: "classic" or "strong".
  std::string botlevel = kBotLevelClassic;
  bool turnsoundNew = false;
  // Phrases of buttons 1..9; an empty one keeps the button's own.
  std::array<std::string, kPhraseButtons> phrases{};
  bool playsounds = true;
  bool autosort = true;
  bool playerphrasesounds = true;
  std::string tiles = "classic";
  // The lobby launcher's installer: where it is fetched from, the SHA-256 (hex) it must have to be
  // started, and where an installed launcher lives. The user writes these by hand; the program
  // only reads them, so nothing of them is in settingsEntries.
  std::string lobbyinstaller;
  std::string lobbyinstallersha256;
  std::string lobbylauncher;
  bool operator==(const Settings&) const = default;
};

// Reads the section, each missing or unreadable key giving its default. A number that is not
// decimal text, or a text size, board type or score out of its range, gives the default; an
// empty "Playtoscore" or one that is not a number leaves the dialog's score. The placement is
// taken as it stands (fitPlacement puts it on a screen).
Settings readSettings(const ProfileText& file);

// The keys the settings writer writes and their texts, in the order it writes them. The phrase
// keys are not among them: only the phrase editor writes those.
std::vector<std::pair<std::string_view, std::string>> settingsEntries(const Settings& settings);

// The phrase editor's save: "Phrase1" .. "Phrase9" set to the phrases as they stand, an empty one
// included, and nothing else of the file touched.
void writePhrases(ProfileText& file, const std::array<std::string, kPhraseButtons>& phrases);

// Writes the window's settings into the file. Until the file was read, the window shows the
// options it starts with, which are not the user's choices: then only the keys the user changed
// in this run are written, and the placement only at closing, so that a window closed before the
// settings were read leaves the user's stored choices alone. Once read, every key is written.
class SettingsWriter {
 public:
  // `startup`: the options the window starts with.
  explicit SettingsWriter(Settings startup) : startup_(std::move(startup)) {}

  // The file was read.
  void loaded() { loaded_ = true; }
  bool isLoaded() const { return loaded_; }

  // Writes `now` into `file`; `closing` for the save at closing, which writes the placement.
  void write(ProfileText& file, const Settings& now, bool closing);

 private:
  Settings startup_;
  std::set<std::string, std::less<>> changed_;  // keys written before the file was read
  bool loaded_ = false;
};

// Where the window goes for a stored placement: on the screen that shows most of it (the first
// screen when none shows any), at least `minWidth` x `minHeight`, at most the screen's size when
// the screen allows the minimum, and moved inside that screen.
Placement fitPlacement(const Placement& stored, std::span<const ScreenArea> screens, int minWidth,
                       int minHeight);

// The placement stored at closing: a window wider than the work area is stored 15 pixels
// narrower, one taller 15 pixels lower.
Placement closingPlacement(const Placement& window, const ScreenArea& workArea);

}  // namespace kivane::records
