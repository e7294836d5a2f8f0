// The candidate tree's costs: a solver reset (free and rebuild of the 360-code tree) and one
// consistency pruning of the full tree.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/candidate_tree.h"
#include "core/guess_selection.h"
#include "core/pruning.h"

namespace {

void BM_ResetSolver(benchmark::State& bench) {
    SolverState state = {};
    ResetSolver(&state);
    for (auto _ : bench) {
        ResetSolver(&state);
        benchmark::DoNotOptimize(state.tree);
    }
    state.tree = FreeCandidateNode(state.tree);
}
BENCHMARK(BM_ResetSolver)->Unit(benchmark::kMicrosecond);

// Guess 1,2,3,4 answered 1,1,1,0 keeps 88 of the 360 codes, a typical first pruning.
void BM_PruneFullTree(benchmark::State& bench) {
    for (auto _ : bench) {
        CandidateNode* tree = BuildDistinctColorTree();
        const auto start = std::chrono::steady_clock::now();
        PruneInconsistent(tree, Feedback{1, 1, 1, 0}, Code{1, 2, 3, 4});
        bench.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        FreeCandidateNode(tree);
    }
}
BENCHMARK(BM_PruneFullTree)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
