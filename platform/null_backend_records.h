// What the null backend records of the windows, push buttons and modal UI it is told of,
// and the measures and answers it works with: the records that the test driver
// (platform/test_driver.h) hands to tests. The null backend includes this, never the test
// driver's header, which only tests and benchmarks may include.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The exit code of the WM_QUIT the null backend posts when a message loop would wait with
// nothing to do.
enum { TEST_IDLE_EXIT_CODE = -2 };

// How a queued answer ends a modal dialog (TestQueueDialogAnswers).
enum TestDialogAnswer { TEST_DIALOG_OK, TEST_DIALOG_ENTER, TEST_DIALOG_ESC, TEST_DIALOG_CLOSE_BOX };

// The null backend's frame: a window with WS_CAPTION has a border of TEST_FRAME_BORDER on the
// left, right and bottom and TEST_FRAME_BORDER + TEST_CAPTION_HEIGHT on top; WS_BORDER alone
// gives 1 on each side; a menu bar takes TEST_MENU_BAR_HEIGHT more at the top. The client
// size it reports is the outer size minus these.
enum { TEST_FRAME_BORDER = 3, TEST_CAPTION_HEIGHT = 19, TEST_MENU_BAR_HEIGHT = 19 };

// What the null backend was told about a top-level window.
struct TestNullWindow {
    std::string title;
    DWORD style;
    HICON icon;
    RECT outer;  // screen coordinates, as last placed
    int clientWidth;
    int clientHeight;
    bool shown;
    int lastShowCommand;
    bool enabled;
    HMENU menu;        // as last set (null: no menu bar)
    int presentCount;  // presentSurface calls
    RECT lastPresented;
};

// What the null backend was told about a "button" child.
struct TestNullButton {
    std::string text;
    HWND topLevel;
    RECT rect;  // in the top-level's client coordinates
    DWORD style;
    bool shown;      // as ShowWindow on the button last left it
    int printCount;  // printButton calls
};

// One modal dialog or message box as it opened and closed (TestModalLog).
struct TestModalRecord {
    bool isDialog;
    int templateId;
    std::string text;
    std::string caption;
    UINT type;
    HWND owner;
    bool ownerWasEnabled;
    HWND dialog;  // the dialog window (null for boxes)
    std::vector<int> answers;
    INT_PTR result;
    bool autoAnswered;
};
