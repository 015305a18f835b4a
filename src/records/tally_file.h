#pragma once
// Where the tally file lies, and reading and writing it whole.

#include <QString>

#include "records/tally.h"

namespace kivane::records {

// The file's name: the game's short name and "tally.tld".
inline constexpr char kGamename[] = "Kivne";
QString tallyFileName();

// The tally file beside the program when that folder is writable and is not the folder the
// programs are installed into, else in the user's data folder for the application (created when
// missing). A program run from its build folder keeps the tally beside it, where earlier runs left
// it; an installed one never writes into the system's folders, even when run by root.
QString tallyFilePath();
QString tallyFilePath(const QString& programFolder, const QString& dataFolder,
                      const QString& installFolder);

// What a start found in the tally file: the tally, and the decoder's error text when the file
// could not be read. A file that could not be read is kept beside as "<name>.bad" (`keptAs`); when
// even that fails, `keepFile` is false and the file must not be written over at the end.
struct TallyLoad {
  TallyGrid grid;
  QString error;
  bool keepFile = true;
  QString keptAs = {};
};

// What the player is told of a file that could not be read: the decoder's text, that the tally
// starts empty and where the damaged file is. Empty when the file was read.
QString damagedTallyMessage(const TallyLoad& load, const QString& path);

// No file gives an empty tally and no error.
TallyLoad loadTallyFile(const QString& path);

// Writes a new file beside the old one and renames it over it only once it is complete, so that a
// crash or a full disk never leaves half a tally. False when anything failed.
bool saveTallyFile(const QString& path, const TallyGrid& grid);

}  // namespace kivane::records
