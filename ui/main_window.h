// The program's entry point and its one top-level window: class registration, creation of
// the 21 row windows and the "Random" button, composition of every frame in the back buffer,
// and the private messages that run the game's turn flow. Owns the one GameState.
#pragma once

#include <windows.h>

#include "core/game_state.h"

extern const char kMainClassName[];
extern const char kBoardRowClassName[];
extern const char kComputerRowClassName[];

// What the main window keeps besides GameState, from its creation to its destruction.
struct MainWindowState {
    HWND window;
    HINSTANCE instance;
    HBITMAP pegBitmaps[kColorCount];  // entry c - 1 for colour c; never released
    HDC backBuffer;                   // 640 x 500, every frame is composed here
    HBITMAP backBufferBitmap;
    HDC buttonImage;  // 70 x 40, the "Random" button prints itself here
    HBITMAP buttonImageBitmap;
    HWND playerRowWindows[kBoardRows];
    HWND codeSettingRowWindow;
    HWND computerRowWindows[kBoardRows];
    HWND randomButton;
    TurnPort port;         // the turn flow's sends, as SendMessageA to these windows
    bool gameOverBoxOpen;  // the "Game Over" box of the ended game is on screen
};

// Registers "Vexapeg" and, if that succeeded, the two row classes. False when the main class
// could not be registered.
bool RegisterWindowClasses(HINSTANCE instance);
// Creates the main window (and with it every child and the first frame); null on failure.
HWND CreateMainWindow(HINSTANCE instance);
// Runs the message loop until WM_QUIT and returns its exit code.
int RunMessageLoop();

// Places the window at the screen's top left corner, kOuterWidthWithComputer x kOuterHeight
// with the computer's board and kOuterWidthAlone x kOuterHeight without it.
void PlaceMainWindow(HWND window, bool playVsComputer);

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The program-wide records. Valid while the main window exists (the records behind the
// GameState's row pointers are freed with the window).
GameState* MainGame();
MainWindowState* MainWindow();
