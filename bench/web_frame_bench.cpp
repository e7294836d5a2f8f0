// The frame costs that the browser build is measured by, in one plain program built both
// natively and for node (WebAssembly, with and without ASYNCIFY): a full frame of a game in
// progress composed by WM_PAINT, and one mouse move of a drag through the queue to its new
// frame, on the headless layer. Prints the median of several batches in microseconds per
// frame, so the builds can be set side by side (bench/README.md).
//   web_frame_bench [frames per batch]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/backend.h"
#include "platform/test_driver.h"
#include "ui/layout.h"
#include "ui/main_window.h"

#ifdef VEXAPEG_BENCH_ASYNCIFY
#include <emscripten.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

HWND start_program() {
    TestResetPlatform();
    TestSetTickCount(4242);
    HINSTANCE instance = PlatformModuleHandle();
    if (!RegisterWindowClasses(instance))
        return nullptr;
    HWND main = CreateMainWindow(instance);
    ShowWindow(main, SW_SHOWNORMAL);
    UpdateWindow(main);
    TestPumpUntilIdle();
    return main;
}

// The median over batches of the time per frame, in microseconds.
template <typename Frame>
double median_microseconds(int frames, Frame frame) {
    std::vector<double> batches;
    for (int batch = 0; batch < 7; ++batch) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < frames; ++i)
            frame(i);
        const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
        batches.push_back(spent.count() / frames);
    }
    std::sort(batches.begin(), batches.end());
    return batches[batches.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
#ifdef VEXAPEG_BENCH_ASYNCIFY
    // One real suspension, so that the build instruments every function that can reach one
    // through an indirect call, as the game's waits make it do.
    emscripten_sleep(0);
#endif
    HWND main = start_program();
    if (!main) {
        std::fprintf(stderr, "web_frame_bench: the main window could not be made\n");
        return 1;
    }
    // A game in progress: the code set and three rows played.
    const int code[4] = {3, 1, 5, 2};
    for (int hole = 0; hole < 4; ++hole)
        TestDrag(main, 36, 70 + 40 * (code[hole] - 1), 385 + 50 * hole, 20);
    const int rows[3][4] = {{1, 2, 3, 4}, {2, 3, 4, 5}, {3, 4, 5, 6}};
    for (int row = 0; row < 3; ++row) {
        for (int hole = 0; hole < 4; ++hole)
            TestDrag(main, 36, 70 + 40 * (rows[row][hole] - 1), 90 + 50 * hole, 70 + 40 * row);
    }
    const double paint =
        median_microseconds(frames, [main](int) { SendMessageA(main, WM_PAINT, 0, 0); });
    TestPressMouse(main, 36, 110);
    const double move = median_microseconds(
        frames, [main](int i) { TestMoveMouse(main, 100 + i % 200, 150 + i % 200); });
    TestReleaseMouse(main, 36, 110);
    std::printf("full_frame_us=%.1f drag_move_frame_us=%.1f frames_per_batch=%d\n", paint, move,
                frames);
    return 0;
}
