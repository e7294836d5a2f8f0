// The player's hint: how many codes still fit the player's scored rows, and the guess that
// leaves the fewest codes on average once its feedback is known.
#pragma once

#include <cstdint>

#include "core/code.h"

struct Hint {
    std::int32_t fitting;  // codes that would have given every row its feedback
    Code suggestion;
};

// From `rows` scored guesses with their feedback. The suggestion is the one of the 360 codes
// whose feedback splits the fitting codes into the smallest sum of squared class sizes; on a
// tie a fitting code goes first, then the lower code. With no rows every code fits.
Hint ComputeHint(const Code guesses[], const Feedback feedbacks[], std::int32_t rows);
