// The "Show Colour Numbers" option: whether every peg is drawn with its colour number baked
// in, the numbered peg pictures drawn instead (loaded when the option is first turned on and
// never released, like the plain ones), and the menu command that turns it on and off. The
// option starts off with every main window and is not kept between runs.
#pragma once

#include <windows.h>

#include "core/code.h"

// The pictures to draw pegs with: `plain` itself while the option is off, else the numbered
// set; entry c - 1 is colour c in both.
const HBITMAP* ShownPegBitmaps(const HBITMAP plain[kColorCount]);
bool ColourNumbersShown();

// IDM_SHOW_COLOUR_NUMBERS: flips the option and its check mark and asks for a new frame;
// the game itself is left as it is.
void ToggleColourNumbers(HWND main, HINSTANCE instance);
// The option off and no numbered pictures held, for a main window being created (the
// handles of an earlier window's pictures are forgotten, not released).
void ResetColourNumbers();
