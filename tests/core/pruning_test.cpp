// Consistency pruning: how many candidates each feedback leaves, that exactly the consistent
// codes stay, and that the tree is trimmed to a sound shape afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "core/pruning.h"
#include "tree_helpers.h"

namespace {

using tree_helpers::CheckStructure;
using tree_helpers::CountNodes;
using tree_helpers::Digits;
using tree_helpers::Leaves;
using tree_helpers::OwnedTree;

Feedback MakeFeedback(int blacks, int whites) {
    Feedback feedback = {0, 0, 0, 0};
    for (int i = 0; i < blacks + whites; ++i) {
        feedback[i] = i < blacks ? kBlackPeg : kWhitePeg;
    }
    return feedback;
}

// The codes of four different colours that would have earned `guess` these counts.
std::vector<Code> ConsistentCodes(const Code& guess, const Feedback& received) {
    std::vector<Code> kept;
    for (const Code& code : tree_helpers::AllDistinctCodes()) {
        Feedback scored;
        ScoreGuess(scored, code, guess);
        if (CountPegs(scored, kBlackPeg) == CountPegs(received, kBlackPeg) &&
            CountPegs(scored, kWhitePeg) == CountPegs(received, kWhitePeg)) {
            kept.push_back(code);
        }
    }
    return kept;
}

TEST(PruneInconsistent, CandidatesLeftPerFeedbackForGuess1234) {
    const std::map<std::pair<int, int>, int> expected = {
        {{0, 2}, 84}, {{0, 3}, 88}, {{0, 4}, 9}, {{1, 1}, 48}, {{1, 2}, 72}, {{1, 3}, 8},
        {{2, 0}, 12}, {{2, 1}, 24}, {{2, 2}, 6}, {{3, 0}, 8},  {{4, 0}, 1},
    };
    const Code guess = {1, 2, 3, 4};
    int total = 0;
    for (int blacks = 0; blacks <= 4; ++blacks) {
        for (int whites = 0; blacks + whites <= 4; ++whites) {
            const auto found = expected.find({blacks, whites});
            const int count = found == expected.end() ? 0 : found->second;
            total += count;
            OwnedTree tree(BuildDistinctColorTree());
            PruneInconsistent(tree.root, MakeFeedback(blacks, whites), guess);
            const std::vector<Code> leaves = Leaves(tree.root);
            EXPECT_EQ(static_cast<int>(leaves.size()), count) << blacks << "B " << whites << "W";
            EXPECT_EQ(leaves, ConsistentCodes(guess, MakeFeedback(blacks, whites)))
                << blacks << "B " << whites << "W";
            EXPECT_EQ(CheckStructure(tree.root, true), "") << blacks << "B " << whites << "W";
            if (count == 0) {
                EXPECT_EQ(CountNodes(tree.root), 1) << "the root stays alone";
            }
        }
    }
    EXPECT_EQ(total, 360);
}

TEST(PruneInconsistent, OnlyTheCountsOfTheFeedbackMatter) {
    const Code guess = {1, 2, 3, 4};
    const Feedback orders[] = {{2, 1, 0, 0}, {1, 2, 0, 0}, {0, 0, 1, 2}, {0, 2, 0, 1}};
    for (const Feedback& feedback : orders) {
        OwnedTree tree(BuildDistinctColorTree());
        PruneInconsistent(tree.root, feedback, guess);
        EXPECT_EQ(Leaves(tree.root), ConsistentCodes(guess, MakeFeedback(1, 1)))
            << Digits(feedback);
    }
}

TEST(PruneInconsistent, FourBlacksLeaveOnlyTheGuess) {
    OwnedTree tree(BuildDistinctColorTree());
    PruneInconsistent(tree.root, Feedback{2, 2, 2, 2}, Code{1, 2, 3, 4});
    const std::vector<Code> leaves = Leaves(tree.root);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(Digits(leaves[0]), "1234");
    EXPECT_EQ(CountNodes(tree.root), 5);
}

// The secret 3,1,4,6 earns 1,1,1,0 for the guess 1,2,3,4. Removing the same leaves by hand shows
// how many levels the trimming has to take away, pass by pass.
TEST(PruneInconsistent, ThreeWhitesKeepTheSecretAndTrimInFourPasses) {
    const Code guess = {1, 2, 3, 4};
    const Feedback received = {1, 1, 1, 0};
    OwnedTree pruned(BuildDistinctColorTree());
    PruneInconsistent(pruned.root, received, guess);
    const std::vector<Code> leaves = Leaves(pruned.root);
    EXPECT_EQ(leaves.size(), 88u);
    EXPECT_NE(std::find(leaves.begin(), leaves.end(), Code{3, 1, 4, 6}), leaves.end());
    EXPECT_EQ(CountNodes(pruned.root), 166);

    const std::vector<Code> consistent = ConsistentCodes(guess, received);
    OwnedTree byHand(BuildDistinctColorTree());
    tree_helpers::FreeLeavesWhere(byHand.root, [&](const Code& code) {
        return std::find(consistent.begin(), consistent.end(), code) == consistent.end();
    });
    std::vector<int> passes;
    do {
        passes.push_back(PruneEmptyBranches(byHand.root));
    } while (passes.back() != 0 && passes.size() < 10);
    EXPECT_EQ(passes, (std::vector<int>{67, 11, 1, 0}));
    EXPECT_EQ(Leaves(byHand.root), leaves);
    EXPECT_EQ(CountNodes(byHand.root), 166);
}

// Random guesses, some with an empty hole, pruned one after another as a game would: the tree
// always holds exactly the codes consistent with every feedback so far, and the secret stays.
TEST(PruneInconsistent, SuccessivePruningsKeepExactlyTheConsistentCodes) {
    const std::uint32_t seed = 7321u;
    std::mt19937 random(seed);
    const std::vector<Code> codes = tree_helpers::AllDistinctCodes();
    for (int game = 0; game < 40; ++game) {
        const Code secret = codes[random() % codes.size()];
        OwnedTree tree(BuildDistinctColorTree());
        std::vector<Code> expected = codes;
        for (int move = 0; move < 4; ++move) {
            Code guess = codes[random() % codes.size()];
            if (random() % 3 == 0) {
                guess[random() % 4] = 0;
            }
            Feedback received;
            ScoreGuess(received, secret, guess);
            PruneInconsistent(tree.root, received, guess);
            const std::vector<Code> allowed = ConsistentCodes(guess, received);
            std::vector<Code> kept;
            for (const Code& code : expected) {
                if (std::find(allowed.begin(), allowed.end(), code) != allowed.end()) {
                    kept.push_back(code);
                }
            }
            expected = kept;
            const std::vector<Code> leaves = Leaves(tree.root);
            ASSERT_EQ(leaves, expected)
                << "seed " << seed << " game " << game << " guess " << Digits(guess);
            ASSERT_NE(std::find(leaves.begin(), leaves.end(), secret), leaves.end())
                << "seed " << seed << " game " << game;
            ASSERT_EQ(CheckStructure(tree.root, true), "") << "seed " << seed;
        }
    }
}

}  // namespace
