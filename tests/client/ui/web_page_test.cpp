// Opening the logo's and the chat's links: a failure the user must hear about, also where an
// opener exists but no browser does.
#include "client/ui/web_page.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace kivane::client {
namespace {

// PATH holds only a folder of our own, with an `xdg-open` that runs `script` when one is given.
class WebPage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    savedPath = qgetenv("PATH");
    savedBrowser = qgetenv("BROWSER");
    qputenv("PATH", folder.path().toLocal8Bit());
    qunsetenv("BROWSER");
  }
  void TearDown() override {
    qputenv("PATH", savedPath);
    if (!savedBrowser.isNull()) qputenv("BROWSER", savedBrowser);
  }
  void opener(const QByteArray& script) {
    QFile file(folder.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + script + "\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // Where the fake opener notes the address it was given.
  QString asked() const { return folder.filePath(QStringLiteral("asked")); }

  QTemporaryDir folder;
  QByteArray savedPath;
  QByteArray savedBrowser;
};

TEST_F(WebPage, TellsOfEveryWayOpeningFails) {
  struct Case {
    const char* what;
    QByteArray script;  // empty: no opener at all
    bool fails;
  };
  const Case cases[] = {
      {"the opener finds no browser", "echo \"$1\" > '%1'; exit 3", true},
      {"the opener opens it", "echo \"$1\" > '%1'; exit 0", false},
      {"no opener and no desktop service", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(folder.filePath(QStringLiteral("xdg-open")));
    QFile::remove(asked());
    if (!c.script.isEmpty()) opener(QString::fromLatin1(c.script).arg(asked()).toLatin1());
    QObject context;
    int failures = 0;
    openWebPage(QStringLiteral("https://kivane.example/"), &context, [&] { ++failures; });
    if (c.script.isEmpty()) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return failures > 0; }, 5000));
      continue;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(asked()); }, 5000));
    // The opener has its answer; give the process's end time to arrive.
    static_cast<void>(QTest::qWaitFor([&] { return failures > 0; }, c.fails ? 5000 : 300));
    EXPECT_EQ(failures, c.fails ? 1 : 0);
    QFile note(asked());
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    EXPECT_EQ(note.readAll().trimmed(), "https://kivane.example/");
  }
}

TEST_F(WebPage, AWindowThatIsGoneHearsNothing) {
  opener("sleep 0.2; exit 4");
  int failures = 0;
  {
    QObject context;
    openWebPage(QStringLiteral("https://kivane.example/"), &context, [&] { ++failures; });
  }
  QTest::qWait(600);
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace kivane::client
