// The numbers the program and the page share besides Win32's own: the kinds of event the page
// queues and the measures of the frame it draws around a window. They are written only here:
// the build reads each `kName = number` line and gives the value to the page's script where it
// writes {{{ kName }}} and to its stylesheet where it writes @kName@, as it gives the script
// the values of <windows.h> it names (platform/web/CMakeLists.txt).
#pragma once

// The kinds of event the page queues, with their fields after the kind and the handle.
enum PageEventKind {
    kMouse = 1,          // message, x, y in client coordinates, the pen's or finger's mark
    kMenuCommand = 2,    // command id
    kButtonClick = 3,    // (the button's handle)
    kDialogCommand = 4,  // control id
    kBoxAnswer = 5,      // box number, answer id
    kCaptureLost = 6,    // the page lost the pointer or the focus
    kCloseRequest = 7,   // a dialog's close box
    kKey = 9,            // message (WM_KEYDOWN, WM_KEYUP, WM_CHAR, ...), key, repeated
};

// The frame the page draws around a captioned window, in pixels, and the menu bar's height.
constexpr int kFrameBorder = 3;
constexpr int kCaptionHeight = 19;
constexpr int kMenuBarHeight = 19;
