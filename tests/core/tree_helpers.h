// Test-side views of a candidate tree: node counts, the leaves' codes in slot order, a structural
// check of the links, and a tree that owns itself for the length of a test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/candidate_tree.h"
#include "core/code.h"

namespace tree_helpers {

inline int CountNodes(const CandidateNode* node) {
    int total = 1;
    for (const CandidateNode* child : node->children) {
        if (child != nullptr) {
            total += CountNodes(child);
        }
    }
    return total;
}

// The codes of the leaves, visited with slot 0 first at every level.
inline void CollectLeaves(const CandidateNode* node, Code path, std::vector<Code>* leaves) {
    if (node->depth > 0) {
        path[node->depth - 1] = node->value;
    }
    if (node->depth == kLeafDepth) {
        leaves->push_back(path);
        return;
    }
    for (const CandidateNode* child : node->children) {
        if (child != nullptr) {
            CollectLeaves(child, path, leaves);
        }
    }
}

inline std::vector<Code> Leaves(const CandidateNode* root) {
    std::vector<Code> leaves;
    CollectLeaves(root, Code{0, 0, 0, 0}, &leaves);
    return leaves;
}

// Frees every leaf whose code satisfies `condition`, leaving the inner nodes for the trimming.
template <typename Condition>
void FreeLeavesWhere(CandidateNode* node, Condition condition, Code path = {0, 0, 0, 0}) {
    if (node->depth > 0) {
        path[node->depth - 1] = node->value;
    }
    if (node->depth == kLeafDepth) {
        if (condition(path)) {
            FreeCandidateNode(node);
        }
        return;
    }
    for (CandidateNode* child : node->children) {
        if (child != nullptr) {
            FreeLeavesWhere(child, condition, path);
        }
    }
}

inline std::string Digits(const Code& code) {
    std::string text;
    for (std::int32_t value : code) {
        text += static_cast<char>('0' + value);
    }
    return text;
}

// Parent links, depths and slots agree everywhere; with `trimmed`, no inner node below the root
// is childless. Returns the first fault found, or an empty string.
inline std::string CheckStructure(const CandidateNode* node, bool trimmed) {
    bool hasChild = false;
    for (int slot = 0; slot < kColorCount; ++slot) {
        const CandidateNode* child = node->children[slot];
        if (child == nullptr) {
            continue;
        }
        hasChild = true;
        if (child->parent != node || child->value != slot + 1 || child->depth != node->depth + 1) {
            return "bad link below a node at depth " + std::to_string(node->depth);
        }
        const std::string fault = CheckStructure(child, trimmed);
        if (!fault.empty()) {
            return fault;
        }
    }
    if (node->depth == kLeafDepth && hasChild) {
        return "a leaf has children";
    }
    if (trimmed && !hasChild && node->depth != kLeafDepth && node->parent != nullptr) {
        return "childless inner node at depth " + std::to_string(node->depth);
    }
    return "";
}

// Frees the tree it holds when the test ends, so that a failed assertion leaks nothing.
struct OwnedTree {
    CandidateNode* root;
    explicit OwnedTree(CandidateNode* tree) : root(tree) {}
    OwnedTree(const OwnedTree&) = delete;
    OwnedTree& operator=(const OwnedTree&) = delete;
    ~OwnedTree() {
        if (root != nullptr) {
            FreeCandidateNode(root);
        }
    }
};

// Every code of four different colours, in increasing order read as a four-digit number.
inline std::vector<Code> AllDistinctCodes() {
    std::vector<Code> codes;
    for (int a = 1; a <= 6; ++a) {
        for (int b = 1; b <= 6; ++b) {
            for (int c = 1; c <= 6; ++c) {
                for (int d = 1; d <= 6; ++d) {
                    if (a != b && a != c && a != d && b != c && b != d && c != d) {
                        codes.push_back(Code{a, b, c, d});
                    }
                }
            }
        }
    }
    return codes;
}

}  // namespace tree_helpers
