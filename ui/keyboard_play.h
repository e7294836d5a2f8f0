// Playing with the keyboard: keys 1 to 6 (top row or keypad) put that colour into the leftmost
// empty hole of the active row, Backspace takes the peg of its rightmost filled hole back to
// the palette, R is the Random command while the player's code is being set, and H asks for
// the hint. Each key
// sends the mouse messages of the drag and drop it stands for, so the same window procedures
// do the rest.
#pragma once

#include <windows.h>

// WM_KEYDOWN at the main window. Keys do nothing while a drag is in progress or the mouse is
// captured, while the "Game Over" box is open, or after the game is over.
void OnBoardKey(HWND main, WPARAM virtualKey);

// Where a colour key drops its peg: the centre of the leftmost empty hole of the active row,
// in the main window's client coordinates; false when no row takes pegs or the row is full.
bool NextHoleTarget(HWND main, POINT* target);

// Win32 buttons take the focus when pressed. The board takes it back from the Random button
// once no press holds it, so that the keys go on playing: the Random command calls it for a
// click, the message loop after every release, for a press that slid off the button too.
void KeepFocusOnBoard(HWND main);
