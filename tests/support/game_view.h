// The running game as the front end's and the reliability tests see it: the points of the
// layout they press and drop at, in the main window's client coordinates, and a copy of the
// main window's game state with its 21 row records.
#pragma once

#include <windows.h>

#include "core/game_state.h"

POINT PaletteCentre(int color);
POINT PlayerHoleCentre(int row, int hole);
POINT CodeSettingHoleCentre(int hole);
POINT ComputerHoleCentre(int row, int hole);

// GameState by value, whose row links still point at the live records, and those records
// copied.
struct GameRecords {
    GameState game;
    RowState playerRows[kBoardRows];
    RowState codeSettingRow;
    RowState computerRows[kBoardRows];
};

// Copies the live game; the main window must exist (its row records are allocated).
GameRecords CopyGameRecords();
