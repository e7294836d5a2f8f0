// The Qt offscreen tests' common set-up: a fresh Win32 layer with the Qt backend installed for
// every test, the program's top-level window shown and exposed before the test body runs, and
// the settling of Qt's events and the window system's queue between steps of a test.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

// Lets Qt and the window system's queue both run dry.
void SettleQt();

class QtWindowTest : public ::testing::Test {
protected:
    // A fresh layer with the Qt backend, and widgets of the test before deleted.
    void SetUp() override;
    // Destroys main_ if it still exists, settles, and resets the layer again.
    void TearDown() override;

    // Shows main_ as a program's WinMain does, waits until Qt has exposed its window, settles.
    ::testing::AssertionResult ShowMain();

    HWND main_ = nullptr;
};
