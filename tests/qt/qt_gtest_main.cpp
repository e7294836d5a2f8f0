// The main() of the GoogleTest programs that run on the Qt backend: the application and the
// backend are set up as the game's own main() does, then the tests run inside it.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt/qt_backend.h"

int main(int argc, char** argv) {
    QtPrepareApplication();
    QApplication application(argc, argv);
    QtInstallBackend();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
