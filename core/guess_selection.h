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

// Leaves below node (node included) whose code holds colour at position 1..4; reads only.
std::int32_t CountCandidates(const CandidateNode* node, std::int32_t position, std::int32_t colour);
// The colours found at one position with their counts, in colour order except that entries of
// equal count are shuffled with values drawn from NextRandom.
PositionTable BuildPositionTable(const CandidateNode* tree, std::int32_t position);
// The list extended by every (colour, position) pair, shuffled within each position; draws
// exactly 120 values and leaves the pairs already in the list as they were.
PairList AppendDefaultPairs(PairList list);
// Builds a new guess into state->guess; returns the number of passes it took. Needs a tree,
// which may be empty; changes nothing else in the state.
std::int32_t ChooseGuess(SolverState* state);
// The whole move: choose, record, score against target, prune. Needs historyCount below 10.
ComputerMove MakeComputerGuess(SolverState* state);
// A fresh tree of the 360 codes (freeing any old one), empty history, feedback 0,0,0,0;
// target and guess stay. The state's tree link must be a tree or null.
void ResetSolver(SolverState* state);
