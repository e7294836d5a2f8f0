// The computer's move: frequency tables by hole and colour, a greedy fill from the most frequent
// pairs with random tie-breaks, refusal of repeated guesses, then scoring and pruning.
#pragma once

#include <cstdint>

#include "core/candidate_tree.h"
#include "core/code.h"

struct SolverState {
    CandidateNode* tree;  // owning
    Code target;
    Code history[10];
    std::int32_t historyCount;
    Code guess;
    Feedback lastFeedback;
};

struct ColorCount {
    std::int32_t colour;
    std::int32_t count;
};

struct PositionTable {
    std::int32_t size;
    ColorCount entries[6];
    std::int32_t position;  // 1..4
};

struct ColorPosition {
    std::int32_t colour;
    std::int32_t position;
};

struct PairList {
    std::int32_t size;
    ColorPosition pairs[48];
};

struct ComputerMove {
    Code guess;
    Feedback feedback;
    std::int32_t passes;  // passes ChooseGuess took
};

std::int32_t CountCandidates(const CandidateNode* node, std::int32_t position, std::int32_t colour);
PositionTable BuildPositionTable(const CandidateNode* tree, std::int32_t position);
PairList AppendDefaultPairs(PairList list);
// Builds a new guess into state->guess; returns the number of passes it took.
std::int32_t ChooseGuess(SolverState* state);
ComputerMove MakeComputerGuess(SolverState* state);
void ResetSolver(SolverState* state);
