// Running out of memory while the tree or the row records are allocated ends the program with a
// message instead of leaving a partial structure. The address space is capped in a child process;
// sanitizer builds reserve too much of it for the cap to work, so they skip these.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/candidate_tree.h"
#include "core/game_state.h"

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#include <sys/resource.h>
#include <unistd.h>
#define VEXAPEG_CAN_CAP_MEMORY 1
#endif

namespace {

#ifdef VEXAPEG_CAN_CAP_MEMORY
// Leaves the process a few megabytes of address space beyond what it holds now.
void CapAddressSpace() {
    unsigned long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr || std::fscanf(statm, "%lu", &pages) != 1) {
        std::_Exit(3);
    }
    std::fclose(statm);
    const rlim_t cap = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (16u << 20);
    const rlimit limit = {cap, cap};
    if (setrlimit(RLIMIT_AS, &limit) != 0) {
        std::_Exit(3);
    }
}

void BuildTreesUntilMemoryRunsOut() {
    CapAddressSpace();
    for (;;) {
        BuildCandidateTree(0, kLeafDepth, 0);
    }
}

void AllocateRecordsUntilMemoryRunsOut() {
    CapAddressSpace();
    for (;;) {
        GameState game = {};
        AllocateRowStates(&game);
    }
}
#endif

TEST(AllocationFailureDeathTest, EndsTheProgramWithAMessage) {
#ifdef VEXAPEG_CAN_CAP_MEMORY
    EXPECT_EXIT(BuildTreesUntilMemoryRunsOut(), ::testing::ExitedWithCode(EXIT_FAILURE),
                "out of memory: cannot allocate a candidate tree node");
    EXPECT_EXIT(AllocateRecordsUntilMemoryRunsOut(), ::testing::ExitedWithCode(EXIT_FAILURE),
                "out of memory: cannot allocate a row record");
#else
    GTEST_SKIP() << "the address space cannot be capped in this build";
#endif
}

}  // namespace
