#pragma once
// Where the tile-set bitmaps are found: the folders searched in order, the names they give the
// "Tiles" menu and the file a name loads.

#include <QString>
#include <QStringList>

namespace kivane::client {

// The folder of tile sets, in each place searched.
inline constexpr char kTilesFolder[] = "kivanetiles";

// The folders searched, in order: "kivanetiles" beside the program, the user's own
// (`$XDG_DATA_HOME/Kivane/kivanetiles`, ~/.local/share when that is not set), and the sets
// installed with the program (`installedTiles`, relative to the program's folder).
QStringList tileFolders(const QString& programFolder, const QString& userDataFolder,
                        const QString& installedTiles);
// The same for this program.
QStringList tileFolders();

// The bitmaps ("*.bmp" in any case, hidden ones too) of each folder in turn, sorted by name
// within a folder.
QStringList tileBitmaps(const QStringList& folders);

// The set names of the "Tiles" menu: see tileSetMenu().
QStringList tileSetNames(const QStringList& folders);

// The file "<name>.bmp" in the first folder that holds it, the case of the file's name aside
// when no file has it exactly; empty when none does.
QString tileSetFile(const QStringList& folders, const QString& name);

}  // namespace kivane::client
