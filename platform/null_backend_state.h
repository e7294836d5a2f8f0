// What the null backend keeps: its view of each top-level window, menu bar and button, and
// the script of modal answers with the log of modal UI. Shared by the backend itself
// (null_backend.cpp) and the test driver's calls that script and read it
// (null_backend_test_hooks.cpp); not seen by ui/ or by other backends.
#pragma once

#include <windows.h>

#include <deque>
#include <map>
#include <vector>

#include "platform/null_backend_records.h"

namespace window_system {

struct NullState {
    std::map<HWND, TestNullWindow> windows;
    std::map<HWND, std::map<UINT, UINT>> menuItems;  // per window: id -> flags
    std::map<HWND, TestNullButton> buttons;
    HWND capture = nullptr;
    std::deque<TestDialogAnswer> dialogAnswers;
    std::deque<int> boxAnswers;
    std::vector<TestModalRecord> log;
    void (*modalHook)(void*, const TestModalRecord&) = nullptr;
    void* modalContext = nullptr;
    void (*idleHook)(void*) = nullptr;
    void* idleContext = nullptr;
    int idleQuits = 0;
};

// The one state, made on first use.
NullState& null_state();

}  // namespace window_system
