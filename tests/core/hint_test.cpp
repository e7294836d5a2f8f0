// The player's hint for fixed positions, against a count and a choice made by brute force in
// the test with its own scoring: the codes that fit, and the guess with the fewest codes left
// on average (a fitting one first on a tie, then the lowest).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "core/hint.h"

namespace {

std::vector<Code> EveryCode() {
    std::vector<Code> codes;
    for (int n = 1234; n <= 6543; ++n) {
        const Code code = {n / 1000, n / 100 % 10, n / 10 % 10, n % 10};
        bool valid = true;
        for (int i = 0; i < 4; ++i) {
            valid = valid && code[i] >= 1 && code[i] <= 6 &&
                    std::count(code.begin(), code.end(), code[i]) == 1;
        }
        if (valid) {
            codes.push_back(code);
        }
    }
    return codes;
}

// Blacks and whites as blacks * 10 + whites.
int Pegs(const Code& secret, const Code& guess) {
    int blacks = 0;
    int whites = 0;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (secret[i] == guess[j]) {
                (i == j ? blacks : whites) += 1;
            }
        }
    }
    return blacks * 10 + whites;
}

Feedback AsFeedback(int pegs) {
    Feedback feedback = {0, 0, 0, 0};
    int next = 0;
    for (int b = 0; b < pegs / 10; ++b) {
        feedback[next++] = kBlackPeg;
    }
    for (int w = 0; w < pegs % 10; ++w) {
        feedback[next++] = kWhitePeg;
    }
    return feedback;
}

struct Position {
    const char* name;
    Code secret;
    std::vector<Code> guesses;
};

TEST(Hint, CountAndSuggestionMatchABruteForce) {
    const Position positions[] = {
        {"no rows", {3, 1, 6, 2}, {}},
        {"one row, two whites", {5, 6, 1, 2}, {{1, 2, 3, 4}}},
        {"one row, three pegs", {1, 2, 3, 5}, {{1, 3, 2, 6}}},
        {"two rows", {4, 2, 5, 1}, {{1, 2, 3, 4}, {2, 5, 6, 1}}},
        {"three rows", {6, 3, 1, 4}, {{1, 2, 3, 4}, {5, 6, 1, 2}, {3, 4, 6, 5}}},
        {"four pegs of the right colours", {2, 1, 4, 3}, {{1, 2, 3, 4}, {3, 4, 1, 2}}},
    };
    const std::vector<Code> codes = EveryCode();
    ASSERT_EQ(codes.size(), 360u);
    for (const Position& p : positions) {
        SCOPED_TRACE(p.name);
        std::vector<Feedback> feedbacks;
        std::vector<int> pegs;
        for (const Code& guess : p.guesses) {
            pegs.push_back(Pegs(p.secret, guess));
            feedbacks.push_back(AsFeedback(pegs.back()));
        }
        std::vector<Code> fitting;
        for (const Code& code : codes) {
            bool fits = true;
            for (std::size_t r = 0; r < p.guesses.size(); ++r) {
                fits = fits && Pegs(code, p.guesses[r]) == pegs[r];
            }
            if (fits) {
                fitting.push_back(code);
            }
        }
        long bestSum = -1;
        bool bestFits = false;
        Code best = {};
        for (const Code& guess : codes) {
            std::array<long, 100> classes = {};
            for (const Code& code : fitting) {
                ++classes[Pegs(code, guess)];
            }
            long sum = 0;
            for (long size : classes) {
                sum += size * size;
            }
            const bool fits = std::find(fitting.begin(), fitting.end(), guess) != fitting.end();
            if (bestSum < 0 || sum < bestSum || (sum == bestSum && fits && !bestFits)) {
                bestSum = sum;
                bestFits = fits;
                best = guess;
            }
        }
        const Hint hint = ComputeHint(p.guesses.data(), feedbacks.data(),
                                      static_cast<std::int32_t>(p.guesses.size()));
        EXPECT_EQ(hint.fitting, static_cast<std::int32_t>(fitting.size()));
        EXPECT_EQ(hint.suggestion, best);
        EXPECT_NE(std::find(fitting.begin(), fitting.end(), p.secret), fitting.end());
    }
}

TEST(Hint, OneFittingCodeIsTheSuggestionAndTheOpeningIsTheFirstCode) {
    const Code guesses[] = {{1, 2, 3, 4}, {2, 1, 4, 3}, {3, 4, 1, 2}};
    const Code secret = {4, 3, 2, 1};
    Feedback feedbacks[3];
    for (int r = 0; r < 3; ++r) {
        feedbacks[r] = AsFeedback(Pegs(secret, guesses[r]));
    }
    const Hint one = ComputeHint(guesses, feedbacks, 3);
    EXPECT_EQ(one.fitting, 1);
    EXPECT_EQ(one.suggestion, secret);
    const Hint opening = ComputeHint(nullptr, nullptr, 0);
    EXPECT_EQ(opening.fitting, 360);
    EXPECT_EQ(opening.suggestion, (Code{1, 2, 3, 4}));
}

}  // namespace
