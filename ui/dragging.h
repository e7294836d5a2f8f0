// Dragging pegs with the left button: presses on the palette column, pegs taken out of the
// active row, the peg following the mouse under the main window's capture, and the drop into
// a row on release. Works on the main window's GameState drag fields.
#pragma once

#include <windows.h>

// WM_LBUTTONDOWN on the main window's own area: a press on an available palette colour
// starts a drag of it.
void OnPalettePress(HWND main, LPARAM point);
// UM_PICK_UP_PEG: the active row gave up a peg of this colour at the press point (main
// window client coordinates); the colour returns to the palette and is dragged.
void OnPickUpPeg(HWND main, WPARAM color, LPARAM point);
// WM_MOUSEMOVE: during a drag the peg follows the mouse and a new frame is asked for.
void OnDragMouseMove(HWND main, LPARAM point);
// WM_LBUTTONUP: drops the dragged peg on the row under the point, if it takes drops now;
// then always ends the drag, releases the capture and asks for a new frame. A pen's or a
// finger's tap (the message marked as theirs, the pointer never far from the press) drops a
// palette peg into the leftmost empty hole of the active row, and a peg from a row nowhere.
void OnDragRelease(HWND main, LPARAM point);
// WM_CAPTURECHANGED: the system took the capture away in mid-drag (a menu or a modal dialog
// opened); the drag ends as if the peg were dropped nowhere, so that no peg stays stuck to a
// mouse whose release the main window would never see.
void OnCaptureLost(HWND main, HWND newCapture);
