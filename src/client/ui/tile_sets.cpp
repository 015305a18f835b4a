/*
 * Builds the ordered list of folders that hold tile-set bitmaps, lists the bitmaps in them and
 * finds the file for a chosen set name. tileFolders() fixes the search order, and both
 * tileSetNames() and tileSetFile() walk that list front to back, so an earlier folder wins.
 */
#include "client/ui/tile_sets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <string>
#include <vector>

#include "client/tile_names.h"

#ifndef KIVANE_INSTALLED_TILES
#define KIVANE_INSTALLED_TILES "../share/kivane/kivanetiles"
#endif

namespace kivane::client {

namespace {

// No QDir::Dirs, so a folder whose name ends in ".bmp" is never listed as a bitmap.
constexpr QDir::Filters kAnyFile = QDir::Files | QDir::Hidden | QDir::System;

QStringList bitmapsIn(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("*.bmp")}, kAnyFile, QDir::Name | QDir::IgnoreCase);
}

}  // namespace

QStringList tileFolders(const QString& programFolder, const QString& userDataFolder,
                        const QString& installedTiles) {
  QStringList folders;
  // Cleans each path and keeps only its first appearance, so one folder reached two ways is
  // searched once and keeps its earlier place.
  const auto add = [&folders](const QString& folder) {
    if (folder.isEmpty()) return;
    const QString clean = QDir::cleanPath(folder);
    if (!folders.contains(clean)) folders << clean;
  };
  const QDir program(programFolder);
  if (!programFolder.isEmpty()) add(program.filePath(QLatin1StringView(kTilesFolder)));
  if (!userDataFolder.isEmpty())
    add(QDir(userDataFolder).filePath(QStringLiteral("Kivane/") + QLatin1StringView(kTilesFolder)));
  if (!programFolder.isEmpty() && !installedTiles.isEmpty())
    add(QDir::isAbsolutePath(installedTiles) ? installedTiles : program.filePath(installedTiles));
  return folders;
}

QStringList tileFolders() {
  return tileFolders(QCoreApplication::applicationDirPath(),
                     QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                     QStringLiteral(KIVANE_INSTALLED_TILES));
}

QStringList tileBitmaps(const QStringList& folders) {
  QStringList files;
  // Bare file names, not paths; a name present in two folders appears twice.
  for (const QString& folder : folders) files << bitmapsIn(folder);
  return files;
}

QStringList tileSetNames(const QStringList& folders) {
  std::vector<std::string> files;
  for (const QString& file : tileBitmaps(folders)) files.push_back(file.toStdString());
  QStringList names;
  for (const std::string& name : tileSetMenu(files)) names << QString::fromStdString(name);
  return names;
}

QString tileSetFile(const QStringList& folders, const QString& name) {
  const QString wanted = name + QStringLiteral(".bmp");
  for (const QString& folder : folders) {
    const QDir dir(folder);
    const QStringList files = bitmapsIn(folder);
    // An exact match is tried first, then any case, both within this folder before the next, so a
    // case-only match in an earlier folder beats an exact one in a later folder.
    if (files.contains(wanted)) return dir.filePath(wanted);
    for (const QString& file : files)
      if (file.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(file);
  }
  return {};
}

}  // namespace kivane::client
