// vexapeg-random-play: random play of the real program on the headless layer, one or more
// seeds, with a replay line for any rule broken; and the long soak of whole games with its
// memory figures. Exit status 0 when every rule held, 1 on a violation, 2 on a usage error.
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "tests/reliability/headless_soak.h"
#include "tests/reliability/random_play.h"

namespace {

const char kUsage[] =
    "usage:\n"
    "  vexapeg-random-play [--seed S] [--events N] [--seeds K] [--trace]\n"
    "      plays N random events (default 100000) for each of K seeds from S (default: a\n"
    "      seed drawn now, printed); --seed S --events N replays one run exactly\n"
    "  vexapeg-random-play --soak-games N [--seed S] [--warm-up W] [--max-growth-kib K]\n"
    "      plays N whole games in one program, prints peak and resident memory after W\n"
    "      games (default 1000) and after N; fails if the peak grew by more than K KiB\n";

struct Options {
    std::uint64_t seed = 0;
    bool haveSeed = false;
    std::uint64_t events = 100000;
    std::uint64_t seeds = 1;
    bool trace = false;
    std::uint64_t soakGames = 0;
    std::uint64_t warmUp = 1000;
    long maxGrowthKiB = -1;
};

bool ParseCount(const char* text, std::uint64_t* value) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long parsed = std::strtoull(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || text[0] == '-') {
        return false;
    }
    *value = parsed;
    return true;
}

int Usage(const char* problem) {
    std::fprintf(stderr, "vexapeg-random-play: %s\n%s", problem, kUsage);
    return 2;
}

int Parse(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--trace") {
            options->trace = true;
            continue;
        }
        if (name == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        std::uint64_t value = 0;
        if (i + 1 >= argc || !ParseCount(argv[i + 1], &value)) {
            return Usage(("option " + name + " needs a count").c_str());
        }
        ++i;
        if (name == "--seed") {
            options->seed = value;
            options->haveSeed = true;
        } else if (name == "--events") {
            options->events = value;
        } else if (name == "--seeds" && value > 0) {
            options->seeds = value;
        } else if (name == "--soak-games" && value > 0) {
            options->soakGames = value;
        } else if (name == "--warm-up") {
            options->warmUp = value;
        } else if (name == "--max-growth-kib") {
            options->maxGrowthKiB = static_cast<long>(value);
        } else {
            return Usage(("unknown option or bad value: " + name).c_str());
        }
    }
    if (!options->haveSeed) {
        options->seed = std::random_device{}();
    }
    return 0;
}

int RunSeeds(const Options& options) {
    for (std::uint64_t k = 0; k < options.seeds; ++k) {
        RandomPlayOptions play;
        play.seed = options.seed + k;
        play.events = options.events;
        play.trace = options.trace;
        std::printf("random-play: seed=%" PRIu64 " events=%" PRIu64 "\n", play.seed, play.events);
        std::fflush(stdout);
        const auto start = std::chrono::steady_clock::now();
        const RandomPlayResult result = RunRandomPlay(play);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (!result.passed) {
            std::printf("random-play: VIOLATION seed=%" PRIu64 " event=%" PRIu64 ": %s\n",
                        play.seed, result.failedEvent, result.violation.c_str());
            std::printf("last events:\n%s", result.recentEvents.c_str());
            std::printf("replay: vexapeg-random-play --seed %" PRIu64 " --events %" PRIu64 "\n",
                        play.seed, result.failedEvent);
            return 1;
        }
        std::printf("random-play: passed seed=%" PRIu64 " %s seconds=%.1f\n", play.seed,
                    FormatStats(result.stats).c_str(), elapsed.count());
        std::fflush(stdout);
    }
    return 0;
}

int RunSoak(const Options& options) {
    SoakOptions soak;
    soak.games = options.soakGames;
    soak.warmUpGames = options.warmUp;
    soak.seed = options.seed;
    std::printf("soak: seed=%" PRIu64 " games=%" PRIu64 " warm_up=%" PRIu64 "\n", soak.seed,
                soak.games, soak.warmUpGames);
    std::fflush(stdout);
    const SoakResult result = RunHeadlessSoak(soak);
    std::printf("soak: games=%" PRIu64 " drops=%" PRIu64 " seconds=%.1f\n", result.games,
                result.drops, result.seconds);
    std::printf("soak: after %" PRIu64 " games VmHWM=%ld KiB VmRSS=%ld KiB\n", soak.warmUpGames,
                result.before.peakKiB, result.before.residentKiB);
    std::printf("soak: after %" PRIu64 " games VmHWM=%ld KiB VmRSS=%ld KiB\n", result.games,
                result.after.peakKiB, result.after.residentKiB);
    std::printf(
        "soak: live GDI objects pens=%d memory_dcs=%d window_dcs=%d colour_bitmaps=%d "
        "mono_bitmaps=%d at both points\n",
        result.objectsAfter.pens, result.objectsAfter.memoryDCs, result.objectsAfter.windowDCs,
        result.objectsAfter.colorBitmaps, result.objectsAfter.monoBitmaps);
    if (!result.passed) {
        std::printf("soak: FAILED seed=%" PRIu64 ": %s\n", soak.seed, result.failure.c_str());
        return 1;
    }
    const long growth = result.after.peakKiB - result.before.peakKiB;
    if (options.maxGrowthKiB >= 0 && (result.before.peakKiB < 0 || growth > options.maxGrowthKiB)) {
        std::printf("soak: FAILED peak memory grew by %ld KiB (allowed %ld)\n", growth,
                    options.maxGrowthKiB);
        return 1;
    }
    std::printf("soak: passed, peak memory grew by %ld KiB\n", growth);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    const int status = Parse(argc, argv, &options);
    if (status != 0) {
        return status;
    }
    return options.soakGames > 0 ? RunSoak(options) : RunSeeds(options);
}
