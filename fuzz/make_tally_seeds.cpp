// Writes a handful of small valid tally containers, the fuzzer's starting points, into the folder
// named on the command line.
#include <cstdio>
#include <fstream>
#include <string>

#include "records/lzrw1.h"
#include "records/tally.h"

namespace {

// The grid text of a tally that follows `rows` players.
std::string grid(int rows) {
  // The name is picked by row % 6, so row 1 gives "Bartholomew1" and row 6 gives "Ann6". The row
  // number keeps every row's name distinct.
  static const char* const kNames[] = {"Ann", "Bartholomew", "Chiara", "Dmitri", "Eunji", "Hiro"};
  kivane::records::TallyGrid tally;
  for (int row = 1; row <= rows; ++row) {
    tally.appendRow(kNames[row % 6] + std::to_string(row));
    // Each cell gets (row*7 + column*13) % 40, a number from 0 to 39. For example, row 1, column 1
    // gives 20.
    for (int column = 1; column < kivane::records::TallyGrid::kColumns; ++column)
      tally.setCell(column, row, std::to_string((row * 7 + column * 13) % 40));
  }
  return tally.gridText();
}

bool write(const std::string& folder, const char* name, std::string_view text) {
  // Each seed file holds the LZRW1-compressed form of the text, not the text itself.
  const kivane::records::Bytes file = kivane::records::lzrw1Compress(text);
  std::ofstream out(folder + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  // The stream's state reports both a file that could not be opened and a write that failed.
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_tally_seeds FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::string noise;
  // A fixed linear congruential sequence starting from 7 supplies 200 bytes, one from each value's
  // top eight bits. The noise is therefore the same on every run.
  for (unsigned i = 0, x = 7; i < 200; ++i, x = x * 1103515245u + 12345u) {
    noise += static_cast<char>(x >> 24);
  }
  // The && chain stops at the first write that fails, and the program then exits with 1.
  const bool ok =
      write(folder, "empty", "") && write(folder, "short", "Ann;3;1;2;40;12\r\n") &&
      write(folder, "grid", grid(40)) &&
      write(folder, "runs", std::string(40, '0') + "\r\n" + std::string(5000, ' ') + "\r\n") &&
      write(folder, "stored", noise) && write(folder, "two_blocks", std::string(32768 + 20, ';'));
  return ok ? 0 : 1;
}
