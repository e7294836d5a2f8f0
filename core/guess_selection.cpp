// The computer's move. Frequencies of each colour in each hole among the remaining candidates
// order the (colour, hole) pairs; a greedy fill takes the most frequent ones, shuffled defaults
// fill what is left, and a guess that repeats an earlier one is rebuilt with lower levels.
#include "core/guess_selection.h"

#include "core/pruning.h"

namespace {

constexpr std::int32_t kPositions = 4;
constexpr std::int32_t kPassesPerLevel = 51;

void AppendPair(PairList* list, std::int32_t colour, std::int32_t position) {
    list->pairs[list->size].colour = colour;
    list->pairs[list->size].position = position;
    ++list->size;
}

// Exchanges the two colours when the drawn value is odd, without a branch: a random coin
// cannot be predicted, and the default shuffle tosses 120 of them on every pass.
void SwapColoursIfOdd(std::int32_t drawn, std::int32_t* a, std::int32_t* b) {
    const std::int32_t mask = -(drawn & 1);
    const std::int32_t difference = (*a ^ *b) & mask;
    *a ^= difference;
    *b ^= difference;
}

// The table of one position from its six counts: colours that occur, in colour order, then
// every ordered pair of entries with equal counts draws once and an odd value swaps colours.
PositionTable TableFromCounts(const std::int32_t counts[kColorCount], std::int32_t position) {
    PositionTable table = {};
    for (std::int32_t colour = 1; colour <= kColorCount; ++colour) {
        if (counts[colour - 1] != 0) {
            table.entries[table.size].colour = colour;
            table.entries[table.size].count = counts[colour - 1];
            ++table.size;
        }
    }
    table.position = position;
    for (std::int32_t i = 0; i < table.size; ++i) {
        for (std::int32_t j = 0; j < table.size; ++j) {
            if (i != j && table.entries[i].count == table.entries[j].count) {
                SwapColoursIfOdd(NextRandom(), &table.entries[i].colour, &table.entries[j].colour);
            }
        }
    }
    return table;
}

// All 24 counts that CountCandidates gives for the tree, gathered in one walk over its leaves
// instead of 24; counts[p - 1][c - 1] is the number of leaves with colour c at position p.
void CountEveryPair(const CandidateNode* node, Code path,
                    std::int32_t counts[kPositions][kColorCount]) {
    if (node->depth > 0) {
        path[node->depth - 1] = node->value;
    }
    if (node->depth == kLeafDepth) {
        for (std::int32_t p = 0; p < kPositions; ++p) {
            ++counts[p][path[p] - 1];
        }
        return;
    }
    for (const CandidateNode* child : node->children) {
        if (child != nullptr) {
            CountEveryPair(child, path, counts);
        }
    }
}

// Pairs from the tables, most frequent first; within one count by position, then in table order.
PairList TablePairs(const PositionTable tables[kPositions], std::int32_t level) {
    PairList list = {};
    for (std::int32_t count = level; count >= 1; --count) {
        for (std::int32_t p = 0; p < kPositions; ++p) {
            for (std::int32_t e = 0; e < tables[p].size; ++e) {
                if (tables[p].entries[e].count == count) {
                    AppendPair(&list, tables[p].entries[e].colour, p + 1);
                }
            }
        }
    }
    return list;
}

std::int32_t HighestCount(const PositionTable tables[kPositions]) {
    std::int32_t highest = 0;
    for (std::int32_t p = 0; p < kPositions; ++p) {
        for (std::int32_t e = 0; e < tables[p].size; ++e) {
            if (tables[p].entries[e].count > highest) {
                highest = tables[p].entries[e].count;
            }
        }
    }
    return highest;
}

// Takes each pair whose colour is unused and whose hole is still empty.
Code FillGreedily(const PairList& list) {
    Code guess = {0, 0, 0, 0};
    for (std::int32_t i = 0; i < list.size; ++i) {
        const ColorPosition& pair = list.pairs[i];
        const std::int32_t hole = pair.position - 1;
        if (guess[hole] != 0) {
            continue;
        }
        if (guess[0] != pair.colour && guess[1] != pair.colour && guess[2] != pair.colour &&
            guess[3] != pair.colour) {
            guess[hole] = pair.colour;
        }
    }
    return guess;
}

bool SameColourSet(const Code& earlier, const Code& guess) {
    std::int32_t matches = 0;
    for (std::int32_t i = 0; i < 4; ++i) {
        for (std::int32_t j = 0; j < 4; ++j) {
            if (earlier[i] == guess[j]) {
                ++matches;
            }
        }
    }
    return matches == 4;
}

bool IsRefused(const SolverState* state, const Code& guess) {
    bool colourSetRefused = false;
    bool exactRefused = false;
    for (std::int32_t h = 0; h < state->historyCount; ++h) {
        colourSetRefused = colourSetRefused || SameColourSet(state->history[h], guess);
        exactRefused = exactRefused || state->history[h] == guess;
    }
    // Four pegs on the last guess mean its colours are the secret's, so reordering them is the
    // only way forward; an exact repeat is refused all the same.
    const Feedback& last = state->lastFeedback;
    if (last[0] != 0 && last[1] != 0 && last[2] != 0 && last[3] != 0) {
        colourSetRefused = false;
    }
    return colourSetRefused || exactRefused;
}

}  // namespace

std::int32_t CountCandidates(const CandidateNode* node, std::int32_t position,
                             std::int32_t colour) {
    if (node->depth == kLeafDepth) {
        if (position < 1 || position > kLeafDepth) {
            return 0;
        }
        // Walk up from the leaf to the node that holds hole position - 1 on its path.
        const CandidateNode* holder = node;
        for (std::int32_t d = kLeafDepth; d > position; --d) {
            holder = holder->parent;
        }
        if (holder->value == colour) {
            return 1;
        }
    }
    std::int32_t total = 0;
    for (const CandidateNode* child : node->children) {
        if (child != nullptr) {
            total += CountCandidates(child, position, colour);
        }
    }
    return total;
}

PositionTable BuildPositionTable(const CandidateNode* tree, std::int32_t position) {
    std::int32_t counts[kColorCount];
    for (std::int32_t colour = 1; colour <= kColorCount; ++colour) {
        counts[colour - 1] = CountCandidates(tree, position, colour);
    }
    return TableFromCounts(counts, position);
}

PairList AppendDefaultPairs(PairList list) {
    const std::int32_t start = list.size;
    for (std::int32_t position = 1; position <= kPositions; ++position) {
        for (std::int32_t colour = 1; colour <= kColorCount; ++colour) {
            AppendPair(&list, colour, position);
        }
    }
    // The defaults lie in blocks of six by position and swaps keep positions, so the pairs that
    // share a position are exactly one block: walking i and then j over each block draws the
    // same 120 values in the same order as walking both over all 24.
    for (std::int32_t block = start; block < start + kPositions * kColorCount;
         block += kColorCount) {
        for (std::int32_t i = block; i < block + kColorCount; ++i) {
            for (std::int32_t j = block; j < block + kColorCount; ++j) {
                if (i != j) {
                    SwapColoursIfOdd(NextRandom(), &list.pairs[i].colour, &list.pairs[j].colour);
                }
            }
        }
    }
    return list;
}

std::int32_t ChooseGuess(SolverState* state) {
    // The same tables as BuildPositionTable gives for positions 1 to 4 in turn, drawing the
    // same values, with the counts taken in one walk.
    std::int32_t counts[kPositions][kColorCount] = {};
    CountEveryPair(state->tree, Code{0, 0, 0, 0}, counts);
    PositionTable tables[kPositions];
    for (std::int32_t p = 0; p < kPositions; ++p) {
        tables[p] = TableFromCounts(counts[p], p + 1);
    }
    std::int32_t level = HighestCount(tables);
    // The table pairs depend on the level only, so they are rebuilt when it drops.
    PairList fromTables = TablePairs(tables, level);
    std::int32_t attempts = 0;
    std::int32_t passes = 0;
    for (;;) {
        ++passes;
        state->guess = FillGreedily(AppendDefaultPairs(fromTables));
        if (attempts == kPassesPerLevel - 1) {
            --level;
            attempts = 0;
            fromTables = TablePairs(tables, level);
        } else {
            ++attempts;
        }
        if (!IsRefused(state, state->guess)) {
            return passes;
        }
    }
}

ComputerMove MakeComputerGuess(SolverState* state) {
    ComputerMove move;
    move.passes = ChooseGuess(state);
    state->history[state->historyCount] = state->guess;
    ++state->historyCount;
    ScoreGuess(state->lastFeedback, state->target, state->guess);
    PruneInconsistent(state->tree, state->lastFeedback, state->guess);
    move.guess = state->guess;
    move.feedback = state->lastFeedback;
    return move;
}

void ResetSolver(SolverState* state) {
    if (state->tree != nullptr) {
        state->tree = FreeCandidateNode(state->tree);
    }
    state->tree = BuildDistinctColorTree();
    state->lastFeedback = {0, 0, 0, 0};
    state->historyCount = 0;
}
