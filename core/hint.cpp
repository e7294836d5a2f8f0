// The hint over the list of the 360 codes: a filter by the rows' feedback, then every code
// tried as the next guess against the codes that fit.
#include "core/hint.h"

#include <array>
#include <vector>

#include "core/code_list.h"

namespace {

std::int32_t KindOf(const Code& secret, const Code& guess) {
    Feedback feedback;
    ScoreGuess(feedback, secret, guess);
    return FeedbackKind(feedback);
}

bool FitsEveryRow(const Code& code, const Code guesses[], const Feedback feedbacks[],
                  std::int32_t rows) {
    for (std::int32_t r = 0; r < rows; ++r) {
        if (KindOf(code, guesses[r]) != FeedbackKind(feedbacks[r])) {
            return false;
        }
    }
    return true;
}

// The sum of the squared sizes of the classes that the guess's feedback makes of the codes:
// the size of the class the secret falls in, times the number of codes, on average.
std::int64_t SquaredClassSizes(const Code& guess, const std::vector<Code>& codes) {
    std::array<std::int64_t, kFeedbackKinds> sizes = {};
    for (const Code& code : codes) {
        ++sizes[KindOf(code, guess)];
    }
    std::int64_t sum = 0;
    for (std::int64_t size : sizes) {
        sum += size * size;
    }
    return sum;
}

}  // namespace

Hint ComputeHint(const Code guesses[], const Feedback feedbacks[], std::int32_t rows) {
    std::vector<Code> fitting;
    std::array<bool, kCodeCount> fits = {};
    const auto& codes = DistinctCodes();
    for (std::int32_t i = 0; i < kCodeCount; ++i) {
        fits[i] = FitsEveryRow(codes[i], guesses, feedbacks, rows);
        if (fits[i]) {
            fitting.push_back(codes[i]);
        }
    }
    Hint hint = {static_cast<std::int32_t>(fitting.size()), codes[0]};
    std::int64_t best = -1;
    bool bestFits = false;
    for (std::int32_t i = 0; i < kCodeCount; ++i) {
        const std::int64_t sum = SquaredClassSizes(codes[i], fitting);
        if (best < 0 || sum < best || (sum == best && fits[i] && !bestFits)) {
            best = sum;
            bestFits = fits[i];
            hint.suggestion = codes[i];
        }
    }
    return hint;
}
