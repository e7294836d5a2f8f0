// The front end's frame costs on the headless layer, beside the floor that composing every frame
// in full sets, measured in the same run: one fill of the 640 x 500 back buffer, a plain copy
// of a row picture for each of the 21 rows and one copy of the buffer to the screen, written
// with memset and memcpy. Then a full frame of a game in progress, one mouse move of a drag
// through the layer to a new frame, a frame with the computer's ten rows filled; and the worst
// computer move inside the running program, from the drop that triggers it to the next frame.
// The x_floor counter is each time over the floor's.
#include <windows.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "core/candidate_tree.h"
#include "core/code.h"
#include "core/game_state.h"
#include "core/guess_selection.h"
#include "platform/backend.h"
#include "platform/test_driver.h"
#include "tests/ui/game_test_data.h"
#include "ui/layout.h"
#include "ui/main_window.h"

namespace {

constexpr std::size_t kBufferBytes = std::size_t{kBackBufferWidth} * kBackBufferHeight * 4;
constexpr std::uint32_t kTicks = 4242;

// The row pictures' places in the back buffer: the player's ten rows, the computer's ten and
// the code-setting row, each copied from a picture of its own width.
struct RowCopy {
    int left, top, width;
};
std::vector<RowCopy> RowCopies() {
    std::vector<RowCopy> rows;
    for (int i = 0; i < kBoardRows; ++i) {
        rows.push_back({kPlayerRowLeft, BoardRowTop(i), kRowWidth});
        rows.push_back({kComputerRowLeft, BoardRowTop(i), kRowWidth});
    }
    rows.push_back({kCodeSettingRowLeft, kCodeSettingRowTop, kCodeSettingRowWidth});
    return rows;
}

// The buffers of the floor: the back buffer, the screen and one row picture.
struct FloorBuffers {
    std::vector<std::uint32_t> picture = std::vector<std::uint32_t>(kBufferBytes / 4);
    std::vector<std::uint32_t> screen = std::vector<std::uint32_t>(kBufferBytes / 4);
    std::vector<std::uint32_t> row =
        std::vector<std::uint32_t>(std::size_t{kRowWidth} * kRowHeight, 0x808080);
    std::vector<RowCopy> rows = RowCopies();
};

// The fill, the row copies when `rows`, and the copy to the screen.
void ComposeFloor(FloorBuffers& b, bool rows) {
    std::memset(b.picture.data(), 0xFF, kBufferBytes);
    if (rows) {
        for (const RowCopy& r : b.rows) {
            for (int j = 0; j < kRowHeight; ++j) {
                std::memcpy(&b.picture[std::size_t{kBackBufferWidth} * (r.top + j) + r.left],
                            &b.row[std::size_t{kRowWidth} * j], sizeof(std::uint32_t) * r.width);
            }
        }
    }
    std::memcpy(b.screen.data(), b.picture.data(), kBufferBytes);
    benchmark::DoNotOptimize(b.screen.data());
    benchmark::ClobberMemory();
}

// The floor's time per iteration in seconds, measured once: the median of a few batches.
double FloorSeconds() {
    static double seconds = [] {
        FloorBuffers buffers;
        std::vector<double> batches;
        for (int batch = 0; batch < 9; ++batch) {
            auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < 200; ++i) {
                ComposeFloor(buffers, true);
            }
            std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            batches.push_back(took.count() / 200);
        }
        std::sort(batches.begin(), batches.end());
        return batches[batches.size() / 2];
    }();
    return seconds;
}

// Times the benchmark's loop on the wall clock; when it ends, sets x_floor to the time per
// iteration divided by the floor's.
class FloorRatio {
public:
    explicit FloorRatio(benchmark::State& state)
        : state_(state), start_(std::chrono::steady_clock::now()) {}
    ~FloorRatio() {
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start_;
        double perIteration = took.count() / static_cast<double>(state_.iterations());
        state_.counters["x_floor"] = perIteration / FloorSeconds();
    }

private:
    benchmark::State& state_;
    std::chrono::steady_clock::time_point start_;
};

HWND StartProgram(std::uint32_t ticks) {
    TestResetPlatform();
    TestSetTickCount(ticks);
    HINSTANCE instance = PlatformModuleHandle();
    RegisterWindowClasses(instance);
    HWND main = CreateMainWindow(instance);
    ShowWindow(main, SW_SHOWNORMAL);
    TestPumpUntilIdle();
    return main;
}

void FillRow(RowState* row, const Code& holes, const Feedback& feedback) {
    row->holes = holes;
    row->feedback = feedback;
}

// A game in the middle of its play as far as the frame is concerned: every row of both boards
// holding four pegs and feedback, the player's code shown.
void FillBoards(bool playerRows) {
    GameState* game = MainGame();
    static const Code kCodes[] = {{1, 2, 3, 4}, {2, 3, 4, 5}, {3, 4, 5, 6}, {4, 5, 6, 1},
                                  {5, 6, 1, 2}, {6, 1, 2, 3}, {1, 3, 5, 2}, {2, 4, 6, 1},
                                  {3, 5, 1, 4}, {4, 6, 2, 5}};
    static const Feedback kFeedback[] = {
        {2, 1, 1, 0}, {1, 1, 0, 0}, {2, 2, 1, 1}, {1, 1, 1, 1}, {2, 2, 0, 0}};
    for (int i = 0; i < kBoardRows; ++i) {
        if (playerRows) {
            FillRow(game->playerRows[i], kCodes[i], kFeedback[i % 5]);
        }
        FillRow(game->computerRows[i], kCodes[9 - i], kFeedback[(i + 2) % 5]);
    }
    game->codeSettingRow->holes = {6, 5, 3, 1};
}

// The floor itself, and beneath it the fill and the last copy alone.
void TimeFloor(benchmark::State& state, bool rows) {
    FloorBuffers buffers;
    FloorRatio ratio(state);
    for (auto _ : state) {
        ComposeFloor(buffers, rows);
    }
}
void BM_FrameFloor(benchmark::State& state) {
    TimeFloor(state, true);
}
BENCHMARK(BM_FrameFloor);

void BM_FillCopyOnly(benchmark::State& state) {
    TimeFloor(state, false);
}
BENCHMARK(BM_FillCopyOnly);

void BM_FullFrameGameInProgress(benchmark::State& state) {
    HWND main = StartProgram(kTicks);
    FillBoards(true);
    GameState* game = MainGame();
    game->dragColor = 3;
    game->paletteAvailable[2] = true;
    game->dragX = 200;
    game->dragY = 300;
    game->dragOffsetX = 16;
    game->dragOffsetY = 16;
    {
        FloorRatio ratio(state);
        for (auto _ : state) {
            SendMessageA(main, WM_PAINT, 0, 0);
        }
    }
    game->dragColor = 0;
    TestResetPlatform();
}
BENCHMARK(BM_FullFrameGameInProgress);

void BM_FrameComputerRowsFilled(benchmark::State& state) {
    HWND main = StartProgram(kTicks);
    FillBoards(false);
    {
        FloorRatio ratio(state);
        for (auto _ : state) {
            SendMessageA(main, WM_PAINT, 0, 0);
        }
    }
    TestResetPlatform();
}
BENCHMARK(BM_FrameComputerRowsFilled);

// One WM_MOUSEMOVE as the backend delivers it, through the queue, the invalidation and the
// paint that composes and shows the new frame.
void BM_DragMouseMoveToNewFrame(benchmark::State& state) {
    HWND main = StartProgram(kTicks);
    FillBoards(true);
    TestPressMouse(main, PalettePegCentre(2).x, PalettePegCentre(2).y);
    int step = 0;
    {
        FloorRatio ratio(state);
        for (auto _ : state) {
            step = (step + 1) % 200;
            TestMoveMouse(main, 100 + step, 150 + step);
        }
    }
    TestReleaseMouse(main, 340, 200);
    TestResetPlatform();
}
BENCHMARK(BM_DragMouseMoveToNewFrame);

struct WorstMove {
    std::uint32_t ticks;
    int row;
    std::int32_t passes;
    Code guess;
};

// Plays games with the core alone, the draws in the program's order (the computer's code at
// creation, the player's by the Random button, one move after each row), and keeps the move
// that takes the most passes without ending the game. Moves that end it (a win, or the tenth
// row) are left out: their frame is followed by the "Game Over" box and a new game.
WorstMove FindWorstMove(std::uint32_t games) {
    WorstMove worst{0, -1, 0, {}};
    for (std::uint32_t ticks = 1; ticks <= games; ++ticks) {
        CoreGame game = StartRandomCodeGame(ticks);
        for (int row = 0; row < kBoardRows; ++row) {
            ComputerMove move = MakeComputerGuess(&game.solver);
            if (IsFourBlacks(move.feedback)) {
                break;
            }
            if (move.passes > worst.passes && row < kBoardRows - 1) {
                worst = {ticks, row, move.passes, move.guess};
            }
        }
        FreeCandidateNode(game.solver.tree);
    }
    return worst;
}

void DragPeg(HWND main, int color, POINT to) {
    const POINT from = PalettePegCentre(color);
    TestDrag(main, from.x, from.y, to.x, to.y);
}

POINT Hole(int row, int hole) {
    return HolePegCentre(kPlayerRowLeft, BoardRowTop(row), hole);
}

// The timed part is the release of the row's fourth peg: the drop, the scoring, the turn
// chain with the computer's move, and the paint of the frame that follows.
void BM_WorstComputerMoveDropToFrame(benchmark::State& state) {
    static const WorstMove worst = FindWorstMove(2000);
    if (worst.row < 0) {
        state.SkipWithError("no move found");
        return;
    }
    for (auto _ : state) {
        HWND main = StartProgram(worst.ticks);
        TestClickButton(MainWindow()->randomButton);
        const Code secret = MainGame()->computerCode;
        for (int row = 0; row <= worst.row; ++row) {
            Code guess = NonWinningGuess(secret, row);
            for (int q = 0; q < 3; ++q) {
                DragPeg(main, guess[q], Hole(row, q));
            }
            POINT from = PalettePegCentre(guess[3]);
            POINT to = Hole(row, 3);
            TestPressMouse(main, from.x, from.y);
            TestMoveMouse(main, to.x, to.y);
            auto start = std::chrono::steady_clock::now();
            TestReleaseMouse(main, to.x, to.y);
            std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            if (row == worst.row) {
                state.SetIterationTime(took.count());
            }
        }
        if (MainGame()->computerRows[worst.row]->holes != worst.guess) {
            state.SkipWithError("the program's move differs from the core's");
            break;
        }
    }
    state.counters["passes"] = worst.passes;
    state.counters["ticks"] = worst.ticks;
    state.counters["row"] = worst.row;
    TestResetPlatform();
}
BENCHMARK(BM_WorstComputerMoveDropToFrame)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
