// The Qt offscreen tests of the game itself: before each test, the game's window classes
// registered and its main window made and shown on the Qt backend, at a fixed tick count.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/test_driver.h"
#include "tests/support/qt_window_test.h"
#include "ui/main_window.h"

class QtGameTest : public QtWindowTest {
protected:
    void SetUp() override {
        QtWindowTest::SetUp();
        TestSetTickCount(4242);
        ASSERT_TRUE(RegisterWindowClasses(PlatformModuleHandle()));
        main_ = CreateMainWindow(PlatformModuleHandle());
        ASSERT_NE(main_, nullptr);
        ASSERT_TRUE(ShowMain());
    }
};
