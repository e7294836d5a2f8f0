// The start-up measurement's probe, shared by the Qt backend and the plain Qt program it is
// measured against, so that both report the same moment: with VEXAPEG_STARTUP_PROBE set, the
// first call writes the CLOCK_MONOTONIC time to stderr once the event loop has delivered the
// frame (a zero timer), and later calls do nothing.
#pragma once

#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

inline void report_first_frame() {
    static bool reported = false;
    if (reported || !std::getenv("VEXAPEG_STARTUP_PROBE"))
        return;
    reported = true;
    QTimer::singleShot(0, [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "first-frame %lld\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stderr);
    });
}
