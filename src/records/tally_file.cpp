#include "records/tally_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <span>

#include "records/lzrw1.h"
#include "records/replace_file.h"

#ifndef KIVANE_INSTALL_BINDIR
#error "KIVANE_INSTALL_BINDIR names the folder the programs are installed into"
#endif

namespace kivane::records {

namespace {

// A tally file is a few bytes per cell; anything near this is not one, and reading it whole
// would only exhaust memory.
constexpr qint64 kMaxFileSize = 2 * static_cast<qint64>(kMaxStoredLength);

// Shown in the error texts: the path as the user's file manager writes it.
std::string shownName(const QString& path) {
  return QDir::toNativeSeparators(path).toStdString();
}

// Moves an unreadable file out of the way, so that the end of this run does not write over what
// the user had.
bool keepAside(const QString& path) {
  const QString bad = path + QStringLiteral(".bad");
  QFile::remove(bad);
  return QFile::rename(path, bad);
}

bool writableFolder(const QString& folder) {
  // Permissions alone do not tell (read-only mounts, ACLs): try it.
  QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".kivane-probe-XXXXXX")));
  return probe.open();
}

// Through links, as /usr/games may be reached by another name (a merged /usr, a link of the
// package's own); a folder that does not exist is the same as none.
bool sameFolder(const QString& a, const QString& b) {
  const QString canonical = QFileInfo(a).canonicalFilePath();
  return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

}  // namespace

QString tallyFileName() {
  return QString::fromLatin1(kGamename) + QStringLiteral("tally.tld");
}

QString tallyFilePath() {
  return tallyFilePath(QCoreApplication::applicationDirPath(),
                       QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                       QStringLiteral(KIVANE_INSTALL_BINDIR));
}

QString tallyFilePath(const QString& programFolder, const QString& dataFolder,
                      const QString& installFolder) {
  if (!programFolder.isEmpty() && !sameFolder(programFolder, installFolder) &&
      writableFolder(programFolder))
    return QDir(programFolder).filePath(tallyFileName());
  QDir().mkpath(dataFolder);
  return QDir(dataFolder).filePath(tallyFileName());
}

TallyLoad loadTallyFile(const QString& path) {
  TallyLoad load;
  if (!QFileInfo::exists(path)) return load;
  const std::string name = shownName(path);
  const auto fail = [&](const std::string& error) {
    load.grid = TallyGrid();
    load.error = QString::fromStdString(error);
    load.keepFile = keepAside(path);
    if (load.keepFile) load.keptAs = path + QStringLiteral(".bad");
    return load;
  };

  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return fail(lzrw1OpenInputError(name));
  if (file.size() > kMaxFileSize) return fail(lzrw1MemoryError());
  const QByteArray bytes = file.readAll();
  file.close();
  const Lzrw1Result decoded =
      lzrw1Decompress(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                static_cast<std::size_t>(bytes.size())),
                      name);
  if (!decoded.ok()) return fail(decoded.error);
  auto grid = TallyGrid::fromGridText(decoded.text);
  if (!grid) return fail(name + " : the tally in this file is damaged and could not be read !");
  load.grid = std::move(*grid);
  return load;
}

QString damagedTallyMessage(const TallyLoad& load, const QString& path) {
  if (load.error.isEmpty()) return {};
  const QString where =
      load.keepFile ? QStringLiteral("The damaged file was kept as %1.")
                          .arg(QDir::toNativeSeparators(load.keptAs))
                    : QStringLiteral(
                          "The damaged file could not be moved aside; it stays as %1 and this "
                          "run's tally will not be saved over it.")
                          .arg(QDir::toNativeSeparators(path));
  return load.error + QStringLiteral("\n\nThe tally starts empty. ") + where;
}

bool saveTallyFile(const QString& path, const TallyGrid& grid) {
  const std::string text = grid.gridText();
  if (text.size() > kMaxStoredLength) return false;  // no reader would take it back
  const Bytes bytes = lzrw1Compress(text);
  return replaceFile(path, reinterpret_cast<const char*>(bytes.data()),
                     static_cast<qint64>(bytes.size()));
}

}  // namespace kivane::records
