// The test driver's calls that script the null backend's modal answers and its idle hook, and
// read what it was told about windows, menu bars, buttons and the capture. For tests and
// benchmarks only: the program links the null backend without them.

#include "platform/null_backend_state.h"
#include "platform/test_driver.h"
#include "platform/window_internal.h"

namespace window_system {

void reset_null_backend() {
    null_state() = NullState();
}

}  // namespace window_system

using window_system::null_state;

void TestSetIdleHook(void (*hook)(void* context), void* context) {
    null_state().idleHook = hook;
    null_state().idleContext = context;
}

int TestIdleQuitCount() {
    return null_state().idleQuits;
}

void TestQueueDialogAnswers(std::initializer_list<TestDialogAnswer> answers) {
    for (TestDialogAnswer answer : answers) {
        null_state().dialogAnswers.push_back(answer);
    }
}

void TestQueueMessageBoxAnswer(int id) {
    null_state().boxAnswers.push_back(id);
}

const std::vector<TestModalRecord>& TestModalLog() {
    return null_state().log;
}

void TestClearModalLog() {
    null_state().log.clear();
}

void TestSetModalHook(void (*hook)(void* context, const TestModalRecord& record), void* context) {
    null_state().modalHook = hook;
    null_state().modalContext = context;
}

bool TestNullWindowState(HWND topLevel, TestNullWindow* state) {
    auto it = null_state().windows.find(topLevel);
    if (it == null_state().windows.end() || state == nullptr) {
        return false;
    }
    *state = it->second;
    return true;
}

UINT TestNullMenuItemState(HWND topLevel, UINT id) {
    auto window = null_state().menuItems.find(topLevel);
    if (window == null_state().menuItems.end()) {
        return 0xFFFFFFFF;
    }
    auto item = window->second.find(id);
    return item == window->second.end() ? 0xFFFFFFFF : item->second;
}

bool TestNullButtonState(HWND button, TestNullButton* state) {
    auto it = null_state().buttons.find(button);
    if (it == null_state().buttons.end() || state == nullptr) {
        return false;
    }
    *state = it->second;
    return true;
}

HWND TestNullCaptureWindow() {
    return null_state().capture;
}
