// The computer's tree of candidate codes: depth 4, a root-to-leaf path spells one code, hole 0
// first. Nodes are allocated one by one from the heap and owned through their parent.
#pragma once

#include <cstdint>

constexpr std::int32_t kLeafDepth = 4;

struct CandidateNode {
    std::int32_t value;          // colour 1..6 this node adds; 0 for the root
    std::int32_t depth;          // 0 for the root, 1..4 below it
    CandidateNode* children[6];  // slot i holds the child of value i+1
    CandidateNode* parent;
};

// Builds a full subtree; the candidate tree is BuildCandidateTree(0, 4, 0). A node that cannot
// be allocated ends the program with a message rather than leaving a partial tree.
CandidateNode* BuildCandidateTree(std::int32_t depth, std::int32_t leafDepth, std::int32_t value);
// Frees node and its subtree, clears the parent's slot; returns null for the caller's link.
CandidateNode* FreeCandidateNode(CandidateNode* node);
// One pass that frees childless inner nodes (never the root or a leaf); returns how many.
std::int32_t PruneEmptyBranches(CandidateNode* node);
// From a full tree, frees every code with a repeated colour; returns the same root.
CandidateNode* RemoveRepeatedColorCodes(CandidateNode* root);
// The tree the computer starts every game from: the 360 codes of four different colours. The
// caller frees it with FreeCandidateNode; allocation failure ends the program as above.
CandidateNode* BuildDistinctColorTree();
