// The exhaustive search for the expert's strategy: branch and bound over the classes of codes
// that a feedback leaves, with the symmetries of colours and holes cutting down the guesses
// worth trying while the classes are large.
#pragma once

#include <cstdint>
#include <vector>

// One decision of the strategy: the guess (an index into DistinctCodes) and, for each feedback
// kind but four blacks, the decision that follows, or -1 where no code is left.
struct StrategyNode {
    std::int32_t guess;
    std::int32_t next[25];
};

struct StrategyResult {
    std::int64_t total;  // guesses summed over the 360 secrets, the winning guess counted
    std::int32_t deepest;
    std::vector<StrategyNode> nodes;  // node 0 is the first guess
};

// The least total over every strategy that never needs more than maxGuesses guesses, with the
// strategy that reaches it (empty when none does). The first guess is the first code: every
// other first guess is a renaming of it.
StrategyResult SearchBestStrategy(std::int32_t maxGuesses);
