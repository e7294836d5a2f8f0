// The main window's menu commands (the hint among them) and the Random button's command, and
// the one dialog procedure of the About and How To Play dialogs. The options keep their menu
// check marks (and the grey state of the computer's two) in step with GameState.
#pragma once

#include <windows.h>

// WM_COMMAND at the main window; the command id is the low word of wParam.
void OnCommand(HWND main, WPARAM wParam);

// Shared by both information dialogs: they end only through OK (its button or Enter).
INT_PTR CALLBACK InfoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
