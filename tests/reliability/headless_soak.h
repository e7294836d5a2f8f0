// A long run of whole games in one program instance on the headless layer, with the
// process's peak and resident memory read after a warm-up and again at the end: a leak or a
// growing structure shows as a rise between the two.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi_bridge.h"

struct MemoryFigures {
    long peakKiB;      // VmHWM
    long residentKiB;  // VmRSS
};

// The figures of this process now; -1 each where /proc is not readable.
MemoryFigures ReadMemoryFigures();

struct SoakOptions {
    std::uint64_t games = 100000;
    std::uint64_t warmUpGames = 1000;  // the "before" figures are read after these
    std::uint64_t seed = 1;
};

struct SoakResult {
    bool passed;
    std::string failure;
    std::uint64_t games;
    std::uint64_t drops;
    MemoryFigures before;
    MemoryFigures after;
    GdiObjectCounts objectsBefore;
    GdiObjectCounts objectsAfter;
    double seconds;
};

// Plays options.games games to their end ("Game Over" box answered, new game), now and then
// without the computer or with the automatic random code, checking the rules of play at the
// end of every game. Leaves the layer reset.
SoakResult RunHeadlessSoak(const SoakOptions& options);
