// The Qt 6 Widgets backend of the Win32 layer: how a program sets it up before WinMain, and
// read-only lookups of the widgets that stand for windows, for tests that drive them with
// Qt's event simulation. The backend's own files share qt_internal.h.
#pragma once

#include <windows.h>

class QMenuBar;
class QPushButton;
class QWidget;

// Before the QApplication is constructed: settings Qt reads only at start-up (whole-number
// device pixel ratios, so that the window's pixels are scaled by whole multiples).
void QtPrepareApplication();
// After the QApplication is constructed: names the application (desktop file name included)
// and installs the Qt backend with PlatformSetBackend.
void QtInstallBackend();

// The widgets of a top-level window: the frame window, the client area under the menu bar
// that shows the window's surface, and the menu bar (null without a menu). Null for unknown
// or destroyed windows.
QWidget* QtTopLevelWidget(HWND topLevel);
QWidget* QtClientWidget(HWND topLevel);
QMenuBar* QtMenuBar(HWND topLevel);
// The Qt push button of a "button" child; null when there is none.
QPushButton* QtButtonWidget(HWND button);
// The dialog widget of a running modal dialog; null when it is not running.
QWidget* QtDialogWidget(HWND dialog);
