// Drives one mouse drag through a window on an X server and measures it: presses the left
// button at a point, makes a fixed path of pointer moves with XTest, and after each move waits
// until the X server reports changed pixels in the window (the DAMAGE extension). Prints the
// median and mean time from a move to its changed pixels, and the CPU time the program PID
// (all its threads) spent over the moves, per move.
// Usage: drag_driver <window id> <pid> <press x> <press y> [moves]   (window coordinates)
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <dirent.h>

namespace {

long long monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The CPU time of every thread of a process, in ns: the first field of each thread's
// schedstat, which counts to the nanosecond where /proc/PID/stat counts in clock ticks.
long long process_cpu_ns(int pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    long long total = 0;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
        long long ns = 0;
        if (in >> ns)
            total += ns;
    }
    closedir(dir);
    return total;
}

struct DamageWatch {
    Display* display;
    int eventBase;
    ::Damage damage;
};

// Waits until the window's pixels change or `timeoutNs` passes; true when they changed. The
// damage is cleared, so the next change reports again.
bool wait_for_damage(DamageWatch& d, long long timeoutNs) {
    const long long deadline = monotonic_ns() + timeoutNs;
    for (;;) {
        while (XPending(d.display)) {
            XEvent event;
            XNextEvent(d.display, &event);
            if (event.type == d.eventBase + XDamageNotify) {
                XDamageSubtract(d.display, d.damage, None, None);
                XFlush(d.display);
                return true;
            }
        }
        const long long left = deadline - monotonic_ns();
        if (left <= 0)
            return false;
        pollfd p{ConnectionNumber(d.display), POLLIN, 0};
        poll(&p, 1, static_cast<int>(left / 1000000 + 1));
    }
}

// Lets the frame of the last move finish (a frame may reach the server in several pieces),
// then forgets whatever damage it left.
void settle(DamageWatch& d, long long quietNs) {
    while (wait_for_damage(d, quietNs)) {
    }
}

void move_to(Display* display, Window window, int x, int y) {
    XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
    XFlush(display);
}

// The drag's path: back and forth along a line across the window, 4 pixels a move.
std::vector<XPoint> drag_path(int x0, int y0, int moves) {
    std::vector<XPoint> path;
    int x = x0, step = 4;
    for (int i = 0; i < moves; ++i) {
        if (x + step > 600 || x + step < 20)
            step = -step;
        x += step;
        const int y = y0 + 150 + ((i / 10) % 2 == 0 ? i % 10 : 10 - i % 10);
        path.push_back(XPoint{static_cast<short>(x), static_cast<short>(y)});
    }
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <window id> <pid> <press x> <press y> [moves]\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int pid = std::atoi(argv[2]);
    const int pressX = std::atoi(argv[3]), pressY = std::atoi(argv[4]);
    const int moves = argc > 5 ? std::max(1, std::atoi(argv[5])) : 300;
    const int warmUp = 20;

    Display* display = XOpenDisplay(nullptr);
    int errorBase = 0, xtestEvent = 0, xtestError = 0, major = 0, minor = 0;
    DamageWatch d{display, 0, 0};
    if (!display || !XDamageQueryExtension(display, &d.eventBase, &errorBase) ||
        !XTestQueryExtension(display, &xtestEvent, &xtestError, &major, &minor)) {
        std::fprintf(stderr, "no X display with the DAMAGE and XTEST extensions\n");
        return 1;
    }
    d.damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);

    move_to(display, window, pressX, pressY);
    settle(d, 200000000LL);
    XTestFakeButtonEvent(display, 1, True, 0);
    XFlush(display);
    settle(d, 200000000LL);

    const std::vector<XPoint> path = drag_path(pressX, pressY, warmUp + moves);
    std::vector<double> latencies;
    int unchanged = 0;
    long long cpuStart = 0;
    for (int i = 0; i < warmUp + moves; ++i) {
        if (i == warmUp)
            cpuStart = process_cpu_ns(pid);
        const long long sent = monotonic_ns();
        move_to(display, window, path[i].x, path[i].y);
        const bool changed = wait_for_damage(d, 200000000LL);
        const long long seen = monotonic_ns();
        settle(d, 2000000LL);
        if (i < warmUp)
            continue;
        if (changed)
            latencies.push_back(static_cast<double>(seen - sent) / 1e6);
        else
            ++unchanged;
    }
    const long long cpuEnd = process_cpu_ns(pid);
    XTestFakeButtonEvent(display, 1, False, 0);
    XSync(display, False);
    XDamageDestroy(display, d.damage);
    XCloseDisplay(display);

    if (latencies.empty() || cpuStart < 0 || cpuEnd < 0) {
        std::fprintf(stderr, "no move changed the window's pixels\n");
        return 1;
    }
    std::vector<double> sorted = latencies;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double v : latencies)
        sum += v;
    std::printf(
        "moves %d unchanged %d cpu_per_move_ms %.4f latency_median_ms %.4f "
        "latency_mean_ms %.4f\n",
        moves, unchanged, static_cast<double>(cpuEnd - cpuStart) / 1e6 / moves,
        sorted[sorted.size() / 2], sum / static_cast<double>(latencies.size()));
    return 0;
}
