// The expert computer: plays the searched best strategy (core/expert_table.h) under a renaming
// of the colours and an order of the holes drawn for each game. A renaming maps every code to
// a code and keeps every feedback, so the renamed strategy is as good as the table's.
#pragma once

#include <cstdint>

#include "core/code.h"
#include "core/guess_selection.h"

struct ExpertRenaming {
    std::int32_t colour[kColorCount + 1];  // colour[c] is what the table's colour c becomes
    std::int32_t hole[4];                  // the table's hole h is played in hole hole[h]
};

struct ExpertState {
    std::int32_t node;  // the decision the next guess comes from; -1 once the code is found
    ExpertRenaming renaming;
    Code target;
    Code guess;  // the last guess, hole 0 first; zeros before the first
};

// A new game: back to the first decision, with a renaming drawn from NextRandom (eight values:
// the six colours and then the four holes shuffled from the last place down); target stays.
void ResetExpert(ExpertState* state);
// The same with a given renaming, for tests and the hint.
void ResetExpertWith(ExpertState* state, const ExpertRenaming& renaming);
// The renamed code: colour c in the table's hole h becomes colour[c] in hole hole[h].
Code RenameCode(const ExpertRenaming& renaming, const Code& code);
// The move: the decision's guess renamed, scored against target, and the decision that the
// feedback leads to. Draws nothing. Once the code is found it repeats the winning guess.
ComputerMove MakeExpertGuess(ExpertState* state);
