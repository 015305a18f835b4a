// One running copy: the second start reaches the first and asks it to come forward.
#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace kivane {
namespace {

TEST(SingleInstance, ASecondStartAsksTheFirstToComeForward) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString name = folder.filePath(QStringLiteral("pelzor"));

  SingleInstance first(name);
  ASSERT_TRUE(first.claim());
  QSignalSpy raised(&first, &SingleInstance::raiseRequested);

  SingleInstance second(name);
  EXPECT_FALSE(second.claim());
  EXPECT_TRUE(raised.wait(5000));
  EXPECT_EQ(raised.count(), 1);
}

TEST(SingleInstance, ASocketLeftByACrashedCopyDoesNotBlockTheNextStart) {
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("pelzor"));
  {
    // A file where the socket was, and nobody listening behind it.
    QFile stale(name);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  }
  SingleInstance next(name);
  EXPECT_TRUE(next.claim());
  SingleInstance after(name);
  EXPECT_FALSE(after.claim());  // and it answers later starts itself
}

TEST(SingleInstance, PlainNamesLiveInTheUsersRuntimeFolder) {
  SingleInstance instance(QStringLiteral("pelzor"));
  EXPECT_TRUE(instance.socketPath().endsWith(QStringLiteral("/pelzor")));
  EXPECT_NE(instance.socketPath(), QStringLiteral("pelzor"));
}

}  // namespace
}  // namespace kivane
