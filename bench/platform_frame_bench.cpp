// The cost of one frame as the main window composes it on every mouse move of a drag, drawn
// through the GDI layer, against the floor of touching the 640 x 500 back buffer twice (one
// fill and one copy with memset and memcpy), measured in the same run. The third benchmark
// times both alternately and reports their ratio. The pegs and rows are drawn by the game's own
// routines (ui/drawing.h).

#include <benchmark/benchmark.h>
#include <windows.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/gdi_bridge.h"
#include "ui/drawing.h"

namespace {

constexpr int kBufferWidth = 640;
constexpr int kBufferHeight = 500;
constexpr int kWindowWidth = 633;
constexpr int kWindowHeight = 496;

// Everything a frame draws with, made once as the game makes it.
struct Scene {
    HBITMAP surface;
    HDC window;
    HDC backBuffer;
    HBITMAP backBitmap;
    HDC rowImage;  // the computer row's picture of an empty row
    HBITMAP rowBitmap;
    HDC buttonImage;
    HBITMAP buttonBitmap;
    HPEN whitePen;
    HPEN blackPen;
    const HBITMAP* pegs;  // pegs[c - 1] for colour c
};

// The six pegs, made once and kept for the whole run as the game keeps its own: DrawPeg's DC
// goes on holding the last one it drew.
const HBITMAP* Pegs() {
    static HBITMAP pegs[kColorCount];
    if (pegs[0] == nullptr) {
        for (int c = 1; c <= kColorCount; ++c) {
            std::vector<std::uint32_t> pixels(32 * 32, 0x102030u * static_cast<std::uint32_t>(c));
            pegs[c - 1] = PlatformCreateColorBitmap(32, 32, pixels.data());
        }
    }
    return pegs;
}

// Every row full: four pegs and four feedback pegs, the most a row ever draws.
void DrawFullRow(Scene& scene, HDC dc, int l, int t, int r, bool feedback) {
    static const Code kHoles = {1, 2, 3, 4};
    static const Feedback kFeedback = {2, 2, 1, 1};
    static const Feedback kNoFeedback = {3, 0, 0, 0};
    DrawRowPegs(dc, l, t, r, kHoles, feedback ? kFeedback : kNoFeedback, scene.pegs);
}

Scene MakeScene() {
    Scene scene = {};
    scene.surface = PlatformCreateColorBitmap(kWindowWidth, kWindowHeight, nullptr);
    scene.window = PlatformCreateWindowDC(nullptr, scene.surface, 0, 0,
                                          RECT{0, 0, kWindowWidth, kWindowHeight});
    scene.backBuffer = CreateCompatibleDC(scene.window);
    scene.backBitmap = CreateCompatibleBitmap(scene.window, kBufferWidth, kBufferHeight);
    SelectObject(scene.backBuffer, scene.backBitmap);
    scene.buttonImage = CreateCompatibleDC(scene.window);
    scene.buttonBitmap = CreateCompatibleBitmap(scene.window, 70, 40);
    SelectObject(scene.buttonImage, scene.buttonBitmap);
    BitBlt(scene.buttonImage, 0, 0, 70, 40, nullptr, 0, 0, WHITENESS);
    scene.whitePen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    scene.blackPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    scene.pegs = Pegs();
    scene.rowImage = CreateCompatibleDC(scene.window);
    scene.rowBitmap = CreateCompatibleBitmap(scene.window, 270, 40);
    SelectObject(scene.rowImage, scene.rowBitmap);
    BitBlt(scene.rowImage, 0, 0, 270, 40, nullptr, 0, 0, WHITENESS);
    DrawEmptyRow(scene.rowImage, 0, 0, 270, 40, scene.whitePen, scene.blackPen, true);
    return scene;
}

void FreeScene(Scene& scene) {
    DeleteDC(scene.backBuffer);
    DeleteDC(scene.buttonImage);
    DeleteDC(scene.rowImage);
    PlatformDeleteWindowDC(scene.window);
    for (HGDIOBJ object :
         {static_cast<HGDIOBJ>(scene.backBitmap), static_cast<HGDIOBJ>(scene.buttonBitmap),
          static_cast<HGDIOBJ>(scene.rowBitmap), static_cast<HGDIOBJ>(scene.surface),
          static_cast<HGDIOBJ>(scene.whitePen), static_cast<HGDIOBJ>(scene.blackPen)}) {
        DeleteObject(object);
    }
}

// The heaviest frame of a drag: every row full with feedback, the five palette pegs left
// beside the dragged one, and the dragged peg.
void ComposeFrame(Scene& scene) {
    HDC back = scene.backBuffer;
    BitBlt(back, 0, 0, kBufferWidth, kBufferHeight, nullptr, 0, 0, WHITENESS);
    for (int i = 0; i < 10; ++i) {
        const int top = 50 + 40 * i;
        BitBlt(back, 355, top, 270, 40, scene.rowImage, 0, 0, SRCCOPY);
        DrawFullRow(scene, back, 355, top, 625, true);
    }
    for (int i = 0; i < 10; ++i) {
        const int top = 50 + 40 * i;
        DrawEmptyRow(back, 60, top, 330, top + 40, scene.whitePen, scene.blackPen, true);
        DrawFullRow(scene, back, 60, top, 330, true);
    }
    DrawEmptyRow(back, 355, 0, 565, 40, scene.whitePen, scene.blackPen, false);
    DrawFullRow(scene, back, 355, 0, 565, false);
    BitBlt(back, 555, 0, 70, 40, scene.buttonImage, 0, 0, SRCCOPY);
    for (int c = 1; c <= 6; ++c) {
        if (c != 3) {
            DrawPeg(back, 20, 54 + 40 * (c - 1), scene.pegs[c - 1]);
        }
    }
    DrawPeg(back, 211, 237, scene.pegs[3 - 1]);
    BitBlt(scene.window, 0, 0, kBufferWidth, kBufferHeight, back, 0, 0, SRCCOPY);
}

// One fill and one copy of the 640 x 500 buffer, the least any frame must do.
struct Floor {
    std::vector<std::uint32_t> buffer = std::vector<std::uint32_t>(kBufferWidth * kBufferHeight);
    std::vector<std::uint32_t> screen = std::vector<std::uint32_t>(kBufferWidth * kBufferHeight);

    void Run() {
        std::memset(buffer.data(), 0xFF, buffer.size() * sizeof(std::uint32_t));
        benchmark::ClobberMemory();
        std::memcpy(screen.data(), buffer.data(), buffer.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
};

void BM_Frame(benchmark::State& state) {
    Scene scene = MakeScene();
    for (auto _ : state) {
        ComposeFrame(scene);
        benchmark::ClobberMemory();
    }
    FreeScene(scene);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_Floor(benchmark::State& state) {
    Floor floor;
    for (auto _ : state) {
        floor.Run();
    }
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMicrosecond);

// Frame and floor timed alternately in the same loop, so both see the same machine state.
void BM_FrameOverFloor(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Scene scene = MakeScene();
    Floor floor;
    Clock::duration frameTime{};
    Clock::duration floorTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        ComposeFrame(scene);
        benchmark::ClobberMemory();
        const auto middle = Clock::now();
        floor.Run();
        const auto end = Clock::now();
        frameTime += middle - start;
        floorTime += end - middle;
    }
    const double frameUs =
        std::chrono::duration<double, std::micro>(frameTime).count() / state.iterations();
    const double floorUs =
        std::chrono::duration<double, std::micro>(floorTime).count() / state.iterations();
    state.counters["frame_us"] = frameUs;
    state.counters["floor_us"] = floorUs;
    state.counters["ratio"] = frameUs / floorUs;
    FreeScene(scene);
}
BENCHMARK(BM_FrameOverFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
