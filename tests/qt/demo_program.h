// A small Win32 program of the Qt backend's tests, written with plain Win32 calls: a main
// window with a menu, a "Press" push button and two child windows. A press on either child
// hands the mouse capture to the main window, which draws the path of the drag; every mouse
// and command message is logged for the tests to read.
#pragma once

#include <windows.h>

#include <vector>

enum {
    DEMO_MENU = 300,
    IDM_DEMO_PING = 100,
    IDM_DEMO_EXIT = 101,
    IDM_DEMO_CHECKED = 200,
    IDM_DEMO_GREY = 201,
    IDM_DEMO_TOGGLE = 202,
    IDC_DEMO_PRESS = 11,
    IDD_DEMO = 400,
    IDI_DEMO = 500,
    IDC_DEMO_CENTRED = 21,
    IDC_DEMO_LEFT = 22,
    IDC_DEMO_ICON = 23,
};

// Outer size of the main window and the places of its children (client coordinates).
enum {
    DEMO_OUTER_WIDTH = 400,
    DEMO_OUTER_HEIGHT = 300,
    DEMO_CHILD_TOP = 40,
    DEMO_CHILD_SIZE = 100,
    DEMO_LEFT_CHILD_X = 10,
    DEMO_RIGHT_CHILD_X = 130,
    DEMO_BUTTON_X = 300,
    DEMO_BUTTON_Y = 10,
    DEMO_BUTTON_WIDTH = 80,
    DEMO_BUTTON_HEIGHT = 30,
};

// Colours of the picture the main window composes (0x00RRGGBB as surfaces hold them).
enum : unsigned {
    DEMO_LANDMARK_RGB = 0xFF00FFu,  // 4 x 4 block at the client origin
    DEMO_TRAIL_RGB = 0xFF0000u,     // 5 x 5 block at every point of the drag
    DEMO_LEFT_CHILD_RGB = 0x808080u,
    DEMO_RIGHT_CHILD_RGB = 0x000000u,
};

struct DemoMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct DemoState {
    HWND main = nullptr;
    HWND leftChild = nullptr;
    HWND rightChild = nullptr;
    HWND button = nullptr;
    HDC buttonDC = nullptr;  // the button's picture, printed on every frame
    HBITMAP buttonBitmap = nullptr;
    HGDIOBJ buttonDefaultBitmap = nullptr;
    std::vector<POINT> trail;  // the drag's points in main client coordinates
    std::vector<DemoMessage> log;
    bool printLog = false;  // also write mouse messages to stdout
};

DemoState& Demo();

// Registers the demo's menu, dialog and icon (a hand-written resource table).
void RegisterDemoResources();
// Registers the window classes and creates the main window at (0, 0) with the outer size
// above; null when a class cannot be registered.
HWND CreateDemoWindow(HINSTANCE instance);
// The demo dialog's procedure: logs WM_INITDIALOG, WM_CLOSE and every WM_COMMAND id, and
// ends with 7 on IDOK.
INT_PTR CALLBACK DemoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
std::vector<int>& DemoDialogCommands();  // -1 stands for WM_INITDIALOG, -2 for WM_CLOSE
HWND& DemoDialogWindow();                // the dialog that got WM_INITDIALOG last
