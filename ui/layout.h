// The screen layout, in the main window's client coordinates: the back buffer and the window's
// outer sizes, where the rows, the "Random" button, the palette and the revealed code stand,
// where a row's holes and feedback slots lie, and the few functions that map between holes,
// rows, palette colours and points. Drawing, dragging, window creation and the tests read it.
#pragma once

#include <windows.h>

#include <cstdint>

#include "core/code.h"
#include "core/game_state.h"

// Every frame is composed in a back buffer of this size; the window shows its top left part.
constexpr int kBackBufferWidth = 640;
constexpr int kBackBufferHeight = 500;
constexpr int kOuterWidthWithComputer = 633;
constexpr int kOuterWidthAlone = 333;
constexpr int kOuterHeight = 496;

// A peg picture, and the disc drawn from it, fills a square of this side.
constexpr int kPegSize = 32;

// The rows: the player's board on the left, the computer's on the right, both of kBoardRows
// rows from kBoardRowTop down; the code-setting row at the top of the right half.
constexpr int kPlayerRowLeft = 60;
constexpr int kComputerRowLeft = 355;
constexpr int kBoardRowTop = 50;
constexpr int kRowPitch = 40;
constexpr int kRowWidth = 270;
constexpr int kRowHeight = 40;
constexpr int kCodeSettingRowLeft = 355;
constexpr int kCodeSettingRowTop = 0;
constexpr int kCodeSettingRowWidth = 210;

// Inside a row, from its left edge and top: hole i's peg square at (kHoleLeft + kHolePitch i,
// kHoleTop), its black dot of kHoleDotSize at (kHoleDotLeft + kHolePitch i, kHoleDotTop); the
// holes take the left kHoleAreaWidth pixels, the divider stands there, the feedback after it.
constexpr int kHoleCount = 4;
constexpr int kHolePitch = 50;
constexpr int kHoleLeft = 14;
constexpr int kHoleTop = 4;
constexpr int kHoleDotLeft = 25;
constexpr int kHoleDotTop = 15;
constexpr int kHoleDotSize = 10;
constexpr int kHoleAreaWidth = kHoleCount * kHolePitch;

// A feedback slot or its dot as offsets: left and right from the row's right edge, top and
// bottom from its top. Slots 0 to 3 are upper left, upper right, lower left, lower right.
struct SlotBox {
    int fromRightL, fromTopT, fromRightR, fromTopB;
};
constexpr SlotBox kFeedbackSlots[kHoleCount] = {
    {60, 2, 45, 17}, {25, 2, 10, 17}, {60, 23, 45, 38}, {25, 23, 10, 38}};
constexpr SlotBox kFeedbackSlotDots[kHoleCount] = {
    {55, 7, 50, 12}, {20, 7, 15, 12}, {55, 28, 50, 33}, {20, 28, 15, 33}};

// The "Random" button, at the top right beside the code-setting row.
constexpr int kRandomButtonLeft = 555;
constexpr int kRandomButtonTop = 0;
constexpr int kRandomButtonWidth = 70;
constexpr int kRandomButtonHeight = 40;

// The palette: the peg of colour c stands at (kPaletteLeft, PalettePegTop(c)), one colour a
// row pitch below the other.
constexpr int kPaletteLeft = 20;
constexpr int kPaletteTop = 54;
constexpr int kPalettePitch = 40;

// The computer's code, shown when a game ends, over the player's holes: hole i's peg at
// (kRevealedCodeLeft + kHolePitch i, kRevealedCodeTop).
constexpr int kRevealedCodeLeft = kPlayerRowLeft + kHoleLeft;
constexpr int kRevealedCodeTop = 10;

// A drop lands on the player's board strictly inside the columns of its holes and the height
// of its rows, and on the code-setting row strictly inside a wider band around it.
constexpr int kCodeSettingDropLeft = 270;
constexpr int kCodeSettingDropRight = kBackBufferWidth;

constexpr int PalettePegTop(std::int32_t color) {
    return kPaletteTop + kPalettePitch * (color - 1);
}
constexpr int BoardRowTop(int row) {
    return kBoardRowTop + kRowPitch * row;
}
// The left edge of hole `hole`'s peg square in a row whose left edge is `rowLeft`.
constexpr int HolePegLeft(int rowLeft, int hole) {
    return rowLeft + kHoleLeft + kHolePitch * hole;
}
// The centres of peg squares: of a palette colour, and of a hole of the row at (rowLeft,
// rowTop), where a player takes or drops a peg.
constexpr POINT PalettePegCentre(std::int32_t color) {
    return POINT{kPaletteLeft + kPegSize / 2, PalettePegTop(color) + kPegSize / 2};
}
constexpr POINT HolePegCentre(int rowLeft, int rowTop, int hole) {
    return POINT{HolePegLeft(rowLeft, hole) + kPegSize / 2, rowTop + kRowHeight / 2};
}

// The palette colour a press at (x, y) takes: 1 to kColorCount inside the column of the pegs
// and below the top of the first (each colour answers to its whole pitch), 0 elsewhere.
// Points arrive as the unsigned halves of a mouse message, never negative.
constexpr std::int32_t PaletteColorAt(std::int32_t x, std::int32_t y) {
    if (x <= kPaletteLeft || x >= kPaletteLeft + kPegSize || y <= kPaletteTop) {
        return 0;
    }
    const std::int32_t color = (y - kPaletteTop) / kPalettePitch + 1;
    return color <= kColorCount ? color : 0;
}
// The board row of a point at height y on a board, and the hole of a point x pixels right of
// a row's left edge (truncated toward zero, so up to 49 pixels left of the row give hole 0).
constexpr int BoardRowAt(int y) {
    return (y - kBoardRowTop) / kRowPitch;
}
constexpr int HoleAt(int xInRow) {
    return xInRow / kHolePitch;
}
// Whether a drop at (x, y) is one for the player's board or for the code-setting row.
constexpr bool InPlayerDropArea(std::int32_t x, std::int32_t y) {
    return x > kPlayerRowLeft && x < kPlayerRowLeft + kHoleAreaWidth && y > kBoardRowTop &&
           y < BoardRowTop(kBoardRows);
}
constexpr bool InCodeSettingDropArea(std::int32_t x, std::int32_t y) {
    return x > kCodeSettingDropLeft && x < kCodeSettingDropRight && y > kCodeSettingRowTop &&
           y < kCodeSettingRowTop + kRowHeight;
}
