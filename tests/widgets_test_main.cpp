// The GoogleTest main of tests that need widgets: pictures, painting and mouse input.

#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

int main(int argc, char* argv[]) {
  ::testing::InitGoogleTest(&argc, argv);
  // The build lists the tests by running this program without the test environment; no test
  // needs a screen, so draw offscreen unless told otherwise.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
