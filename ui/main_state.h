// The main window's records: the one GameState and what the window keeps besides it (its
// children, back buffer and turn port), with the accessors through which the window procedure
// and its handlers (dragging, keys, commands) reach them, and the window's size per mode.
#pragma once

#include <windows.h>

#include "core/game_state.h"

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

// The program-wide records. Valid while the main window exists (the records behind the
// GameState's row pointers are freed with the window).
GameState* MainGame();
MainWindowState* MainWindow();

// Places the window at the screen's top left corner, kOuterWidthWithComputer x kOuterHeight
// with the computer's board and kOuterWidthAlone x kOuterHeight without it.
void PlaceMainWindow(HWND window, bool playVsComputer);
