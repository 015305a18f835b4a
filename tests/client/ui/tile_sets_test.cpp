// Where the window looks for tile sets, and which file a set's name loads.

#include "client/ui/tile_sets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kivane::client {
namespace {

TEST(TileFolders, BesideTheProgramThenTheUsersThenTheInstalledOnes) {
  struct Case {
    const char* program;
    const char* userData;
    const char* installed;
    QStringList folders;
  };
  const Case cases[] = {
      {"/opt/kv/bin",
       "/home/ann/.local/share",
       "../share/kivane/kivanetiles",
       {"/opt/kv/bin/kivanetiles", "/home/ann/.local/share/Kivane/kivanetiles",
        "/opt/kv/share/kivane/kivanetiles"}},
      // A build folder: the installed place lies nowhere useful but does no harm.
      {"/src/build/src/app",
       "/data",
       "../share/kivane/kivanetiles",
       {"/src/build/src/app/kivanetiles", "/data/Kivane/kivanetiles",
        "/src/build/src/share/kivane/kivanetiles"}},
      {"/usr/bin",
       "",
       "/usr/share/kivane/kivanetiles",
       {"/usr/bin/kivanetiles", "/usr/share/kivane/kivanetiles"}},
      // The same folder twice is searched once.
      {"/k", "/k/..", "kivanetiles", {"/k/kivanetiles", "/Kivane/kivanetiles"}},
      {"/k", "/x", "./kivanetiles", {"/k/kivanetiles", "/x/Kivane/kivanetiles"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tileFolders(QLatin1StringView(c.program), QLatin1StringView(c.userData),
                          QLatin1StringView(c.installed)),
              c.folders)
        << c.program << " " << c.userData << " " << c.installed;
  }
}

// The file a name loads is the one the menu listed under it: the first folder's, its exact
// spelling before another case.
TEST(TileSetFile, IsTheFirstFoldersFileOfThatNameInAnyCase) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QDir dir(root.path());
  const auto make = [&dir](const QString& path) {
    ASSERT_TRUE(dir.mkpath(QFileInfo(dir.filePath(path)).path()));
    QFile file(dir.filePath(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  };
  for (const char* path : {"a/Wood.bmp", "a/stone.BMP", "a/glass.bmp", "a/Glass.bmp", "b/wood.bmp",
                           "b/sand.bmp", "b/dune.png"})
    make(QLatin1StringView(path));
  ASSERT_TRUE(dir.mkpath(QStringLiteral("b/folder.bmp")));
  const QStringList folders = {dir.filePath(QStringLiteral("a")),
                               dir.filePath(QStringLiteral("b"))};

  // Names that differ in case only are sorted capitals first; the later one is a repeat.
  EXPECT_EQ(tileSetNames(folders).join(u' ').toStdString(), "Glass stone Wood sand");
  struct Case {
    const char* name;
    const char* file;  // empty: none
  };
  const Case cases[] = {
      {"wood", "a/Wood.bmp"},
      {"WOOD", "a/Wood.bmp"},
      {"Glass", "a/Glass.bmp"},
      {"glass", "a/glass.bmp"},
      {"stone", "a/stone.BMP"},
      {"sand", "b/sand.bmp"},
      {"dune", ""},
      {"folder", ""},
      {"../a/Wood", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    const QString expected = *c.file ? dir.filePath(QLatin1StringView(c.file)) : QString();
    EXPECT_EQ(tileSetFile(folders, QLatin1StringView(c.name)), expected) << c.name;
  }
}

}  // namespace
}  // namespace kivane::client
