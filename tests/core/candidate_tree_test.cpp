// The candidate tree: sizes and leaf order of the full and the distinct-colour tree, freeing of
// single nodes, and trimming of childless branches one level per pass.
#include <gtest/gtest.h>

#include <vector>

#include "core/candidate_tree.h"
#include "tree_helpers.h"

namespace {

using tree_helpers::CheckStructure;
using tree_helpers::CountNodes;
using tree_helpers::Digits;
using tree_helpers::FreeLeavesWhere;
using tree_helpers::Leaves;
using tree_helpers::OwnedTree;

// Passes of PruneEmptyBranches until one frees nothing, the last (0) included.
std::vector<int> PassesUntilNothingFreed(CandidateNode* root) {
    std::vector<int> passes;
    do {
        passes.push_back(PruneEmptyBranches(root));
    } while (passes.back() != 0 && passes.size() < 10);
    return passes;
}

TEST(CandidateTree, FullTreeHoldsEveryCodeWithRepeats) {
    OwnedTree tree(BuildCandidateTree(0, kLeafDepth, 0));
    const CandidateNode* root = tree.root;
    EXPECT_EQ(root->value, 0);
    EXPECT_EQ(root->depth, 0);
    EXPECT_EQ(root->parent, nullptr);
    EXPECT_EQ(CountNodes(root), 1555);
    const std::vector<Code> leaves = Leaves(root);
    ASSERT_EQ(leaves.size(), 1296u);
    EXPECT_EQ(Digits(leaves.front()), "1111");
    EXPECT_EQ(Digits(leaves[1]), "1112");
    EXPECT_EQ(Digits(leaves.back()), "6666");
    EXPECT_EQ(CheckStructure(root, false), "");
}

TEST(CandidateTree, BuildingAtTheLeafDepthMakesOneNode) {
    struct Case {
        std::int32_t depth;
        std::int32_t value;
    };
    for (const Case& c : {Case{0, 0}, Case{4, 3}, Case{2, 6}}) {
        CandidateNode* node = BuildCandidateTree(c.depth, c.depth, c.value);
        EXPECT_EQ(node->depth, c.depth);
        EXPECT_EQ(node->value, c.value);
        EXPECT_EQ(node->parent, nullptr);
        EXPECT_EQ(CountNodes(node), 1);
        EXPECT_EQ(FreeCandidateNode(node), nullptr);
    }
}

TEST(CandidateTree, DistinctColourTreeSizesAndLeafOrder) {
    OwnedTree tree(BuildDistinctColorTree());
    EXPECT_EQ(CountNodes(tree.root), 517);
    const std::vector<Code> leaves = Leaves(tree.root);
    ASSERT_EQ(leaves.size(), 360u);
    const char* firstFour[] = {"1234", "1235", "1236", "1243"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Digits(leaves[i]), firstFour[i]);
    }
    EXPECT_EQ(Digits(leaves.back()), "6543");
    EXPECT_EQ(leaves, tree_helpers::AllDistinctCodes());
    EXPECT_EQ(CheckStructure(tree.root, true), "");
    // Every depth-1 node keeps 5 children, every depth-2 node 4, every depth-3 node 3.
    for (const CandidateNode* first : tree.root->children) {
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(CountNodes(first), 1 + 5 + 20 + 60);
    }
    EXPECT_EQ(PruneEmptyBranches(tree.root), 0);
    EXPECT_EQ(CountNodes(tree.root), 517);
}

// Freeing the repeated-colour leaves by hand leaves exactly the childless levels that the
// trimming passes take away one per pass.
TEST(CandidateTree, TrimmingPassesAfterRepeatedColourLeavesGo) {
    OwnedTree tree(BuildCandidateTree(0, kLeafDepth, 0));
    FreeLeavesWhere(tree.root, [](const Code& c) {
        return c[0] == c[1] || c[0] == c[2] || c[0] == c[3] || c[1] == c[2] || c[1] == c[3] ||
               c[2] == c[3];
    });
    EXPECT_EQ(PassesUntilNothingFreed(tree.root), (std::vector<int>{96, 6, 0}));
    EXPECT_EQ(CountNodes(tree.root), 517);
}

TEST(CandidateTree, FreeingALeafClearsOnlyItsParentsSlot) {
    OwnedTree tree(BuildDistinctColorTree());
    CandidateNode* third = tree.root->children[0]->children[1]->children[2];  // path 1,2,3
    CandidateNode* leaf = third->children[4];                                 // code 1,2,3,5
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(FreeCandidateNode(leaf), nullptr);
    EXPECT_EQ(third->children[4], nullptr);
    EXPECT_NE(third->children[3], nullptr);
    EXPECT_NE(third->children[5], nullptr);
    EXPECT_EQ(tree.root->children[0]->children[1]->children[2], third);
    EXPECT_EQ(CountNodes(tree.root), 516);
    EXPECT_EQ(CheckStructure(tree.root, true), "");
}

TEST(CandidateTree, TrimmingFreesOneLevelPerPass) {
    struct Case {
        const char* name;
        bool (*freeLeaf)(const Code&);
        std::vector<int> passes;
        int nodesLeft;
    };
    const Case cases[] = {
        {"the three leaves under 1,2,3",
         [](const Code& c) { return c[0] == 1 && c[1] == 2 && c[2] == 3; },
         {1, 0},
         517 - 3 - 1},
        {"every leaf under 1,2",
         [](const Code& c) { return c[0] == 1 && c[1] == 2; },
         {4, 1, 0},
         517 - 12 - 4 - 1},
        {"every leaf", [](const Code&) { return true; }, {120, 30, 6, 0}, 1},
    };
    for (const Case& c : cases) {
        OwnedTree tree(BuildDistinctColorTree());
        FreeLeavesWhere(tree.root, c.freeLeaf);
        EXPECT_EQ(PassesUntilNothingFreed(tree.root), c.passes) << c.name;
        EXPECT_EQ(CountNodes(tree.root), c.nodesLeft) << c.name;
        EXPECT_EQ(CheckStructure(tree.root, true), "") << c.name;
    }
}

TEST(CandidateTree, AnEmptiedTreeKeepsItsRoot) {
    OwnedTree tree(BuildDistinctColorTree());
    FreeLeavesWhere(tree.root, [](const Code&) { return true; });
    PassesUntilNothingFreed(tree.root);
    EXPECT_EQ(tree.root->parent, nullptr);
    for (const CandidateNode* child : tree.root->children) {
        EXPECT_EQ(child, nullptr);
    }
    EXPECT_EQ(PruneEmptyBranches(tree.root), 0);
}

// The leak checker of the sanitizer build sees any node that freeing the root leaves behind.
TEST(CandidateTree, FreeingTheRootReleasesTheWholeTree) {
    CandidateNode* root = BuildCandidateTree(0, kLeafDepth, 0);
    EXPECT_EQ(FreeCandidateNode(root), nullptr);
    root = BuildDistinctColorTree();
    EXPECT_EQ(FreeCandidateNode(root), nullptr);
}

}  // namespace
