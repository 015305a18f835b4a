// The tally's grid, its text form and how finished games count.
#include "records/tally.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivane::records {
namespace {

// One tallied player's counters, columns 1..8: games, his wins, my wins, neither; then the run's.
using Counters = std::vector<std::string>;

// Finds the player's row by name and returns an empty list when he is not tallied, so a comparison
// with eight counters fails plainly. Column 0 holds the name and is skipped.
Counters countersOf(const Tally& tally, std::string_view name) {
  const auto row = tally.rowOf(name);
  if (!row) return {};
  Counters counters;
  for (int column = 1; column < TallyGrid::kColumns; ++column)
    counters.push_back(tally.grid().cell(column, *row));
  return counters;
}

// Row 0 holds the tally's own totals: the cases below show column 1 counting every added game and
// column 2 only those won by "addtomine".
std::pair<std::string, std::string> ownTotals(const Tally& tally) {
  return {tally.grid().cell(1, 0), tally.grid().cell(2, 0)};
}

// Adds the names in order to a fresh tally; add's result is ignored here.
Tally tallying(std::initializer_list<const char*> names) {
  Tally tally;
  for (const char* name : names) tally.add(name);
  return tally;
}

// A new grid already has row 0, so the text opens with 9 columns and 2 rows, then lists every row
// of column 0 before column 1, and so on: 2 + 9 × 2 = 20 lines, each ending in CR LF, with unset
// cells written as "0".
TEST(TallyGrid, TextListsCountsThenCellsColumnByColumn) {
  TallyGrid grid;
  grid.appendRow("Ann");
  grid.setCell(2, 1, "7");
  std::string expected = "9\r\n2\r\n0\r\nAnn\r\n";  // column 0: row 0, then Ann
  for (int column = 1; column < 9; ++column) expected += column == 2 ? "0\r\n7\r\n" : "0\r\n0\r\n";
  EXPECT_EQ(grid.gridText(), expected);

  const auto back = TallyGrid::fromGridText(expected);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->gridText(), expected);
  EXPECT_EQ(back->cell(0, 1), "Ann");
  EXPECT_EQ(back->cell(2, 1), "7");
}

TEST(TallyGrid, ReadsLfLineEndsAndAnOpenLastLine) {
  std::string text = "9\n1";
  // With 1 row, each column has one line holding its own number, so cell(8, 0) is the last line,
  // the one with no line end.
  for (int column = 0; column < 9; ++column) text += std::string("\n") + std::to_string(column);
  const auto grid = TallyGrid::fromGridText(text);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->cell(8, 0), "8");
}

TEST(TallyGrid, RefusesDamagedTexts) {
  const std::string cells9 = "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"no row count", "9\r\n"},
      {"column count not a number", "nine\r\n1\r\n" + cells9},
      {"other column count", "8\r\n1\r\n" + cells9},
      {"no rows", "9\r\n0\r\n"},
      {"negative rows", "9\r\n-1\r\n" + cells9},
      {"more cells announced than lines", "9\r\n2\r\n" + cells9},
      {"row count far beyond the text", "9\r\n2147483647\r\n" + cells9},
      {"row count beyond 64 bits", "9\r\n99999999999999999999\r\n" + cells9},
      {"count with trailing junk", "9\r\n1x\r\n" + cells9},
  };
  // Each text must be refused. For example, a row count of 2 needs 2 × 9 = 18 cell lines but only
  // 9 follow.
  for (const auto& c : cases) EXPECT_FALSE(TallyGrid::fromGridText(c.text)) << c.what;
}

TEST(TallyGrid, AdditCountsEmptyAndNonNumericCellsFromZero) {
  TallyGrid grid;
  grid.appendRow("Ann");
  // The cell is set again on each pass, so addit starts from that text. "12abc" counts as 0, not
  // 12.
  for (const char* before : {"", "x", "12abc"}) {
    grid.setCell(3, 1, before);
    EXPECT_EQ(grid.addit(3, 1), 1) << before;
  }
  grid.setCell(3, 1, "41");
  EXPECT_EQ(grid.addit(3, 1), 42);
  EXPECT_EQ(grid.cell(3, 1), "42");
}

TEST(TallyGrid, MoverowClosesTheGapAndKeepsRowZero) {
  TallyGrid grid;
  for (const char* name : {"Ann", "Bob", "Cy"}) grid.appendRow(name);
  // Cy is row 3 (row 0, Ann 1, Bob 2). Once Bob's row 2 goes, Cy and his "5" sit in row 2.
  grid.setCell(1, 3, "5");
  grid.moverow(2);
  ASSERT_EQ(grid.rowCount(), 3);
  EXPECT_EQ(grid.cell(0, 2), "Cy");
  EXPECT_EQ(grid.cell(1, 2), "5");  // the whole row moved up
  grid.moverow(2);                  // the last row
  // Removing the last row takes the count from 3 to 2. moverow(0) leaves row 0 where it is, so the
  // count stays 2.
  grid.moverow(0);
  ASSERT_EQ(grid.rowCount(), 2);
  EXPECT_EQ(grid.cell(0, 1), "Ann");
  grid.moverow(1);
  EXPECT_EQ(grid.rowCount(), 1);
}

// A player's column 2 counts his wins, 3 the wins of "addtomine", and 4 games won by someone else,
// so Ann's win lands in Bob's column 4. A win by the untallied Cy puts every tallied player
// present in column 4, and the own totals count the game but no win.
TEST(Tally, GamesCountForTalliedPlayersOfTheGameOnly) {
  // Ann and Bob are tallied; Cy played but is not tallied; Dee is tallied but was not there.
  const std::vector<std::string> inGame{"Ann", "Bob", "Cy"};
  const struct {
    const char* winner;
    std::pair<std::string, std::string> own;
    Counters ann, bob;
  } cases[] = {
      {"addtomine",
       {"1", "1"},
       {"1", "0", "1", "0", "1", "0", "1", "0"},
       {"1", "0", "1", "0", "1", "0", "1", "0"}},
      {"Ann",
       {"1", "0"},
       {"1", "1", "0", "0", "1", "1", "0", "0"},
       {"1", "0", "0", "1", "1", "0", "0", "1"}},
      {"Cy",
       {"1", "0"},
       {"1", "0", "0", "1", "1", "0", "0", "1"},
       {"1", "0", "0", "1", "1", "0", "0", "1"}},
  };
  for (const auto& c : cases) {
    // A fresh tally per case keeps counts from leaking between cases. Dee's eight zeros show that
    // only players named in the game are counted.
    Tally tally = tallying({"Ann", "Bob", "Dee"});
    tally.addgame(inGame, c.winner);
    EXPECT_EQ(ownTotals(tally), c.own) << c.winner;
    EXPECT_EQ(countersOf(tally, "Ann"), c.ann) << c.winner;
    EXPECT_EQ(countersOf(tally, "Bob"), c.bob) << c.winner;
    EXPECT_EQ(countersOf(tally, "Dee"), Counters(8, "0")) << c.winner;
    EXPECT_FALSE(tally.rowOf("Cy")) << c.winner;
  }
}

TEST(Tally, EmptyCellsOfAPlayerRowCountFromZero) {
  TallyGrid grid;
  grid.appendRow("Ann");
  for (int column = 1; column < 9; ++column) grid.setCell(column, 1, "");
  // Every counter must still count up from empty, giving 1 in columns 1, 3, 5 and 7.
  Tally tally(grid);
  tally.addgame({"Ann"}, "addtomine");
  EXPECT_EQ(countersOf(tally, "Ann"), (Counters{"1", "0", "1", "0", "1", "0", "1", "0"}));
}

TEST(Tally, ANewRunZeroesOnlyTheSessionCounters) {
  Tally first = tallying({"Ann"});
  first.addgame({"Ann"}, "Ann");
  first.addgame({"Ann"}, "addtomine");

  // The next start reads what the last one left.
  Tally next(*TallyGrid::fromGridText(first.grid().gridText()));
  // Two games give Ann 2 games, 1 win and 1 for "addtomine". After the text round trip,
  // startSession keeps columns 1 to 4 and the own totals and zeroes columns 5 to 8.
  next.startSession();
  EXPECT_EQ(countersOf(next, "Ann"), (Counters{"2", "1", "1", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(ownTotals(next), (std::pair<std::string, std::string>{"2", "1"}));
}

TEST(Tally, AddingATalliedNameAgainAddsNothing) {
  Tally tally = tallying({"Ann"});
  tally.addgame({"Ann"}, "Ann");
  // add reports false for a name already tallied. The row count stays 2 (row 0 and Ann), and Ann's
  // game count is untouched.
  EXPECT_FALSE(tally.add("Ann"));
  EXPECT_EQ(tally.grid().rowCount(), 2);
  EXPECT_EQ(countersOf(tally, "Ann")[0], "1");
}

TEST(Tally, RemoveAndResetDropPlayersAndTotals) {
  Tally tally = tallying({"Ann", "Bob", "Cy"});
  tally.addgame({"Ann", "Bob", "Cy"}, "Cy");
  // Removing Bob's row moves Cy up with his counters, so Cy's win in column 2 survives.
  tally.remove(*tally.rowOf("Bob"));
  EXPECT_EQ(tally.names(), (std::vector<std::string>{"Ann", "Cy"}));
  EXPECT_EQ(countersOf(tally, "Cy")[1], "1");

  tally.reset();
  EXPECT_TRUE(tally.names().empty());
  for (int column = 1; column <= 4; ++column) EXPECT_EQ(tally.grid().cell(column, 0), "0");
}

// A line break in a name would shift every cell after it when the file is read back.
TEST(Tally, NamesWithLineBreaksStayOneLineAndStillMatch) {
  // The name comes back with CR and LF each turned into a space, giving two spaces. Yet addgame
  // with the raw name still counts the win in column 2, and the text still reads as exactly 2
  // rows.
  Tally tally = tallying({"Ann\r\nBob"});
  tally.addgame({"Ann\r\nBob"}, "Ann\r\nBob");
  const auto back = TallyGrid::fromGridText(tally.grid().gridText());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rowCount(), 2);
  EXPECT_EQ(back->cell(0, 1), "Ann  Bob");
  EXPECT_EQ(back->cell(2, 1), "1");
}

}  // namespace
}  // namespace kivane::records
