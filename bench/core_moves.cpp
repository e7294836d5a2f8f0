// The computer's moves timed: a first move on a fresh tree, the 52-pass third move of the game
// from generator state 1, a whole ten-move game, the self-play analyser's per-game workload
// with its mean move, the expert's move over every secret, and the player's hint at its dearest,
// before any row (every code fits).
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/candidate_tree.h"
#include "core/code.h"
#include "core/code_list.h"
#include "core/expert_player.h"
#include "core/guess_selection.h"
#include "core/hint.h"

namespace {

using Clock = std::chrono::steady_clock;

// One solver for a whole benchmark; each timed part starts from ResetSolver like a new game.
struct BenchSolver {
    SolverState state = {};
    BenchSolver() { ResetSolver(&state); }
    BenchSolver(const BenchSolver&) = delete;
    BenchSolver& operator=(const BenchSolver&) = delete;
    ~BenchSolver() { FreeCandidateNode(state.tree); }
    void NewGame(std::uint32_t seed, const Code& secret) {
        ResetSolver(&state);
        state.target = secret;
        SeedRandom(seed);
    }
};

// Times `movesTimed` moves after `movesBefore` untimed ones of the game (seed, secret).
void TimeMoves(benchmark::State& bench, std::uint32_t seed, int movesBefore, int movesTimed,
               const Code& secret = Code{1, 2, 3, 4}) {
    BenchSolver solver;
    for (auto _ : bench) {
        solver.NewGame(seed, secret);
        for (int i = 0; i < movesBefore; ++i) {
            MakeComputerGuess(&solver.state);
        }
        const auto start = Clock::now();
        for (int i = 0; i < movesTimed; ++i) {
            benchmark::DoNotOptimize(MakeComputerGuess(&solver.state));
        }
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void BM_FirstMoveOnFreshTree(benchmark::State& bench) {
    TimeMoves(bench, 1, 0, 1);
}
BENCHMARK(BM_FirstMoveOnFreshTree)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ThirdMoveOf52Passes(benchmark::State& bench) {
    TimeMoves(bench, 1, 2, 1);
}
BENCHMARK(BM_ThirdMoveOf52Passes)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TenMoveGame(benchmark::State& bench) {
    TimeMoves(bench, 5, 0, 10);
}
BENCHMARK(BM_TenMoveGame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The longest move that `vexapeg-selfplay --all --seeds 100` meets: 460 passes.
void BM_LongestSeenMove(benchmark::State& bench) {
    TimeMoves(bench, 51, 1, 1, Code{1, 3, 6, 4});
}
BENCHMARK(BM_LongestSeenMove)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The analyser's --all loop: each iteration is one game, secrets in turn, seed 1, ResetSolver
// included as the analyser does it.
void BM_SelfPlayGame(benchmark::State& bench) {
    Code secrets[360];
    int count = 0;
    for (int code = 1234; code <= 6543; ++code) {
        const Code c = {code / 1000, code / 100 % 10, code / 10 % 10, code % 10};
        bool valid = true;
        for (int i = 0; i < 4; ++i) {
            for (int j = i + 1; j < 4; ++j) {
                valid = valid && c[i] >= 1 && c[i] <= 6 && c[j] >= 1 && c[j] <= 6 && c[i] != c[j];
            }
        }
        if (valid) {
            secrets[count++] = c;
        }
    }
    BenchSolver solver;
    int next = 0;
    std::int64_t moves = 0;
    for (auto _ : bench) {
        solver.NewGame(1, secrets[next]);
        next = (next + 1) % count;
        for (int m = 0; m < 10; ++m) {
            ++moves;
            if (IsFourBlacks(MakeComputerGuess(&solver.state).feedback)) {
                break;
            }
        }
    }
    bench.counters["moves_per_game"] =
        benchmark::Counter(static_cast<double>(moves) / static_cast<double>(bench.iterations()));
    // The mean move, ResetSolver's share included: seconds per move.
    bench.counters["per_move"] = benchmark::Counter(
        static_cast<double>(moves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SelfPlayGame)->Unit(benchmark::kMicrosecond);

// The expert's moves: each iteration one game, secrets in turn, under the renaming that seed 1
// draws; per_move is the time of one move.
void BM_ExpertMove(benchmark::State& bench) {
    SeedRandom(1);
    ExpertState expert = {};
    ResetExpert(&expert);
    const ExpertRenaming renaming = expert.renaming;
    std::int32_t next = 0;
    std::int64_t moves = 0;
    for (auto _ : bench) {
        ResetExpertWith(&expert, renaming);
        expert.target = DistinctCodes()[next];
        next = (next + 1) % kCodeCount;
        for (int m = 0; m < 10; ++m) {
            ++moves;
            const ComputerMove move = MakeExpertGuess(&expert);
            benchmark::DoNotOptimize(move);
            if (IsFourBlacks(move.feedback)) {
                break;
            }
        }
    }
    bench.counters["moves_per_game"] =
        benchmark::Counter(static_cast<double>(moves) / static_cast<double>(bench.iterations()));
    bench.counters["per_move"] = benchmark::Counter(
        static_cast<double>(moves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExpertMove)->Unit(benchmark::kMicrosecond);

void BM_HintBeforeAnyRow(benchmark::State& bench) {
    for (auto _ : bench) {
        benchmark::DoNotOptimize(ComputeHint(nullptr, nullptr, 0));
    }
}
BENCHMARK(BM_HintBeforeAnyRow)->Unit(benchmark::kMicrosecond);

}  // namespace
