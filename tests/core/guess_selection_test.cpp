// The computer's move: frequency counts and tables, the shuffled default pairs, the known move
// sequences from fixed generator states, the refusal rules, and the solver's reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/guess_selection.h"
#include "core/pruning.h"
#include "tree_helpers.h"

namespace {

using tree_helpers::CountNodes;
using tree_helpers::Digits;
using tree_helpers::Leaves;
using tree_helpers::OwnedTree;

// A solver with a fresh tree that frees it when the test ends.
struct Solver {
    SolverState state = {};
    Solver() { ResetSolver(&state); }
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;
    ~Solver() {
        if (state.tree != nullptr) {
            FreeCandidateNode(state.tree);
        }
    }
};

CandidateNode* TreeOf(const std::vector<Code>& keep) {
    CandidateNode* root = BuildDistinctColorTree();
    tree_helpers::FreeLeavesWhere(root, [&](const Code& code) {
        return std::find(keep.begin(), keep.end(), code) == keep.end();
    });
    while (PruneEmptyBranches(root) != 0) {
    }
    return root;
}

std::string TableText(const PositionTable& table) {
    std::string text;
    for (int i = 0; i < 6; ++i) {
        text += std::to_string(table.entries[i].colour) + ":" +
                std::to_string(table.entries[i].count) + (i < 5 ? " " : "");
    }
    return text;
}

bool FourDifferentColours(const Code& code) {
    Code sorted = code;
    std::sort(sorted.begin(), sorted.end());
    return sorted[0] >= 1 && sorted[3] <= 6 &&
           std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

bool SameColours(Code a, Code b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

TEST(CountCandidates, CountsLeavesByHoleAndColour) {
    OwnedTree full(BuildDistinctColorTree());
    for (int position = 1; position <= 4; ++position) {
        for (int colour = 1; colour <= 6; ++colour) {
            EXPECT_EQ(CountCandidates(full.root, position, colour), 60)
                << position << "/" << colour;
        }
    }
    for (int outside : {0, 5, -1}) {
        EXPECT_EQ(CountCandidates(full.root, outside, 1), 0) << "position " << outside;
    }
    // A leaf counts itself for the colour its path holds at the position.
    const CandidateNode* leaf = full.root->children[2]->children[0]->children[4]->children[1];
    EXPECT_EQ(CountCandidates(leaf, 1, 3), 1);
    EXPECT_EQ(CountCandidates(leaf, 2, 1), 1);
    EXPECT_EQ(CountCandidates(leaf, 3, 5), 1);
    EXPECT_EQ(CountCandidates(leaf, 4, 2), 1);
    EXPECT_EQ(CountCandidates(leaf, 4, 3), 0);

    OwnedTree pruned(BuildDistinctColorTree());
    PruneInconsistent(pruned.root, Feedback{2, 1, 1, 0}, Code{1, 2, 3, 4});
    const std::vector<Code> leaves = Leaves(pruned.root);
    for (int position = 1; position <= 4; ++position) {
        for (int colour = 1; colour <= 6; ++colour) {
            const auto expected = std::count_if(leaves.begin(), leaves.end(), [&](const Code& c) {
                return c[position - 1] == colour;
            });
            EXPECT_EQ(CountCandidates(pruned.root, position, colour), expected)
                << position << "/" << colour;
        }
    }
}

TEST(BuildPositionTable, FullTreeTablesFromStateOne) {
    OwnedTree tree(BuildDistinctColorTree());
    const char* expected[] = {"6:60 5:60 3:60 1:60 2:60 4:60", "5:60 4:60 3:60 6:60 2:60 1:60",
                              "5:60 3:60 4:60 6:60 1:60 2:60", "3:60 6:60 1:60 4:60 5:60 2:60"};
    SeedRandom(1);
    for (int position = 1; position <= 4; ++position) {
        const std::uint64_t before = RandomDrawCount();
        const PositionTable table = BuildPositionTable(tree.root, position);
        EXPECT_EQ(RandomDrawCount() - before, 30u) << "six equal counts draw 6 x 5 values";
        EXPECT_EQ(table.size, 6);
        EXPECT_EQ(table.position, position);
        EXPECT_EQ(TableText(table), expected[position - 1]) << "position " << position;
    }
}

TEST(BuildPositionTable, OnlyEqualCountsDrawAndMove) {
    struct Case {
        std::vector<Code> candidates;
        int position;
        const char* expected;  // when the counts differ, the exact table
        std::uint64_t draws;
    };
    const Case cases[] = {
        {{{1, 2, 3, 4}, {1, 2, 3, 5}, {2, 1, 3, 4}}, 2, "1:1 2:2 0:0 0:0 0:0 0:0", 0},
        {{{1, 2, 3, 4}, {1, 2, 3, 5}, {2, 1, 3, 4}}, 3, "3:3 0:0 0:0 0:0 0:0 0:0", 0},
        {{{1, 2, 3, 4}}, 4, "4:1 0:0 0:0 0:0 0:0 0:0", 0},
        {{}, 1, "0:0 0:0 0:0 0:0 0:0 0:0", 0},
        {{{1, 2, 3, 4}, {2, 1, 3, 4}}, 1, nullptr, 2},
        {{{1, 2, 3, 4}, {2, 1, 3, 5}, {3, 4, 5, 6}, {4, 1, 2, 3}, {4, 2, 1, 3}}, 1, nullptr, 6},
    };
    SeedRandom(99);
    for (const Case& c : cases) {
        OwnedTree tree(TreeOf(c.candidates));
        const std::uint64_t before = RandomDrawCount();
        const PositionTable table = BuildPositionTable(tree.root, c.position);
        EXPECT_EQ(RandomDrawCount() - before, c.draws) << "position " << c.position;
        if (c.expected != nullptr) {
            EXPECT_EQ(TableText(table), c.expected) << "position " << c.position;
            continue;
        }
        // Shuffled entries keep their counts and hold each colour of the position once.
        for (int i = 0; i < table.size; ++i) {
            EXPECT_EQ(table.entries[i].count,
                      CountCandidates(tree.root, c.position, table.entries[i].colour));
        }
    }
}

TEST(AppendDefaultPairs, AddsEveryPairShuffledWithinPositions) {
    SeedRandom(4242);
    for (int prefix : {0, 5, 24}) {
        PairList list = {};
        for (int i = 0; i < prefix; ++i) {
            list.pairs[i] = ColorPosition{i % 6 + 1, i % 4 + 1};
        }
        list.size = prefix;
        const std::uint64_t before = RandomDrawCount();
        const PairList extended = AppendDefaultPairs(list);
        EXPECT_EQ(RandomDrawCount() - before, 120u);
        ASSERT_EQ(extended.size, prefix + 24);
        for (int i = 0; i < prefix; ++i) {
            EXPECT_EQ(extended.pairs[i].colour, list.pairs[i].colour) << "prefix pair " << i;
            EXPECT_EQ(extended.pairs[i].position, list.pairs[i].position) << "prefix pair " << i;
        }
        for (int position = 1; position <= 4; ++position) {
            std::vector<int> colours;
            for (int k = 0; k < 6; ++k) {
                const ColorPosition& pair = extended.pairs[prefix + (position - 1) * 6 + k];
                EXPECT_EQ(pair.position, position);
                colours.push_back(pair.colour);
            }
            std::sort(colours.begin(), colours.end());
            EXPECT_EQ(colours, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "position " << position;
        }
    }
}

TEST(MakeComputerGuess, FirstMoveOnAFreshTree) {
    for (std::uint32_t seed : {0u, 1u, 5u, 77777u, 4294967295u}) {
        Solver solver;
        solver.state.target = Code{1, 2, 3, 4};
        SeedRandom(seed);
        const std::uint64_t before = RandomDrawCount();
        const ComputerMove move = MakeComputerGuess(&solver.state);
        EXPECT_EQ(move.passes, 1) << "seed " << seed;
        EXPECT_EQ(RandomDrawCount() - before, 240u) << "seed " << seed;
        EXPECT_TRUE(FourDifferentColours(move.guess)) << "seed " << seed;
        EXPECT_EQ(solver.state.historyCount, 1);
        EXPECT_EQ(solver.state.history[0], move.guess);
    }
}

TEST(MakeComputerGuess, KnownSequencesAgainst1234) {
    struct Move {
        const char* guess;
        const char* feedback;
        int passes;  // 0 where the count is not pinned down
    };
    struct Case {
        std::uint32_t state;
        std::vector<Move> moves;
    };
    const Case cases[] = {
        {1,
         {{"6531", "2100", 1},
          {"4231", "2211", 0},
          {"1324", "2211", 52},  // 51 rebuilds of 4231 refused, then level 2 drops to 1
          {"4321", "1111", 0},
          {"1234", "2222", 0}}},
        {5,
         {{"1432", "2211", 1},
          {"2341", "1111", 0},
          {"3124", "2111", 0},
          {"3214", "2211", 0},
          {"2356", "1100", 0},
          {"6543", "1100", 0},
          {"2354", "2110", 0},
          {"6231", "2210", 0},
          {"2416", "1110", 0},
          {"4152", "1110", 0}}},
        {0, {{"4153", "1110", 1}, {"2641", "1110", 52}, {"1432", "2211", 0}, {"1234", "2222", 0}}},
    };
    for (const Case& c : cases) {
        Solver solver;
        solver.state.target = Code{1, 2, 3, 4};
        SeedRandom(c.state);
        bool solved = false;
        for (size_t i = 0; i < c.moves.size(); ++i) {
            ASSERT_FALSE(solved) << "state " << c.state << " solved before move " << i + 1;
            const ComputerMove move = MakeComputerGuess(&solver.state);
            EXPECT_EQ(Digits(move.guess), c.moves[i].guess)
                << "state " << c.state << " move " << i + 1;
            EXPECT_EQ(Digits(move.feedback), c.moves[i].feedback)
                << "state " << c.state << " move " << i + 1;
            if (c.moves[i].passes != 0) {
                EXPECT_EQ(move.passes, c.moves[i].passes)
                    << "state " << c.state << " move " << i + 1;
            }
            solved = IsFourBlacks(move.feedback);
        }
        EXPECT_EQ(solved, c.state != 5) << "state " << c.state;
    }
}

// From the eighth move of the state-5 game the secret is the last candidate, yet its colours are
// those of the first guess and the feedback has fewer than four pegs, so it is never played.
TEST(MakeComputerGuess, LastCandidateRefusedForItsColourSet) {
    Solver solver;
    solver.state.target = Code{1, 2, 3, 4};
    SeedRandom(5);
    for (int move = 1; move <= 10; ++move) {
        MakeComputerGuess(&solver.state);
        if (move >= 8) {
            const std::vector<Code> leaves = Leaves(solver.state.tree);
            ASSERT_EQ(leaves.size(), 1u) << "move " << move;
            EXPECT_EQ(Digits(leaves[0]), "1234");
        }
    }
    EXPECT_EQ(solver.state.historyCount, 10);
}

// Many games from seeded states: the refusal rules hold move by move, every guess is a code of
// four different colours, and the secret is never pruned away.
TEST(MakeComputerGuess, RulesHoldOverManyGames) {
    const std::uint32_t firstSeed = 1000;
    const std::vector<Code> secrets = tree_helpers::AllDistinctCodes();
    Solver solver;
    for (std::uint32_t seed = firstSeed; seed < firstSeed + 2; ++seed) {
        for (size_t s = 0; s < secrets.size(); s += seed % 2 + 1) {
            ResetSolver(&solver.state);
            solver.state.target = secrets[s];
            SeedRandom(seed);
            Feedback previous = {0, 0, 0, 0};
            for (int m = 0; m < 10; ++m) {
                const ComputerMove move = MakeComputerGuess(&solver.state);
                const std::string where = "seed " + std::to_string(seed) + " secret " +
                                          Digits(secrets[s]) + " move " + std::to_string(m + 1);
                ASSERT_TRUE(FourDifferentColours(move.guess)) << where;
                const bool fourPegs = CountPegs(previous, 0) == 0;
                for (int h = 0; h < m; ++h) {
                    ASSERT_NE(solver.state.history[h], move.guess) << where;
                    if (!fourPegs) {
                        ASSERT_FALSE(SameColours(solver.state.history[h], move.guess)) << where;
                    }
                }
                Feedback expected;
                ScoreGuess(expected, secrets[s], move.guess);
                ASSERT_EQ(move.feedback, expected) << where;
                const std::vector<Code> leaves = Leaves(solver.state.tree);
                ASSERT_NE(std::find(leaves.begin(), leaves.end(), secrets[s]), leaves.end())
                    << where;
                if (IsFourBlacks(move.feedback)) {
                    break;
                }
                previous = move.feedback;
            }
        }
    }
}

TEST(ResetSolver, StartsAFreshGameAndKeepsTargetAndGuess) {
    Solver solver;
    solver.state.target = Code{1, 2, 3, 4};
    SeedRandom(1);
    for (int move = 0; move < 5; ++move) {
        MakeComputerGuess(&solver.state);
    }
    ASSERT_EQ(Digits(solver.state.guess), "1234");
    ResetSolver(&solver.state);
    EXPECT_EQ(CountNodes(solver.state.tree), 517);
    EXPECT_EQ(solver.state.historyCount, 0);
    EXPECT_EQ(Digits(solver.state.lastFeedback), "0000");
    EXPECT_EQ(Digits(solver.state.target), "1234");
    EXPECT_EQ(Digits(solver.state.guess), "1234");
    // 6531 was the first guess of the game before; a fresh history does not refuse it.
    SeedRandom(1);
    const ComputerMove move = MakeComputerGuess(&solver.state);
    EXPECT_EQ(Digits(move.guess), "6531");
    EXPECT_EQ(move.passes, 1);
}

TEST(ResetSolver, BuildsATreeWhenThereIsNone) {
    SolverState state = {};
    ResetSolver(&state);
    ASSERT_NE(state.tree, nullptr);
    EXPECT_EQ(CountNodes(state.tree), 517);
    state.tree = FreeCandidateNode(state.tree);
}

// With no candidate left the level is 0: every pass is a fresh fill from the shuffled defaults
// that draws exactly 120 values, until a guess passes the refusal rules.
TEST(ChooseGuess, WithoutCandidatesEachPassDrawsTheDefaultsOnly) {
    const std::uint32_t firstSeed = 31;
    const Code earlier[] = {{1, 2, 3, 4}, {1, 2, 3, 5}, {1, 2, 3, 6}, {1, 2, 4, 5}, {1, 2, 4, 6},
                            {1, 2, 5, 6}, {1, 3, 4, 5}, {1, 3, 4, 6}, {1, 3, 5, 6}};
    SolverState state = {};
    OwnedTree empty(TreeOf({}));
    state.tree = empty.root;
    std::copy(std::begin(earlier), std::end(earlier), state.history);
    state.historyCount = 9;
    int longest = 0;
    for (std::uint32_t seed = firstSeed; seed < firstSeed + 200; ++seed) {
        SeedRandom(seed);
        const std::uint64_t before = RandomDrawCount();
        const int passes = ChooseGuess(&state);
        EXPECT_EQ(RandomDrawCount() - before, 120u * static_cast<std::uint64_t>(passes))
            << "seed " << seed;
        ASSERT_TRUE(FourDifferentColours(state.guess)) << "seed " << seed;
        for (const Code& h : earlier) {
            ASSERT_FALSE(SameColours(h, state.guess)) << "seed " << seed;
        }
        longest = std::max(longest, passes);
    }
    EXPECT_GT(longest, 1) << "some seed must have needed more than one pass";
    EXPECT_EQ(state.historyCount, 9) << "choosing records nothing";
}

}  // namespace
