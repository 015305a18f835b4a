#pragma once
// The tally of finished games: the local player's totals and, per tallied opponent, the games
// played together and who won them, all-time and for this run. Plain C++, no Qt, no I/O.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivane::records {

// The grid of the tally as its file stores it: 9 text cells per row; row 0 holds the local
// player's totals, rows 1..N one tallied player each, in the order they were added.
//   row 0:  1 games played, 2 games won, 3 and 4 only ever reset
//   row n:  0 name; 1 games together, 2 games he won, 3 games I won, 4 neither won;
//           5..8 the same four for this run only
class TallyGrid {
 public:
  static constexpr int kColumns = 9;
  static constexpr int kSessionOffset = 4;  // column c + 4 is the run's copy of counter c
  using Row = std::array<std::string, kColumns>;

  // One row, every cell "0": the tally of a player who has not finished a game yet.
  TallyGrid();

  int rowCount() const { return static_cast<int>(rows_.size()); }
  // Empty text for a cell outside the grid.
  const std::string& cell(int column, int row) const;
  void setCell(int column, int row, std::string text);

  // Appends a row with `name` in column 0 and "0" in the counters.
  void appendRow(std::string name);
  // Deletes row r, rows after it moving up; row 0 is never deleted.
  void moverow(int row);
  // Counts one more in a cell: an empty or non-numeric cell counts as 0. Returns the new value.
  long long addit(int column, int row);

  // The grid as its file holds it: the column count, the row count, then the cells column by
  // column, each line ended by CR LF.
  std::string gridText() const;
  // Reads a grid text; nothing when a count is missing, not a number, out of range or
  // announces more cells than the text holds. Lines may end in CR LF or LF.
  static std::optional<TallyGrid> fromGridText(std::string_view text);

 private:
  std::vector<Row> rows_;
};

// Names as the tally keeps them: one line of the grid text each, so a line break in a player's
// name would shift every cell after it when the file is read back. Breaks become spaces.
std::string tallyName(std::string_view name);

// The tally's rules over its grid: who is tallied and how a finished game counts.
class Tally {
 public:
  static constexpr std::string_view kMine = "addtomine";

  Tally() = default;
  explicit Tally(TallyGrid grid) : grid_(std::move(grid)) {}

  const TallyGrid& grid() const { return grid_; }

  // A new run: the run's counters of every tallied player start again at 0 (`loadtally`).
  void startSession();
  // The tallied names in grid order (row 1 first).
  std::vector<std::string> names() const;
  // The grid row of a tallied name; nothing when the name is not tallied.
  std::optional<int> rowOf(std::string_view name) const;
  // Starts tallying a name (`checklistClickCheck`); false when it already was.
  bool add(std::string_view name);
  // Stops tallying the player of grid row `row` (1..N) and drops his counters.
  void remove(int row);
  // `button_resetClick`: the own totals back to 0 and nobody tallied.
  void reset();

  // `addgame`: one finished game with the other players `inGame` (as the seat labels named
  // them); `winner` is kMine when the local player's side won, else the first winner's name.
  void addgame(const std::vector<std::string>& inGame, std::string_view winner);

 private:
  TallyGrid grid_;
};

}  // namespace kivane::records
