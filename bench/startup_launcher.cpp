// Runs a program several times and measures, for each run, the time from just before the
// process starts to its first frame on the screen (reported by the program on stderr as
// "first-frame <CLOCK_MONOTONIC ns>" when VEXAPEG_STARTUP_PROBE is set) and its peak resident
// memory up to then. Prints the median and the minimum of both.
// Usage: startup_launcher <runs> <program> [arguments...]
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

long long monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Run {
    double milliseconds;
    long peakKilobytes;
};

// Reads the child's stderr until the first-frame line or the deadline; -1 if none came.
long long read_first_frame(int fd, long long deadline) {
    std::string pending;
    char buffer[4096];
    while (monotonic_ns() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return -1;
        pending.append(buffer, static_cast<std::size_t>(n));
        const std::size_t at = pending.find("first-frame ");
        if (at != std::string::npos && pending.find('\n', at) != std::string::npos) {
            return std::atoll(pending.c_str() + at + 12);
        }
    }
    return -1;
}

bool run_once(char** command, Run* run) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    const long long start = monotonic_ns();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        setenv("VEXAPEG_STARTUP_PROBE", "1", 1);
        execv(command[0], command);
        _exit(127);
    }
    close(pipeFds[1]);
    const long long frame = read_first_frame(pipeFds[0], start + 30000000000LL);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    close(pipeFds[0]);
    if (frame < 0)
        return false;
    run->milliseconds = static_cast<double>(frame - start) / 1e6;
    run->peakKilobytes = usage.ru_maxrss;
    return true;
}

template <typename T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <runs> <program> [arguments...]\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<double> times;
    std::vector<long> peaks;
    for (int i = 0; i < runs; ++i) {
        Run run{};
        if (!run_once(argv + 2, &run)) {
            std::fprintf(stderr, "%s: no first frame reported\n", argv[2]);
            return 1;
        }
        times.push_back(run.milliseconds);
        peaks.push_back(run.peakKilobytes);
    }
    const std::string path = argv[2];
    const std::string name = path.substr(path.find_last_of('/') + 1);
    std::printf(
        "%-16s %d runs  first frame: median %6.1f ms, min %6.1f ms  "
        "peak RSS: median %6ld KB, min %6ld KB\n",
        name.c_str(), runs, median(times), *std::min_element(times.begin(), times.end()),
        median(peaks), *std::min_element(peaks.begin(), peaks.end()));
    return 0;
}
