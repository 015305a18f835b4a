/*
 * Keeps the tally as a grid of text cells and applies the game's counting rules to it. TallyGrid
 * owns the rows, checks the bounds of every cell access, and turns itself into and back from the
 * file's text: a column count, a row count, then one line per cell, column by column. Tally works
 * only through cell, setCell, appendRow, moverow and addit. It matches players by their names with
 * line breaks turned into spaces, so a name read back from the file compares equal to the one
 * given when it was added. Row 0 is never removed, so a grid always holds the local totals.
 */
#include "records/tally.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace kivane::records {

namespace {

// A counter as the grid reads it: a decimal number, 0 when the text is anything else.
long long counterValue(std::string_view text) {
  // "12" gives 12. An empty text, "12x", " 12", "+3" or a value beyond long long gives 0, because
  // from_chars fails or stops short of the end.
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end ? value : 0;
}

// The next line of a grid text, without its line end; nothing past the end of the text.
std::optional<std::string_view> nextLine(std::string_view& text) {
  // nullopt only when nothing is left; a text "\n" still yields one empty line, then nothing.
  if (text.empty()) return std::nullopt;
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  // With no line end left, the whole rest is the line and the text becomes empty.
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  // Strips the CR of a CR LF end, so "7\r\n" and "7\n" both give "7".
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Unlike counterValue, a count must be present and wholly numeric: an empty or "9x" line is
// refused rather than read as 0.
std::optional<long long> countLine(std::string_view& text) {
  const auto line = nextLine(text);
  if (!line || line->empty()) return std::nullopt;
  long long value = 0;
  const char* end = line->data() + line->size();
  const auto [ptr, ec] = std::from_chars(line->data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

// Column 0 of row 0 is "0" too; nothing reads it as a name, since names() and rowOf start at row
// 1.
TallyGrid::TallyGrid() {
  rows_.emplace_back();
  rows_[0].fill("0");
}

const std::string& TallyGrid::cell(int column, int row) const {
  // A function-local static, so that a reference can be returned for a cell outside the grid.
  static const std::string empty;
  if (column < 0 || column >= kColumns || row < 0 || row >= rowCount()) return empty;
  return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void TallyGrid::setCell(int column, int row, std::string text) {
  // A write outside the grid is dropped without a sign, just as such a read gives empty text.
  if (column < 0 || column >= kColumns || row < 0 || row >= rowCount()) return;
  rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = std::move(text);
}

void TallyGrid::appendRow(std::string name) {
  Row& row = rows_.emplace_back();
  row.fill("0");
  row[0] = std::move(name);
}

void TallyGrid::moverow(int row) {
  // Row 0 and rows past the end are ignored, which is what ends Tally::reset's loop at one row.
  if (row < 1 || row >= rowCount()) return;
  rows_.erase(rows_.begin() + row);
}

long long TallyGrid::addit(int column, int row) {
  // A cell outside the grid reads as empty, so this returns 1 while setCell drops the write.
  const long long value = counterValue(cell(column, row)) + 1;
  setCell(column, row, std::to_string(value));
  return value;
}

std::string TallyGrid::gridText() const {
  std::string text;
  // Only a capacity guess: about six bytes per cell plus the two count lines.
  text.reserve(rows_.size() * kColumns * 6 + 16);
  const auto line = [&text](std::string_view cell) {
    text.append(cell);
    text.append("\r\n");
  };
  line(std::to_string(kColumns));
  line(std::to_string(rows_.size()));
  // Column-major: every name of column 0 first, then every column-1 cell, and so on, the order
  // fromGridText reads back. For 2 rows that makes 2 + 18 lines.
  for (std::size_t column = 0; column < kColumns; ++column)
    for (const Row& row : rows_) line(row[column]);
  return text;
}

std::optional<TallyGrid> TallyGrid::fromGridText(std::string_view text) {
  const auto columns = countLine(text);
  const auto rows = countLine(text);
  // At least one row is needed, because row 0 holds the local player's totals.
  if (!columns || !rows || *columns != kColumns || *rows < 1) return std::nullopt;
  // Every cell takes at least its line end, so a count beyond that cannot be honest; checked
  // before the rows are made, so that a hostile count allocates nothing.
  const auto lineEnds = static_cast<long long>(std::count(text.begin(), text.end(), '\n'));
  const bool lastLineOpen = !text.empty() && text.back() != '\n';
  // With rows 2, 18 lines are needed. 17 line ends plus an open last line give (17 + 1) / 9 = 2
  // and pass; 17 line ends with the text ending in '\n' give 17 / 9 = 1 and fail.
  if (*rows > (lineEnds + (lastLineOpen ? 1 : 0)) / kColumns) return std::nullopt;

  TallyGrid grid;
  // Each row starts with empty cells; the loop below fills every one, or the read fails.
  grid.rows_.assign(static_cast<std::size_t>(*rows), Row{});
  for (std::size_t column = 0; column < kColumns; ++column)
    for (Row& row : grid.rows_) {
      const auto line = nextLine(text);
      if (!line) return std::nullopt;
      row[column] = std::string(*line);
    }
  return grid;
}

std::string tallyName(std::string_view name) {
  std::string kept(name);
  // CR and LF each become one space, so "a\r\nb" gives "a  b" and the line count of the grid text
  // stays right.
  std::replace_if(
      kept.begin(), kept.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return kept;
}

void Tally::startSession() {
  // Only the run's columns 5..8 of player rows; row 0 and the all-time counters stay.
  for (int row = 1; row < grid_.rowCount(); ++row)
    for (int column = 5; column < TallyGrid::kColumns; ++column) grid_.setCell(column, row, "0");
}

std::vector<std::string> Tally::names() const {
  std::vector<std::string> names;
  // Row 0 is the local player, not a tallied name.
  for (int row = 1; row < grid_.rowCount(); ++row) names.push_back(grid_.cell(0, row));
  return names;
}

std::optional<int> Tally::rowOf(std::string_view name) const {
  // The query is changed the same way the stored names were, so a name with a line break still
  // finds its row.
  const std::string kept = tallyName(name);
  for (int row = 1; row < grid_.rowCount(); ++row)
    if (grid_.cell(0, row) == kept) return row;
  return std::nullopt;
}

bool Tally::add(std::string_view name) {
  // Duplicates are refused after the change, so two names that differ only in CR or LF share one
  // row.
  if (rowOf(name)) return false;
  grid_.appendRow(tallyName(name));
  return true;
}

void Tally::remove(int row) {
  // Row 0 or a row past the end leaves the grid as it was.
  grid_.moverow(row);
}

void Tally::reset() {
  // Only columns 1..4 of row 0; its other cells are left as they are.
  for (int column = 1; column <= 4; ++column) grid_.setCell(column, 0, "0");
  while (grid_.rowCount() > 1) grid_.moverow(grid_.rowCount() - 1);
}

void Tally::addgame(const std::vector<std::string>& inGame, std::string_view winner) {
  const bool mine = winner == kMine;
  // Row 0 counts every game; column 2 only when the local side won.
  grid_.addit(1, 0);
  if (mine) grid_.addit(2, 0);
  // Changed once here so that it compares with the names stored in column 0.
  const std::string winnerName = tallyName(winner);
  for (const std::string& name : inGame) {
    const auto row = rowOf(name);
    // Players who were in the game but are not tallied are skipped.
    if (!row) continue;
    for (int column = 1; column < TallyGrid::kColumns; ++column)
      if (grid_.cell(column, *row).empty()) grid_.setCell(column, *row, "0");
    // With winner "Ana", Ana's row counts in 2 and Bo's row in 4; with winner kMine, every row
    // counts in 3. !mine is tested first, so a player whose name equals kMine cannot take column
    // 2.
    const int counter = !mine && grid_.cell(0, *row) == winnerName ? 2 : mine ? 3 : 4;
    // Each counted column gains one in both its all-time and its run copy: with counter 3, columns
    // 1, 5, 3 and 7 each gain one.
    for (const int column : {1, counter}) {
      grid_.addit(column, *row);
      grid_.addit(column + TallyGrid::kSessionOffset, *row);
    }
  }
}

}  // namespace kivane::records
