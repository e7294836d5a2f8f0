// The Qt offscreen fixture: reset and backend before each test, the window shown and exposed,
// and the tear-down that leaves no window and no deferred deletion behind.
#include "tests/support/qt_window_test.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "platform/backend.h"
#include "platform/qt/qt_backend.h"
#include "platform/test_driver.h"

void SettleQt() {
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        TestPumpUntilIdle();
    }
}

void QtWindowTest::SetUp() {
    TestResetPlatform();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QtInstallBackend();
}

void QtWindowTest::TearDown() {
    if (IsWindow(main_)) {
        DestroyWindow(main_);
    }
    SettleQt();
    TestResetPlatform();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

::testing::AssertionResult QtWindowTest::ShowMain() {
    if (main_ == nullptr) {
        return ::testing::AssertionFailure() << "no main window";
    }
    ShowWindow(main_, SW_SHOW);
    UpdateWindow(main_);
    if (!QTest::qWaitForWindowExposed(QtTopLevelWidget(main_))) {
        return ::testing::AssertionFailure() << "the window was not exposed";
    }
    SettleQt();
    return ::testing::AssertionSuccess();
}
