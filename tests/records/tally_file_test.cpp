// Reading and writing the tally file in a scratch folder: damage is kept aside, saving never
// leaves half a file.
#include "records/tally_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <random>
#include <string>

#include <sys/resource.h>

#include "records/lzrw1.h"

namespace kivane::records {
namespace {

class TallyFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Working in the scratch folder shows that nothing is written beside the caller either.
    previous_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
  }
  void TearDown() override { QDir::setCurrent(previous_); }

  QString path() const { return dir_.filePath(tallyFileName()); }
  QByteArray read(const QString& file) const {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void write(const QString& file, const QByteArray& bytes) const {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QStringList entries() const {
    return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  QTemporaryDir dir_;
  QString previous_;
};

TallyGrid sampleGrid() {
  Tally tally;
  tally.add("Ann");
  tally.add("Zoë");
  tally.addgame({"Ann", "Zoë"}, "Zoë");
  return tally.grid();
}

QByteArray container(std::string_view text) {
  const Bytes bytes = lzrw1Compress(text);
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

TEST_F(TallyFile, NamedAfterTheGame) {
  EXPECT_EQ(tallyFileName(), QStringLiteral("Kivnetally.tld"));
}

TEST_F(TallyFile, NoFileStartsAnEmptyTally) {
  const TallyLoad load = loadTallyFile(path());
  EXPECT_TRUE(load.error.isEmpty());
  EXPECT_TRUE(load.keepFile);
  EXPECT_EQ(load.grid.gridText(), TallyGrid().gridText());
}

TEST_F(TallyFile, SavedTallyReadsBackAndOnlyTheFileIsLeft) {
  write(dir_.filePath(QStringLiteral("temp.txt")), "the user's own notes");
  ASSERT_TRUE(saveTallyFile(path(), sampleGrid()));
  const TallyLoad load = loadTallyFile(path());
  EXPECT_TRUE(load.error.isEmpty()) << load.error.toStdString();
  EXPECT_EQ(load.grid.gridText(), sampleGrid().gridText());
  EXPECT_EQ(read(dir_.filePath(QStringLiteral("temp.txt"))), "the user's own notes");
  EXPECT_EQ(entries(), (QStringList{QStringLiteral("Kivnetally.tld"), QStringLiteral("temp.txt")}));
}

// A disk that fills up halfway: the file size limit makes the write fail as ENOSPC would.
TEST_F(TallyFile, ASaveThatCannotCompleteLeavesTheOldFile) {
  ASSERT_TRUE(saveTallyFile(path(), sampleGrid()));
  const QByteArray before = read(path());
  Tally big;
  std::mt19937 random(5);
  for (int n = 0; n < 2000; ++n) big.add("player " + std::to_string(random()));

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = saveTallyFile(path(), big.grid());
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(read(path()), before);
  EXPECT_EQ(entries(), QStringList{QStringLiteral("Kivnetally.tld")});  // no half-written file
}

TEST_F(TallyFile, DamagedFilesAreReportedAndKeptAside) {
  const std::string name = QDir::toNativeSeparators(path()).toStdString();
  QByteArray wrongLength = container("9\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
  wrongLength[4] = static_cast<char>(wrongLength[4] + 1);
  const struct {
    const char* what;
    QByteArray bytes;
    std::string error;
  } cases[] = {
      {"not a tally file", "GIF89a....", lzrw1BadHeader(name)},
      {"cut short", container(sampleGrid().gridText()).left(20), lzrw1ReadError(name)},
      {"length differs", wrongLength, lzrw1SizeMismatch()},
      {"decodes to no grid", container("hello\r\n"),
       name + " : the tally in this file is damaged and could not be read !"},
  };
  for (const auto& c : cases) {
    QFile::remove(path() + QStringLiteral(".bad"));
    write(path(), c.bytes);
    const TallyLoad load = loadTallyFile(path());
    EXPECT_EQ(load.error.toStdString(), c.error) << c.what;
    EXPECT_EQ(load.grid.gridText(), TallyGrid().gridText()) << c.what;
    EXPECT_TRUE(load.keepFile) << c.what;
    EXPECT_FALSE(QFile::exists(path())) << c.what;
    EXPECT_EQ(read(path() + QStringLiteral(".bad")), c.bytes) << c.what;
    // The player reads the decoder's words, that the tally starts empty, and where the file went.
    EXPECT_EQ(
        damagedTallyMessage(load, path()).toStdString(),
        c.error + "\n\nThe tally starts empty. The damaged file was kept as " + name + ".bad.")
        << c.what;
  }
}

TEST_F(TallyFile, ADamagedFileThatCannotBeMovedAsideIsLeftAndSaidSo) {
  // A folder in the way of "<name>.bad" that no rename goes over.
  ASSERT_TRUE(QDir(dir_.path()).mkpath(tallyFileName() + QStringLiteral(".bad/in the way")));
  write(path(), "not a tally");
  const TallyLoad load = loadTallyFile(path());
  EXPECT_FALSE(load.keepFile);
  EXPECT_EQ(read(path()), "not a tally");
  const std::string name = QDir::toNativeSeparators(path()).toStdString();
  EXPECT_EQ(damagedTallyMessage(load, path()).toStdString(),
            lzrw1BadHeader(name) +
                "\n\nThe tally starts empty. The damaged file could not be moved aside; it "
                "stays as " +
                name + " and this run's tally will not be saved over it.");
}

TEST_F(TallyFile, LiesBesideTheProgramUnlessThatFolderIsReadOnlyOrTheInstallFolder) {
  const QString program = dir_.filePath(QStringLiteral("bin"));
  const QString data = dir_.filePath(QStringLiteral("share/Kivane"));
  const QString installed = dir_.filePath(QStringLiteral("usr/games"));
  const QString linked = dir_.filePath(QStringLiteral("games"));
  ASSERT_TRUE(QDir().mkdir(program));
  ASSERT_TRUE(QDir().mkpath(installed));
  ASSERT_TRUE(QFile::link(installed, linked));
  // A folder nobody can write into, whatever his rights: one below a plain file.
  write(dir_.filePath(QStringLiteral("plain")), "x");
  const QString unwritable = dir_.filePath(QStringLiteral("plain/bin"));

  const QString beside = QDir(program).filePath(QStringLiteral("Kivnetally.tld"));
  const QString inData = QDir(data).filePath(QStringLiteral("Kivnetally.tld"));
  const struct {
    QString program;
    QString install;
    QString expected;
  } cases[] = {
      {program, installed, beside},                 // run from the build folder
      {program, dir_.filePath("missing"), beside},  // installed copy not there at all
      {program, QString(), beside},                 // no install folder known
      {installed, installed, inData},               // the installed program, writable by root
      {linked, installed, inData},                  // the same folder by another name
      {installed + QStringLiteral("/"), linked, inData},
      {unwritable, installed, inData},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program.toStdString() + " installed in " + c.install.toStdString());
    EXPECT_EQ(tallyFilePath(c.program, data, c.install), c.expected);
    // The cases beside the program come first: until then the data folder is not made.
    if (c.expected == beside) {
      EXPECT_FALSE(QDir(data).exists());
    }
  }
  EXPECT_TRUE(QDir(data).exists());
  // The probe leaves nothing behind, neither beside the program nor in the install folder.
  for (const QString& folder : {program, installed})
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

}  // namespace
}  // namespace kivane::records
