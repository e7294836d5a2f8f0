// The computer row class, "Vexapeg Child Comp window": the computer's ten rows and the one
// solver that plays them. Each row shows one guess and its feedback; the class draws the
// empty row once into its own image and copies it into the back buffer on every frame.
#pragma once

#include <windows.h>

#include "core/expert_player.h"
#include "core/guess_selection.h"

// One set for all ten windows of the class.
struct ComputerRowClassState {
    SolverState solver;  // the candidate tree is owned here
    ExpertState expert;
    bool expertPlays;  // in this game, as the last UM_NEW_GAME said
    HDC backBuffer;    // the main window's; null until UM_SET_BACKBUFFER
    HPEN whitePen;
    HPEN blackPen;
    HBITMAP pegBitmaps[kColorCount];  // never released
    HDC rowImage;                     // the empty row, made at the first paint
    HBITMAP rowImageBitmap;
};

LRESULT CALLBACK ComputerRowWindowProc(HWND row, UINT message, WPARAM wParam, LPARAM lParam);

// Read access for checks of the class-wide state and the solver.
const ComputerRowClassState& ComputerRowClass();
