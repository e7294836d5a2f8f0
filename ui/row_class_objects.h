// What the board row class and the computer row class do alike: each makes its own pair of
// pens and loads its own six peg bitmaps with its first window, shares them among all its
// windows and deletes the pens once; and each row reaches its record through its user data.
#pragma once

#include <windows.h>

#include "core/game_state.h"

// Creates a solid white and a solid black pen of width 1 and loads the six peg bitmaps from
// instance (pegBitmaps[c - 1] is colour c). One call per class, for its first window.
void CreateRowClassObjects(HINSTANCE instance, HPEN* whitePen, HPEN* blackPen,
                           HBITMAP pegBitmaps[kColorCount]);

// Deletes the two pens unless they are gone already, and marks them gone, so that only the
// first of a class's windows to be destroyed releases them. The peg bitmaps stay.
void DeleteRowClassPens(HPEN* whitePen, HPEN* blackPen);

// The row's own record, as the main window bound it to the window's user data; null before.
RowState* RowRecord(HWND row);
