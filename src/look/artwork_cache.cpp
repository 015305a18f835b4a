#include "look/artwork_cache.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <cstring>

namespace kivane::look {

namespace {

struct ArtworkCache {
  QString folder;  // empty: memory only
  bool folderReady = false;
  QHash<QString, QImage> drawn;
};

ArtworkCache& cache() {
  static ArtworkCache instance;
  return instance;
}

// Made on the first picture written rather than at start, so that a start that finds every
// picture kept touches nothing else on disk.
bool prepareFolder(ArtworkCache& c) {
  if (c.folderReady) return true;
  const QFileInfo build(c.folder);
  if (!build.isDir()) {
    const QDir parent = build.dir();
    for (const QString& other : parent.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      if (other != build.fileName()) QDir(parent.filePath(other)).removeRecursively();
    if (!QDir().mkpath(c.folder)) return false;
  }
  c.folderReady = true;
  return true;
}

// Kept as the raw pixels behind a short header rather than as PNG: decoding PNG cost as much as a
// fifth of the start, and raw pixels come back exactly as drawn, soft edges included.
constexpr char kMagic[8] = {'K', 'V', 'A', 'R', 'T', '1', '\r', '\n'};
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

struct Header {
  char magic[8];
  qint32 width;
  qint32 height;
};

void keep(ArtworkCache& c, const QString& path, const QImage& drawn) {
  if (!prepareFolder(c)) return;
  const QImage image = drawn.convertToFormat(kFormat);
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.width = image.width();
  header.height = image.height();
  // Whole or not at all: a half-written picture would be read back as a broken one.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(reinterpret_cast<const char*>(&header), sizeof header);
  for (int y = 0; y < image.height(); ++y)
    file.write(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
  file.commit();
}

// The kept picture, or a null image when the file is missing, damaged or not `size`.
QImage readKept(const QString& path, QSize size) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const qint64 rowBytes = qint64(size.width()) * 4;
  if (file.size() != qint64(sizeof(Header)) + rowBytes * size.height()) return {};
  Header header{};
  if (file.read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header) ||
      std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.width != size.width() ||
      header.height != size.height())
    return {};
  QImage image(size, kFormat);
  for (int y = 0; y < size.height(); ++y)
    if (file.read(reinterpret_cast<char*>(image.scanLine(y)), rowBytes) != rowBytes) return {};
  return image;
}

}  // namespace

void keepArtworkIn(const QString& folder, const QString& build) {
  ArtworkCache& c = cache();
  c.folder =
      folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("artwork/") + build);
  c.folderReady = false;
  c.drawn.clear();
}

QImage cachedArtwork(const QString& name, QSize size, const std::function<QImage()>& draw) {
  ArtworkCache& c = cache();
  if (const auto found = c.drawn.constFind(name); found != c.drawn.cend()) return *found;
  const QString path =
      c.folder.isEmpty() ? QString() : QDir(c.folder).filePath(name + QStringLiteral(".pixels"));
  QImage image = path.isEmpty() ? QImage() : readKept(path, size);
  if (image.isNull()) {
    image = draw();
    if (!path.isEmpty()) keep(c, path, image);
  }
  c.drawn.insert(name, image);
  return image;
}

}  // namespace kivane::look
