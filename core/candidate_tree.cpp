// Building, freeing and trimming the candidate tree. Every node is its own heap allocation,
// owned by the parent slot that holds it; the root is owned by whoever built the tree.
#include "core/candidate_tree.h"

#include <cstdio>
#include <cstdlib>

#include "core/code.h"

namespace {

// A tree missing a node would silently lose candidates, so running out of memory here ends the
// program instead of returning a partial tree.
CandidateNode* AllocateNode() {
    void* memory = std::calloc(1, sizeof(CandidateNode));
    if (memory == nullptr) {
        std::fprintf(stderr, "vexapeg: out of memory: cannot allocate a candidate tree node\n");
        std::exit(EXIT_FAILURE);
    }
    return static_cast<CandidateNode*>(memory);
}

bool HasChildren(const CandidateNode* node) {
    for (const CandidateNode* child : node->children) {
        if (child != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

CandidateNode* BuildCandidateTree(std::int32_t depth, std::int32_t leafDepth, std::int32_t value) {
    CandidateNode* node = AllocateNode();
    node->value = value;
    node->depth = depth;
    node->parent = nullptr;
    for (CandidateNode*& child : node->children) {
        child = nullptr;
    }
    if (depth == leafDepth) {
        return node;
    }
    for (std::int32_t slot = 0; slot < kColorCount; ++slot) {
        CandidateNode* child = BuildCandidateTree(depth + 1, leafDepth, slot + 1);
        node->children[slot] = child;
        child->parent = node;
    }
    return node;
}

CandidateNode* FreeCandidateNode(CandidateNode* node) {
    for (CandidateNode* child : node->children) {
        if (child != nullptr) {
            FreeCandidateNode(child);
        }
    }
    // The node sits in its parent's slot value - 1; clearing it keeps the parent consistent.
    if (node->parent != nullptr) {
        node->parent->children[node->value - 1] = nullptr;
    }
    std::free(node);
    return nullptr;
}

std::int32_t PruneEmptyBranches(CandidateNode* node) {
    // The node is judged before its children are visited, so one pass frees only the lowest
    // childless level of each branch; callers repeat until a pass frees nothing.
    if (!HasChildren(node) && node->depth != kLeafDepth && node->parent != nullptr) {
        FreeCandidateNode(node);
        return 1;
    }
    std::int32_t freed = 0;
    for (CandidateNode* child : node->children) {
        if (child != nullptr) {
            freed += PruneEmptyBranches(child);
        }
    }
    return freed;
}

CandidateNode* RemoveRepeatedColorCodes(CandidateNode* root) {
    // Only leaves are freed in this walk, so every inner link it follows stays valid; on a full
    // tree no link is null.
    for (int a = 0; a < kColorCount; ++a) {
        for (int b = 0; b < kColorCount; ++b) {
            for (int c = 0; c < kColorCount; ++c) {
                for (int d = 0; d < kColorCount; ++d) {
                    if (a == b || a == c || a == d || b == c || b == d || c == d) {
                        CandidateNode* third = root->children[a]->children[b]->children[c];
                        third->children[d] = FreeCandidateNode(third->children[d]);
                    }
                }
            }
        }
    }
    while (PruneEmptyBranches(root) != 0) {
    }
    return root;
}

CandidateNode* BuildDistinctColorTree() {
    return RemoveRepeatedColorCodes(BuildCandidateTree(0, kLeafDepth, 0));
}
