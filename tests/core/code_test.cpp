// Scoring of guesses, the random generator's sequence and the draw of a random secret code.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/code.h"
#include "tree_helpers.h"

namespace {

using tree_helpers::AllDistinctCodes;
using tree_helpers::Digits;

std::string FeedbackDigits(const Feedback& feedback) {
    return Digits(feedback);
}

TEST(ScoreGuess, KnownPairs) {
    struct Case {
        Code secret;
        Code guess;
        const char* expected;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, {1, 2, 3, 4}, "2222"},
        {{1, 2, 3, 4}, {4, 3, 2, 1}, "1111"},
        {{1, 2, 3, 4}, {1, 3, 5, 6}, "2100"},  // black for hole 0, white for colour 3
        {{1, 2, 3, 4}, {5, 6, 1, 2}, "1100"},
        {{3, 1, 4, 6}, {1, 2, 3, 4}, "1110"},
        {{1, 2, 3, 4}, {3, 1, 4, 6}, "1110"},
        {{1, 2, 3, 4}, {2, 0, 3, 4}, "2210"},  // an empty hole matches nothing
        {{1, 2, 3, 4}, {0, 0, 0, 0}, "0000"},
        {{1, 2, 4, 3}, {1, 2, 3, 4}, "2211"},
    };
    for (const Case& c : cases) {
        Feedback feedback = {9, 9, 9, 9};  // every value must be written
        ScoreGuess(feedback, c.secret, c.guess);
        EXPECT_EQ(FeedbackDigits(feedback), c.expected)
            << "secret " << Digits(c.secret) << " guess " << Digits(c.guess);
    }
}

// Over every pair of complete codes the result is the usual rule: blacks are the holes that
// agree, blacks and whites together the shared colours, written blacks first.
TEST(ScoreGuess, AllPairsOfCompleteCodesFollowTheUsualRule) {
    const std::vector<Code> codes = AllDistinctCodes();
    for (const Code& secret : codes) {
        for (const Code& guess : codes) {
            int agree = 0;
            int shared = 0;
            for (int i = 0; i < 4; ++i) {
                agree += secret[i] == guess[i];
                shared += std::count(guess.begin(), guess.end(), secret[i]) > 0;
            }
            Feedback feedback;
            ScoreGuess(feedback, secret, guess);
            Feedback exchanged;
            ScoreGuess(exchanged, guess, secret);
            Feedback expected = {0, 0, 0, 0};
            for (int i = 0; i < shared; ++i) {
                expected[i] = i < agree ? kBlackPeg : kWhitePeg;
            }
            ASSERT_EQ(feedback, expected) << Digits(secret) << " vs " << Digits(guess);
            ASSERT_EQ(exchanged, feedback) << Digits(secret) << " vs " << Digits(guess);
            ASSERT_GE(shared, 2);
        }
    }
}

// Codes with repeated colours lie outside the rule's domain, but even they may not make it write
// past the four values.
TEST(ScoreGuess, NeverWritesMoreThanFourValues) {
    struct Guarded {
        std::int32_t before;
        Feedback feedback;
        std::int32_t after;
    };
    const Code repeated[] = {{1, 1, 1, 1}, {1, 1, 2, 2}, {0, 0, 0, 0}, {3, 3, 3, 4}};
    for (const Code& secret : repeated) {
        for (const Code& guess : repeated) {
            Guarded guarded = {77, {0, 0, 0, 0}, 77};
            ScoreGuess(guarded.feedback, secret, guess);
            EXPECT_EQ(guarded.before, 77);
            EXPECT_EQ(guarded.after, 77) << Digits(secret) << " vs " << Digits(guess);
            for (std::int32_t value : guarded.feedback) {
                EXPECT_TRUE(value >= 0 && value <= 2);
            }
        }
    }
}

TEST(Feedback, CountsPegsByValueNotByPlace) {
    EXPECT_EQ(CountPegs(Feedback{2, 1, 0, 0}, kBlackPeg), 1);
    EXPECT_EQ(CountPegs(Feedback{1, 2, 0, 0}, kBlackPeg), 1);
    EXPECT_EQ(CountPegs(Feedback{2, 2, 1, 1}, kWhitePeg), 2);
    EXPECT_EQ(CountPegs(Feedback{3, 0, 0, 0}, kWhitePeg), 0);
    EXPECT_TRUE(IsFourBlacks(Feedback{2, 2, 2, 2}));
    EXPECT_FALSE(IsFourBlacks(Feedback{2, 2, 2, 1}));
    EXPECT_FALSE(IsFourBlacks(Feedback{3, 0, 0, 0}));
}

TEST(Generator, SequenceFromSeedOne) {
    SeedRandom(1);
    const std::int32_t expected[] = {41,    18467, 6334,  26500, 19169,
                                     15724, 11478, 29358, 26962, 24464};
    const std::uint64_t before = RandomDrawCount();
    for (std::int32_t value : expected) {
        EXPECT_EQ(NextRandom(), value);
    }
    EXPECT_EQ(RandomDrawCount() - before, 10u);
}

TEST(Generator, SeedZeroAndTheTopOfTheRange) {
    SeedRandom(0);
    EXPECT_EQ(NextRandom(), 38);
    // 0xFFFFFFFF * 214013 + 2531011 wraps to 2316998, whose bits 16..30 are 35.
    SeedRandom(0xFFFFFFFFu);
    EXPECT_EQ(NextRandom(), 35);
    // Bit 31 of the state never reaches the result.
    SeedRandom(1);
    for (int i = 0; i < 100000; ++i) {
        const std::int32_t value = NextRandom();
        ASSERT_TRUE(value >= 0 && value <= 32767) << "draw " << i;
    }
}

TEST(Generator, ReseedingRepeatsTheSequence) {
    SeedRandom(123456789u);
    std::vector<std::int32_t> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(NextRandom());
    }
    SeedRandom(123456789u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(NextRandom(), first[i]) << "draw " << i;
    }
}

TEST(DrawRandomCode, CodesAndValuesUsed) {
    struct Case {
        std::uint32_t seed;
        int callsBefore;  // draws of whole codes made after seeding, before this one
        const char* expected;
        std::uint64_t valuesUsed;
    };
    const Case cases[] = {
        {1, 0, "6513", 10},  // one rejection for hole 1, three for hole 2, two for hole 3
        {1, 1, "6243", 8},
        {0, 0, "3452", 4},
    };
    for (const Case& c : cases) {
        SeedRandom(c.seed);
        Code code = {0, 0, 0, 0};
        for (int i = 0; i < c.callsBefore; ++i) {
            DrawRandomCode(code);
        }
        const std::uint64_t before = RandomDrawCount();
        DrawRandomCode(code);
        EXPECT_EQ(Digits(code), c.expected) << "seed " << c.seed;
        EXPECT_EQ(RandomDrawCount() - before, c.valuesUsed) << "seed " << c.seed;
    }
}

TEST(DrawRandomCode, AlwaysFourDifferentColours) {
    const std::uint32_t seed = 20240601u;
    SeedRandom(seed);
    for (int i = 0; i < 20000; ++i) {
        Code code = {0, 0, 0, 0};
        DrawRandomCode(code);
        Code sorted = code;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_TRUE(sorted[0] >= 1 && sorted[3] <= 6) << "seed " << seed << " draw " << i;
        ASSERT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end())
            << "seed " << seed << " draw " << i << ": " << Digits(code);
    }
}

}  // namespace
