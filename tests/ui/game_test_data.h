// What the headless tests, the end-to-end judge and the frame benchmark all need and that
// needs no test framework: a fixed list of guesses that do not win, and the start of a game
// played with the core alone.
#pragma once

#include "core/code.h"
#include "core/guess_selection.h"

// A guess with four different colours that differs from secret, the k-th of a fixed list.
Code NonWinningGuess(const Code& secret, int k);

// A game as the program starts it, drawn with the core alone: SeedRandom(ticks), the
// computer's code drawn at creation, the player's code by the Random command, and the solver
// on the full tree aimed at the player's code. The caller frees solver.tree.
struct CoreGame {
    Code computerCode;
    Code playerCode;
    SolverState solver;
};
CoreGame StartRandomCodeGame(std::uint32_t ticks);
