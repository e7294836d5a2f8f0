// The expert's moves: a walk down the searched table, one decision per guess, with the colours
// and holes renamed for the game. The feedback of a renamed guess against the secret equals the
// feedback of the table's guess against the secret renamed back, so the walk reads the slots
// with the feedback as it is.
#include "core/expert_player.h"

#include "core/expert_table.h"

namespace {

// A shuffle of values[0..count-1] from the last place down, one draw per place.
void Shuffle(std::int32_t* values, std::int32_t count) {
    for (std::int32_t i = count - 1; i > 0; --i) {
        const std::int32_t j = NextRandom() % (i + 1);
        const std::int32_t kept = values[i];
        values[i] = values[j];
        values[j] = kept;
    }
}

}  // namespace

std::int32_t ExpertSlot(std::int32_t blacks, std::int32_t whites) {
    const std::int32_t pegs = blacks + whites;
    if (blacks < 0 || whites < 0 || pegs < 2 || pegs > 4 || (pegs == 4 && blacks > 2)) {
        return -1;
    }
    const std::int32_t first[] = {0, 3, 7};  // the slots of 2, 3 and 4 pegs begin here
    return first[pegs - 2] + blacks;
}

Code ExpertGuessCode(std::uint16_t digits) {
    return Code{digits / 1000, digits / 100 % 10, digits / 10 % 10, digits % 10};
}

Code RenameCode(const ExpertRenaming& renaming, const Code& code) {
    Code renamed = {0, 0, 0, 0};
    for (std::int32_t h = 0; h < 4; ++h) {
        renamed[renaming.hole[h]] = renaming.colour[code[h]];
    }
    return renamed;
}

void ResetExpertWith(ExpertState* state, const ExpertRenaming& renaming) {
    state->node = 0;
    state->renaming = renaming;
    state->guess = {0, 0, 0, 0};
}

void ResetExpert(ExpertState* state) {
    ExpertRenaming renaming = {};
    for (std::int32_t c = 0; c <= kColorCount; ++c) {
        renaming.colour[c] = c;
    }
    Shuffle(renaming.colour + 1, kColorCount);
    for (std::int32_t h = 0; h < 4; ++h) {
        renaming.hole[h] = h;
    }
    Shuffle(renaming.hole, 4);
    ResetExpertWith(state, renaming);
}

ComputerMove MakeExpertGuess(ExpertState* state) {
    ComputerMove move = {};
    if (state->node >= 0 && state->node < kExpertTableSize) {
        state->guess =
            RenameCode(state->renaming, ExpertGuessCode(kExpertTable[state->node].guess));
    }
    move.guess = state->guess;
    ScoreGuess(move.feedback, state->target, move.guess);
    const std::int32_t slot =
        ExpertSlot(CountPegs(move.feedback, kBlackPeg), CountPegs(move.feedback, kWhitePeg));
    if (state->node >= 0) {
        state->node = slot < 0 ? -1 : kExpertTable[state->node].next[slot];
        // Slot 0 never leads back to the first decision: 0 there means no code is left.
        if (state->node == 0) {
            state->node = -1;
        }
    }
    return move;
}
