// The expert computer: its table played on every secret under several renamings, and a second
// exhaustive search, written apart from the generator's (its own scoring, sets as bit masks,
// its own bound and no limit on the number of guesses), that no strategy beats the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/code_list.h"
#include "core/expert_player.h"
#include "core/expert_table.h"

namespace {

constexpr int kSecrets = 360;
using Mask = std::bitset<kSecrets>;

// The test's own list of codes and scoring: blacks, and colours in common.
std::vector<Code> OwnCodes() {
    std::vector<Code> codes;
    for (int n = 1234; n <= 6543; ++n) {
        const Code code = {n / 1000, n / 100 % 10, n / 10 % 10, n % 10};
        bool valid = true;
        for (int i = 0; i < 4; ++i) {
            valid = valid && code[i] >= 1 && code[i] <= 6;
            for (int j = 0; j < i; ++j) {
                valid = valid && code[i] != code[j];
            }
        }
        if (valid) {
            codes.push_back(code);
        }
    }
    return codes;
}

int OwnScore(const Code& a, const Code& b) {
    int blacks = 0;
    int common = 0;
    for (int i = 0; i < 4; ++i) {
        blacks += a[i] == b[i];
        common += static_cast<int>(std::count(b.begin(), b.end(), a[i]));
    }
    return blacks * 5 + (common - blacks);
}

struct GameTally {
    std::array<int, 11> byGuesses = {};
    int total = 0;
    int deepest = 0;
};

// Every secret played from the table's first decision under one renaming.
GameTally PlayEverySecret(const ExpertRenaming& renaming) {
    GameTally tally;
    for (const Code& secret : OwnCodes()) {
        ExpertState state = {};
        state.target = secret;
        ResetExpertWith(&state, renaming);
        int guesses = 0;
        bool found = false;
        while (!found && guesses < 10) {
            const ComputerMove move = MakeExpertGuess(&state);
            ++guesses;
            found = OwnScore(secret, move.guess) == 20;
            EXPECT_EQ(IsFourBlacks(move.feedback), found);
        }
        EXPECT_TRUE(found) << secret[0] << secret[1] << secret[2] << secret[3];
        ++tally.byGuesses[guesses];
        tally.total += guesses;
        tally.deepest = std::max(tally.deepest, guesses);
    }
    return tally;
}

ExpertRenaming Identity() {
    ExpertRenaming renaming = {};
    for (int c = 0; c <= kColorCount; ++c) {
        renaming.colour[c] = c;
    }
    for (int h = 0; h < 4; ++h) {
        renaming.hole[h] = h;
    }
    return renaming;
}

// The least total number of guesses that any strategy needs for a set of secrets, by branch
// and bound over every one of the 360 guesses, with no limit on their number. A class of c
// secrets costs at least c + (c - 1) + max(0, c - 11): one can be found with its first guess, at
// most ten with the second (one per other feedback), and each of the rest needs a third.
class OptimalSearch {
public:
    OptimalSearch() : codes_(OwnCodes()) {
        for (int g = 0; g < kSecrets; ++g) {
            for (int s = 0; s < kSecrets; ++s) {
                score_[g][s] = static_cast<std::uint8_t>(OwnScore(codes_[s], codes_[g]));
            }
        }
    }

    static int Least(int size) { return size == 0 ? 0 : 3 * size - 2 - std::min(size - 1, 10); }

    // The cost of the set if it is below `beta`, else a value of at least `beta`. With the
    // whole set every first guess is a renaming of any other, so only `onlyGuess` is tried.
    int Cost(const Mask& set, int beta, int onlyGuess = -1) {
        const int size = static_cast<int>(set.count());
        if (size <= 1 || Least(size) >= beta) {
            return size <= 1 ? size : Least(size);
        }
        Known& known = known_[set];
        if (known.exact || known.atLeast >= beta) {
            return known.atLeast;
        }
        struct Option {
            int bound;
            int guess;
        };
        std::vector<int> members;
        for (int s = 0; s < kSecrets; ++s) {
            if (set[s]) {
                members.push_back(s);
            }
        }
        std::vector<Option> options;
        for (int g = 0; g < kSecrets; ++g) {
            std::array<int, 21> sizes = {};
            for (int s : members) {
                ++sizes[score_[g][s]];
            }
            int bound = size;
            for (int kind = 0; kind < 20; ++kind) {
                bound += Least(sizes[kind]);
            }
            const bool useless = *std::max_element(sizes.begin(), sizes.begin() + 20) == size;
            if (!useless && (onlyGuess < 0 || g == onlyGuess)) {
                options.push_back(Option{bound, g});
            }
        }
        std::sort(options.begin(), options.end(),
                  [](const Option& a, const Option& b) { return a.bound < b.bound; });
        int best = beta;
        bool found = false;
        for (const Option& option : options) {
            if (option.bound >= best) {
                break;
            }
            std::array<Mask, 20> classes;
            for (int s : members) {
                if (score_[option.guess][s] < 20) {
                    classes[score_[option.guess][s]].set(s);
                }
            }
            int cost = option.bound;
            for (int kind = 0; kind < 20 && cost < best; ++kind) {
                const int least = Least(static_cast<int>(classes[kind].count()));
                cost += Cost(classes[kind], best - cost + least) - least;
            }
            if (cost < best) {
                best = cost;
                found = true;
            }
        }
        Known& stored = known_[set];
        stored.exact = found;
        stored.atLeast = std::max(stored.atLeast, best);
        return best;
    }

private:
    struct Known {
        bool exact = false;
        int atLeast = 0;
    };
    std::vector<Code> codes_;
    std::uint8_t score_[kSecrets][kSecrets];
    std::unordered_map<Mask, Known> known_;
};

TEST(ExpertStrategy, EveryRenamingFindsEverySecretWithinFiveGuesses) {
    const GameTally plain = PlayEverySecret(Identity());
    EXPECT_LE(plain.deepest, 5);
    // Renamings drawn from a few generator states, with their draws counted.
    for (std::uint32_t seed : {1u, 2u, 77u, 4294967295u}) {
        SeedRandom(seed);
        const std::uint64_t before = RandomDrawCount();
        ExpertState state = {};
        ResetExpert(&state);
        EXPECT_EQ(RandomDrawCount() - before, 8u);
        const GameTally renamed = PlayEverySecret(state.renaming);
        EXPECT_EQ(renamed.byGuesses, plain.byGuesses) << "seed " << seed;
    }
}

TEST(ExpertStrategy, NoStrategyNeedsFewerGuessesInAll) {
    const GameTally played = PlayEverySecret(Identity());
    Mask all;
    all.set();
    OptimalSearch search;
    // Exact below the bound given: the least total of all strategies is the table's.
    EXPECT_EQ(search.Cost(all, played.total + 1, 0), played.total);
}

TEST(ExpertStrategy, RenamingsDifferBetweenGamesAndKeepCodesValid) {
    std::vector<Code> firstGuesses;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        ExpertState state = {};
        ResetExpert(&state);
        state.target = {6, 5, 4, 3};
        const Code guess = MakeExpertGuess(&state).guess;
        Code sorted = guess;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
        EXPECT_GE(sorted[0], 1);
        EXPECT_LE(sorted[3], 6);
        if (std::find(firstGuesses.begin(), firstGuesses.end(), guess) == firstGuesses.end()) {
            firstGuesses.push_back(guess);
        }
    }
    EXPECT_GE(firstGuesses.size(), 10u);
}

TEST(ExpertStrategy, SlotsCoverTheFeedbackOfTwoCodes) {
    const auto& codes = DistinctCodes();
    std::array<bool, kExpertSlots> used = {};
    for (const Code& a : codes) {
        for (const Code& b : codes) {
            const int kind = OwnScore(a, b);
            const std::int32_t slot = ExpertSlot(kind / 5, kind % 5);
            ASSERT_EQ(slot < 0, kind == 20);
            if (slot >= 0) {
                used[slot] = true;
            }
        }
    }
    EXPECT_EQ(std::count(used.begin(), used.end(), true), kExpertSlots);
    EXPECT_EQ(ExpertSlot(3, 1), -1);
    EXPECT_EQ(ExpertSlot(0, 1), -1);
}

// After its win the expert keeps to the winning guess rather than reading past the table.
TEST(ExpertStrategy, RepeatsTheWinningGuessAfterTheCodeIsFound) {
    ExpertState state = {};
    ResetExpertWith(&state, Identity());
    state.target = ExpertGuessCode(kExpertTable[0].guess);
    const ComputerMove win = MakeExpertGuess(&state);
    EXPECT_TRUE(IsFourBlacks(win.feedback));
    EXPECT_EQ(state.node, -1);
    EXPECT_EQ(MakeExpertGuess(&state).guess, win.guess);
}

}  // namespace
