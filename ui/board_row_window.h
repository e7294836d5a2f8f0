// The board row class, "Vexapeg Child window": the player's ten rows and the code-setting row
// (marked by 3 in feedback[0]). A row takes dropped pegs, gives its pegs up to a press while
// active, scores itself when full and hands the turn on. It draws only into the back buffer.
#pragma once

#include <windows.h>

#include "core/code.h"

// One set for all eleven windows of the class.
struct BoardRowClassState {
    HDC backBuffer;  // the main window's; null until UM_SET_BACKBUFFER
    Code heldCode;   // what the guess rows are scored against, from the last activation
    HPEN whitePen;
    HPEN blackPen;
    HBITMAP pegBitmaps[kColorCount];  // never released
};

LRESULT CALLBACK BoardRowWindowProc(HWND row, UINT message, WPARAM wParam, LPARAM lParam);

// Read access for checks of the class-wide state.
const BoardRowClassState& BoardRowClass();
