// Removes from the candidate tree every code that would have scored the last guess with other
// counts of blacks or whites than it received, then trims the branches left without leaves.
#include "core/pruning.h"

void PruneInconsistent(CandidateNode* root, Feedback feedback, const Code& guess) {
    const std::int32_t receivedWhites = CountPegs(feedback, kWhitePeg);
    const std::int32_t receivedBlacks = CountPegs(feedback, kBlackPeg);
    // The walk visits every slot combination and skips missing links; it frees leaves only, so
    // the inner nodes it goes on to use stay valid until the trimming below.
    for (CandidateNode* first : root->children) {
        if (first == nullptr) {
            continue;
        }
        for (CandidateNode* second : first->children) {
            if (second == nullptr) {
                continue;
            }
            for (CandidateNode* third : second->children) {
                if (third == nullptr) {
                    continue;
                }
                for (CandidateNode*& leaf : third->children) {
                    if (leaf == nullptr) {
                        continue;
                    }
                    const Code candidate = {first->value, second->value, third->value, leaf->value};
                    Feedback scored;
                    ScoreGuess(scored, guess, candidate);
                    if (CountPegs(scored, kWhitePeg) != receivedWhites ||
                        CountPegs(scored, kBlackPeg) != receivedBlacks) {
                        leaf = FreeCandidateNode(leaf);
                    }
                }
            }
        }
    }
    while (PruneEmptyBranches(root) != 0) {
    }
}
