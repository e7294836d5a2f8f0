// The program's entry point and its one top-level window: class registration, creation of
// the 21 row windows and the "Random" button, composition of every frame in the back buffer,
// and the private messages that run the game's turn flow. Owns the one GameState.
#pragma once

#include <windows.h>

#include "core/game_state.h"

constexpr int kBackBufferWidth = 640;
constexpr int kBackBufferHeight = 500;
constexpr int kOuterWidthWithComputer = 633;
constexpr int kOuterWidthAlone = 333;
constexpr int kOuterHeight = 496;

constexpr int kPlayerRowLeft = 60;
constexpr int kComputerRowLeft = 355;
constexpr int kBoardRowTop = 50;  // row i at kBoardRowTop + kRowPitch * i
constexpr int kRowPitch = 40;
constexpr int kRowWidth = 270;
constexpr int kRowHeight = 40;
constexpr int kCodeSettingRowLeft = 355;
constexpr int kCodeSettingRowWidth = 210;
constexpr int kRandomButtonLeft = 555;
constexpr int kRandomButtonWidth = 70;
constexpr int kRandomButtonHeight = 40;
constexpr int kRevealedCodeLeft = 74;  // hole i at kRevealedCodeLeft + 50 i
constexpr int kRevealedCodeTop = 10;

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

// Places the window at the screen's top left corner, 633 x 496 with the computer's board and
// 333 x 496 without it.
void PlaceMainWindow(HWND window, bool playVsComputer);

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The program-wide records. Valid while the main window exists (the records behind the
// GameState's row pointers are freed with the window).
GameState* MainGame();
MainWindowState* MainWindow();
