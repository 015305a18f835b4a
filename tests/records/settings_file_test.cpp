// The settings file on disk, in a scratch folder: a save replaces the file whole or not at all,
// and a file that cannot be read is not written over.
#include "records/settings_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kivane::records {
namespace {

// Each test gets its own temporary folder, removed with the fixture, and the helpers read and
// write raw bytes there.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QByteArray read(const QString& path) const {
    QFile f(path);
    // A file that cannot be opened reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Opening WriteOnly replaces whatever the file held before.
  void write(const QString& path, const QByteArray& bytes) const {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QTemporaryDir dir_;
};

// This is the change handed to save: it sets Top to 9 in Kivne, so it alters any text whose Top is
// not already 9.
const auto setTop = [](ProfileText& text) { text.write("Kivne", "Top", "9"); };

TEST_F(SettingsFileTest, SaveMakesTheFolderAndReplacesTheFileLeavingNothingBeside) {
  const QString path = dir_.filePath(QStringLiteral("Kivane/vovorudir.ini"));
  const SettingsFile file(path);
  QString error;
  ASSERT_TRUE(file.save(setTop, &error)) << error.toStdString();
  EXPECT_EQ(read(path), "[Kivne]\nTop=9\n");
  // This file, written in between with CR LF ends and another section, shows that the second save
  // edits the text on disk: Top goes from 1 to 9 and every other byte stays.
  write(path, "[A]\r\nx=1\r\n[Kivne]\r\nTop=1\r\n");
  ASSERT_TRUE(file.save(setTop, &error)) << error.toStdString();
  EXPECT_EQ(read(path), "[A]\r\nx=1\r\n[Kivne]\r\nTop=9\r\n");
  // Hidden files are listed too, so a leftover temporary file, even one whose name starts with a
  // dot, would fail this check.
  EXPECT_EQ(QDir(dir_.filePath(QStringLiteral("Kivane")))
                .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("vovorudir.ini")});
}

TEST_F(SettingsFileTest, SaveThatChangesNothingWritesNothing) {
  const QString path = dir_.filePath(QStringLiteral("vovorudir.ini"));
  // The change leaves the empty starting text as it is, so save succeeds without creating the
  // file, and no error string is passed.
  EXPECT_TRUE(SettingsFile(path).save([](ProfileText&) {}));
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(SettingsFileTest, FolderThatCannotBeMadeIsAFailureWithAReason) {
  // A file where the folder should be: no permission bits involved, so it fails for root too.
  write(dir_.filePath(QStringLiteral("Kivane")), "not a folder");
  const SettingsFile file(dir_.filePath(QStringLiteral("Kivane/vovorudir.ini")));
  QString error;
  EXPECT_FALSE(file.save(setTop, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(read(dir_.filePath(QStringLiteral("Kivane"))), "not a folder");
}

TEST_F(SettingsFileTest, FileThatCannotBeReadIsNotWrittenOver) {
  const QString path = dir_.filePath(QStringLiteral("vovorudir.ini"));
  // This is one byte over 1 << 20, a size that load turns down.
  const QByteArray huge((1 << 20) + 1, 'x');
  write(path, huge);
  const SettingsFile file(path);
  QString error;
  EXPECT_FALSE(file.load(&error));
  EXPECT_FALSE(error.isEmpty());
  // The error is cleared so the next check shows that save gives a reason of its own.
  error.clear();
  EXPECT_FALSE(file.save(setTop, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(read(path), huge);
}

TEST_F(SettingsFileTest, PathFollowsTheUsersConfigurationFolder) {
  const QByteArray before = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
  EXPECT_EQ(settingsFilePath(), dir_.filePath(QStringLiteral("Kivane/vovorudir.ini")));
  qputenv("XDG_CONFIG_HOME", before);
}

}  // namespace
}  // namespace kivane::records
