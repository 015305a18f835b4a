// The settings section: its defaults and reading rules, the keys a save writes, and where a
// stored placement puts the window.
#include "records/settings.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace kivane::records {
namespace {

// Starts from the default Settings and applies one change, so each expected value lists only how
// it differs from the defaults.
Settings with(const std::function<void(Settings&)>& change) {
  Settings s;
  change(s);
  return s;
}

struct ReadCase {
  const char* name;
  std::string file;
  Settings expected;
};

TEST(Settings, ReadingGivesDefaultsAndKeepsToTheRanges) {
  // Two traces. Phrase1 holds 49 a's, the two-byte ë and zz, and is cut after the ë: 50 characters
  // in 51 bytes, with the ë not split. Playtoscore keeps 10, the default replaces 11, and an empty
  // or non-numeric score resets it to none.
  const ReadCase cases[] = {
      {"no file", "", Settings()},
      {"no section", "[Other]\nTextsize=12\nTop=50\n", Settings()},
      {"every key",
       "[Kivne]\nTextsize=12\nTop=10\nLeft=20\nWidth=800\nHeight=600\n"
       "Textcolor=$00112233\nBoardtype=0\nPlaytoscore=7\nBotspeed=1250\nTurnsound=1\n"
       "Phrase3=Well played\nPlaysounds=false\nAutosort=false\nPlayerphrasesounds=false\n"
       "Tiles=wood\nLobbyinstaller=https://lobby.example/get/setup.sh\n"
       "Lobbyinstallersha256=AB12\nLobbylauncher=/opt/lobby/run\n",
       with([](Settings& s) {
         s.textsize = 12;
         // Placement is top, left, width and height in that order, so Top=10 and Left=20 fill its
         // first two fields.
         s.placement = {10, 20, 800, 600};
         s.textcolor = "$00112233";
         s.boardtype = 0;
         s.playtoscore = 7;
         // Botspeed 1250 is slow and 250 is fast, while 999 and 01250 leave the default, which a
         // save writes as 500.
         s.botspeed = kBotSpeedSlow;
         s.turnsoundNew = true;
         // PhraseN fills phrases[N-1], so Phrase3 lands at index 2.
         s.phrases[2] = "Well played";
         s.playsounds = s.autosort = s.playerphrasesounds = false;
         s.tiles = "wood";
         s.lobbyinstaller = "https://lobby.example/get/setup.sh";
         s.lobbyinstallersha256 = "AB12";
         s.lobbylauncher = "/opt/lobby/run";
       })},
      {"names in other cases", "[KIVNE]\ntextsize=14\nBOTSPEED=250\n", with([](Settings& s) {
         s.textsize = 14;
         s.botspeed = kBotSpeedFast;
       })},
      {"a size no menu item has", "[Kivne]\nTextsize=11\n",
       with([](Settings& s) { s.textsize = 11; })},
      {"sizes out of range", "[Kivne]\nTextsize=0\n", Settings()},
      {"sizes out of range", "[Kivne]\nTextsize=500\n", Settings()},
      {"numbers that are not numbers",
       "[Kivne]\nTextsize=big\nTop=3px\nLeft=\nWidth=0x300\n"
       "Height=99999999999\nBoardtype=one\n",
       Settings()},
      {"placement taken as it stands", "[Kivne]\nTop=-40\nLeft=+7\nWidth=100000\nHeight=-5\n",
       with([](Settings& s) {
         // Reading takes signed numbers, a leading plus included, and puts no range on the
         // placement.
         s.placement = {-40, 7, 100000, -5};
       })},
      {"bot speed 999 is normal", "[Kivne]\nBotspeed=999\n", Settings()},
      {"strong bots", "[Kivne]\nBotlevel=strong\n",
       with([](Settings& s) { s.botlevel = kBotLevelStrong; })},
      {"a bot level written otherwise is classic", "[Kivne]\nBotlevel=Strong\n", Settings()},
      {"an unknown bot level is classic", "[Kivne]\nBotlevel=expert\n", Settings()},
      {"bot speed written as a number of another form", "[Kivne]\nBotspeed=01250\n", Settings()},
      {"only the exact false turns off",
       "[Kivne]\nPlaysounds=False\nAutosort=FALSE\n"
       "Playerphrasesounds=no\n",
       Settings()},
      {"turn sound other than 1 is classic", "[Kivne]\nTurnsound=2\n", Settings()},
      {"Classic tile name kept as written", "[Kivne]\nTiles=Classic\n",
       with([](Settings& s) { s.tiles = "Classic"; })},
      {"empty tile name is classic", "[Kivne]\nTiles=\n", Settings()},
      {"board type out of range", "[Kivne]\nBoardtype=2\n", Settings()},
      {"empty score leaves the dialog's", "[Kivne]\nPlaytoscore=\n",
       with([](Settings& s) { s.playtoscore.reset(); })},
      {"score that is not a number leaves the dialog's", "[Kivne]\nPlaytoscore=ten\n",
       with([](Settings& s) { s.playtoscore.reset(); })},
      {"score out of range", "[Kivne]\nPlaytoscore=11\n", Settings()},
      {"score at the ends", "[Kivne]\nPlaytoscore=10\n",
       with([](Settings& s) { s.playtoscore = 10; })},
      {"empty phrase keeps the button's", "[Kivne]\nPhrase5=\nPhrase9=Bye\n",
       with([](Settings& s) { s.phrases[8] = "Bye"; })},
      {"long phrase cut at 50 characters, whole",
       "[Kivne]\nPhrase1=" + std::string(49, 'a') + "\xC3\xABzz\n",
       with([](Settings& s) { s.phrases[0] = std::string(49, 'a') + "\xC3\xAB"; })},
      {"colour text kept for the chat to read", "[Kivne]\nTextcolor=not a colour\n",
       with([](Settings& s) { s.textcolor = "not a colour"; })},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(readSettings(ProfileText(c.file)), c.expected) << c.name;
  }
}

TEST(Settings, SaveWritesTheSectionInPlaceAndKeepsTheRest) {
  // The Kivne section here has CR LF ends, a comment, an unknown Mine key and Phrase2. The save
  // must keep all of them and change Textsize in place.
  ProfileText file(
      "[Lobby]\r\nName=Ann\r\n\r\n[Kivne]\r\n; my own choices\r\nTextsize=8\r\nMine=1\r\n"
      "Phrase2=Hi there\r\n");
  SettingsWriter writer(Settings{});
  // Called before the write so that the whole section goes out, not only what differs from the
  // startup settings.
  writer.loaded();
  writer.write(file, with([](Settings& s) {
                 s.textsize = 12;
                 s.placement = {10, 20, 800, 600};
                 s.textcolor = "clRed";
                 // Phrase2 stays "Hi there" in the result: this write leaves phrase keys alone,
                 // and writePhrases is what writes them.
                 s.phrases[1] = "never written here";
               }),
               false);
  // Keys missing from the file follow Phrase2 in this fixed order. The untouched options show the
  // defaults a save writes: Botspeed 500, Botlevel classic, Turnsound 0, Playtoscore 3, Boardtype
  // 1, Tiles classic, and the three switches true.
  EXPECT_EQ(
      file.text(),
      "[Lobby]\r\nName=Ann\r\n\r\n[Kivne]\r\n; my own choices\r\nTextsize=12\r\nMine=1\r\n"
      "Phrase2=Hi there\r\nTop=10\r\nLeft=20\r\nWidth=800\r\nHeight=600\r\n"
      "Textcolor=clRed\r\nBotspeed=500\r\nBotlevel=classic\r\nTurnsound=0\r\nPlaytoscore=3\r\n"
      "Boardtype=1\r\nTiles=classic\r\nPlayerphrasesounds=true\r\nPlaysounds=true\r\nAutosort="
      "true\r\n");
}

TEST(Settings, PhrasesAreWrittenAloneAndAsTyped) {
  ProfileText file(
      "[Lobby]\r\nPhrase1=not ours\r\n\r\n[KIVNE]\r\n; mine\r\nTextsize=12\r\n"
      "phrase3 = Old one\r\nMine=1\r\n");
  std::array<std::string, kPhraseButtons> phrases{
      "Way To Go!",   "Good One!", "Well played, all",  "Excellent!",         "",
      "/me  waves  ", "Thanks!",   "Way To Go Teamie!", "Good Game Everyone!"};
  // Only the Kivne section is touched, matched in any case. phrase3 keeps its spelling and the
  // blanks around its equals sign, the empty fifth phrase is still written, and the rest follow
  // Mine=1 in button order with their trailing blanks.
  writePhrases(file, phrases);
  EXPECT_EQ(file.text(),
            "[Lobby]\r\nPhrase1=not ours\r\n\r\n[KIVNE]\r\n; mine\r\nTextsize=12\r\n"
            "phrase3 = Well played, all\r\nMine=1\r\nPhrase1=Way To Go!\r\n"
            "Phrase2=Good One!\r\nPhrase4=Excellent!\r\nPhrase5=\r\nPhrase6=/me  waves  \r\n"
            "Phrase7=Thanks!\r\nPhrase8=Way To Go Teamie!\r\nPhrase9=Good Game Everyone!\r\n");

  // Read back: the empty phrase leaves its button's own; a blank at the end is not kept.
  const Settings read = readSettings(ProfileText(file.text()));
  EXPECT_EQ(read.phrases[2], "Well played, all");
  EXPECT_EQ(read.phrases[4], "");
  // Reading trims the blanks at the end but keeps the double blank inside.
  EXPECT_EQ(read.phrases[5], "/me  waves");
  EXPECT_EQ(read.textsize, 12);
}

TEST(Settings, WhatIsSavedReadsBackTheSame) {
  const Settings chosen = with([](Settings& s) {
    s.textsize = 14;
    // A top of -20 and a left of 1900 come back as stored, since reading does not fit the
    // placement to any screen.
    s.placement = {-20, 1900, 1000, 700};
    s.textcolor = "$00C08040";
    s.boardtype = 0;
    s.playtoscore = 10;
    s.botspeed = kBotSpeedFast;
    s.turnsoundNew = true;
    s.playsounds = s.autosort = s.playerphrasesounds = false;
    s.tiles = "Large_print";
  });
  ProfileText file;
  SettingsWriter writer(Settings{});
  writer.loaded();
  writer.write(file, chosen, false);
  EXPECT_EQ(readSettings(ProfileText(file.text())), chosen);
}

TEST(Settings, BeforeTheFileIsReadOnlyWhatChangedIsWritten) {
  const std::string stored = "[Kivne]\nTextsize=14\nTop=100\nPlaysounds=false\nBotspeed=250\n";
  const Settings startup = with([](Settings& s) { s.textsize = 10; });
  // Before loaded(), the writer compares against these startup settings, and only keys whose
  // values differ from them are written.
  SettingsWriter writer(startup);

  // Closing at once: the placement, never the options the window started with.
  ProfileText closed(stored);
  writer.write(closed, with([&](Settings& s) {
                 // This equals startup except for the placement, so the stored Textsize 14 is not
                 // overwritten with the startup 10. The true argument marks the closing write: Top
                 // changes in place, and Left, Width and Height are appended.
                 s = startup;
                 s.placement = {40, 50, 719, 553};
               }),
               true);
  EXPECT_EQ(closed.text(),
            "[Kivne]\nTextsize=14\nTop=40\nPlaysounds=false\nBotspeed=250\nLeft=50\nWidth=719\n"
            "Height=553\n");

  // A change writes its own key, and the placement waits for closing.
  ProfileText changed(stored);
  Settings now = startup;
  now.placement = {1, 1, 800, 600};
  now.playsounds = false;
  now.autosort = false;
  // The placement differs but the false argument holds it back. Playsounds is written, but the
  // file already says false, so only Autosort shows up, appended.
  writer.write(changed, now, false);
  EXPECT_EQ(changed.text(), stored + "Autosort=false\n");

  // Changed back, it is still written: the file holds the change otherwise.
  now.autosort = true;
  // The appended Autosort line is replaced in place, not added a second time.
  writer.write(changed, now, false);
  EXPECT_EQ(changed.text(), stored + "Autosort=true\n");

  // Once read, the whole section.
  writer.loaded();
  ProfileText full(stored);
  writer.write(full, now, false);
  // After loaded(), the text reads back as now in full, the placement and the startup text size 10
  // included.
  EXPECT_EQ(readSettings(full), now);
}

struct FitCase {
  const char* name;
  Placement stored;
  Placement expected;
};

// fitPlacement takes the stored placement, the screens and a minimum size of 691 by 500.
// ScreenArea lists left before top, the reverse of Placement, so the left screen starts 30 pixels
// down.
TEST(Settings, StoredPlacementIsPutOnTheScreenThatShowsMostOfIt) {
  // Two screens side by side; the left one has a panel at the top.
  const std::vector<ScreenArea> screens{{0, 30, 1280, 994}, {1280, 0, 1920, 1080}};
  const FitCase cases[] = {
      {"inside a screen", {100, 200, 719, 553}, {100, 200, 719, 553}},
      {"under the panel", {3, 3, 719, 553}, {30, 3, 719, 553}},
      {"mostly on the right screen", {500, 1000, 800, 600}, {480, 1280, 800, 600}},
      {"wider than any screen", {0, 0, 100000, 553}, {0, 1280, 1920, 553}},
      {"negative size", {50, 50, -5, -5}, {50, 50, 691, 500}},
      {"off every screen", {-5000, 9000, 719, 553}, {30, 561, 719, 553}},
      {"numbers at the ends of an int", {INT_MIN, INT_MAX, INT_MAX, INT_MIN}, {30, 0, 1280, 500}},
  };
  for (const FitCase& c : cases) {
    // On the right screen the window spans 280 pixels of the left one and 520 of the right, so it
    // moves to left 1280 and up to top 480 to end at 1080. Off every screen it is clamped into the
    // left one: top -5000 becomes 30 and left 9000 becomes 1280 - 719 = 561.
    EXPECT_EQ(fitPlacement(c.stored, screens, 691, 500), c.expected) << c.name;
  }
  // A screen smaller than the window's minimum: the minimum, at the screen's corner.
  const std::vector<ScreenArea> small{{0, 0, 640, 480}};
  EXPECT_EQ(fitPlacement({100, 100, 800, 600}, small, 691, 500), (Placement{0, 0, 691, 500}));
}

TEST(Settings, ClosingStoresASizeBeyondTheWorkAreaFifteenPixelsSmaller) {
  const ScreenArea area{0, 24, 1024, 744};
  // Width 1044 is over the work area's 1024, so 15 comes off, giving 1029. A height of 760 over
  // 744 gives 745, while a height of exactly 744 is kept, and the position stays the same in each
  // case.
  EXPECT_EQ(closingPlacement({3, 3, 1044, 744}, area), (Placement{3, 3, 1029, 744}));
  EXPECT_EQ(closingPlacement({3, 3, 1024, 760}, area), (Placement{3, 3, 1024, 745}));
  EXPECT_EQ(closingPlacement({3, 3, 719, 553}, area), (Placement{3, 3, 719, 553}));
}

}  // namespace
}  // namespace kivane::records
