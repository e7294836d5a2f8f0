// The program's entry point and its one top-level window: class registration, creation of
// the 21 row windows and the "Random" button, composition of every frame in the back buffer,
// and the private messages that run the game's turn flow. Fills the records of
// ui/main_state.h at creation and frees them at destruction.
#pragma once

#include <windows.h>

#include "ui/main_state.h"

extern const char kMainClassName[];
extern const char kBoardRowClassName[];
extern const char kComputerRowClassName[];

// Registers "Vexapeg" and, if that succeeded, the two row classes. False when the main class
// could not be registered.
bool RegisterWindowClasses(HINSTANCE instance);
// Creates the main window (and with it every child and the first frame); null on failure.
HWND CreateMainWindow(HINSTANCE instance);
// Runs the message loop until WM_QUIT and returns its exit code.
int RunMessageLoop();

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
