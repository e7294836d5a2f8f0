// Consistency pruning: after a scored guess, drop every candidate that would have earned that
// guess a different number of blacks or whites.
#pragma once

#include "core/candidate_tree.h"
#include "core/code.h"

void PruneInconsistent(CandidateNode* root, Feedback feedback, const Code& guess);
