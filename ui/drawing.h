// Peg and board drawing shared by the main window and both row classes: a peg as a disc with
// transparent corners, the body of an empty row, and a row's pegs and feedback pegs.
// DrawPeg owns its peg DC, mask bitmap and mask DC for the life of the program.
#pragma once

#include <windows.h>

#include "core/code.h"

// Draws the 32 x 32 peg picture as a disc with its top left corner at (x, y); the square's
// corners and the disc's 1-pixel rim keep what was there. The bitmap must not be selected
// into any other DC; after the call every pixel of it outside the disc is black.
void DrawPeg(HDC dest, int x, int y, HBITMAP pegBitmap);

// Draws the peg's 32 x 32 mask into a DC that holds a monochrome bitmap: black, with the
// inside of the inscribed ellipse white; the ellipse's outline takes the DC's pen (black in a
// new DC, which is what DrawPeg's mask needs).
void DrawPegMask(HDC maskDC);

// Draws an empty row into (left, top, right, bottom): grey body with raised edges, divider,
// four holes and, if asked, four feedback slots. Leaves whitePen and BLACK_BRUSH selected.
void DrawEmptyRow(HDC dc, int left, int top, int right, int bottom, HPEN whitePen, HPEN blackPen,
                  bool withFeedbackHoles);

// Draws the pegs of the filled holes and the black and white feedback pegs over an empty row,
// outlined with the pen the DC holds. pegBitmaps[c - 1] is colour c. Leaves WHITE_BRUSH.
void DrawRowPegs(HDC dc, int left, int top, int right, const Code& holes, const Feedback& feedback,
                 const HBITMAP pegBitmaps[kColorCount]);

// Loads the six peg bitmaps, resource 110 + c for colour c, into pegBitmaps[c - 1]. The
// bitmaps are never released: they last until the program ends.
void LoadPegBitmaps(HINSTANCE instance, HBITMAP pegBitmaps[kColorCount]);

// A memory DC compatible with `reference`, holding a new width x height bitmap compatible with
// `reference`, filled white. The caller deletes the DC first, then *bitmap.
HDC CreateWhitePicture(HDC reference, int width, int height, HBITMAP* bitmap);

// The three objects DrawPeg keeps alive; all null before its first call.
struct PegDrawingObjects {
    HDC pegDC;
    HBITMAP maskBitmap;
    HDC maskDC;
};
PegDrawingObjects CurrentPegDrawingObjects();
