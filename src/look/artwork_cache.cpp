#include "look/artwork_cache.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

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

void keep(ArtworkCache& c, const QString& path, const QImage& image) {
  if (!prepareFolder(c)) return;
  // Whole or not at all: a half-written picture would be read back as a broken one.
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && image.save(&file, "PNG")) file.commit();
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
      c.folder.isEmpty() ? QString() : QDir(c.folder).filePath(name + QStringLiteral(".png"));
  QImage image;
  if (!path.isEmpty() && image.load(path, "PNG") && image.size() == size) {
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  } else {
    image = draw();
    if (!path.isEmpty()) keep(c, path, image);
  }
  c.drawn.insert(name, image);
  return image;
}

}  // namespace kivane::look
