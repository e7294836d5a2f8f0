// The message queue and message delivery: SendMessageA (the procedure at once, nested),
// PostMessageA and PostQuitMessage, GetMessageA (posted messages and input in order, then
// WM_QUIT, then WM_PAINT for a window with an invalid area, blocking in the backend when
// nothing is pending), DispatchMessageA, and the modal loop that every backend's dialogs and
// message boxes run, with the backend's own waiting half.

#include <cstdio>

#include "platform/window_internal.h"

namespace window_system {

namespace {

// A queue that never runs dry (a window whose paint never validates it) would hold a modal
// loop or a test forever; after this many messages in one go the dispatch gives up.
constexpr int kMaxDispatchesAtOnce = 100000;

bool matches(const MSG& msg, HWND filter, UINT filterMin, UINT filterMax) {
    if (filter != nullptr && !is_descendant(msg.hwnd, filter)) {
        return false;
    }
    if (filterMin == 0 && filterMax == 0) {
        return true;
    }
    return msg.message >= filterMin && msg.message <= filterMax;
}

MSG make_message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return MSG{hwnd, message, wParam, lParam, GetTickCount(), state().cursor};
}

}  // namespace

void post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool fromInput, LPARAM extraInfo) {
    auto& queue = state().queue;
    // As in Win32, a mouse move replaces a mouse move for the same window that is still
    // waiting at the end of the queue with the same buttons down.
    if (fromInput && message == WM_MOUSEMOVE && !queue.empty()) {
        QueuedMessage& last = queue.back();
        if (last.fromInput && last.msg.message == WM_MOUSEMOVE && last.msg.hwnd == hwnd &&
            last.msg.wParam == wParam) {
            last.msg = make_message(hwnd, message, wParam, lParam);
            last.extraInfo = extraInfo;
            return;
        }
    }
    queue.push_back(
        QueuedMessage{make_message(hwnd, message, wParam, lParam), fromInput, extraInfo});
}

void purge_queue(HWND hwnd) {
    auto& queue = state().queue;
    for (auto it = queue.begin(); it != queue.end();) {
        it = it->msg.hwnd == hwnd ? queue.erase(it) : it + 1;
    }
}

bool take_message(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool keepQuit) {
    State& s = state();
    for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
        if (it->msg.message == WM_QUIT && keepQuit) {
            s.quitPending = true;  // a posted quit is kept for the main loop, like the flag
            s.quitCode = static_cast<int>(it->msg.wParam);
            s.queue.erase(it);
            return take_message(msg, filter, filterMin, filterMax, keepQuit);
        }
        if (it->msg.message == WM_QUIT || matches(it->msg, filter, filterMin, filterMax)) {
            *msg = it->msg;
            s.messageExtraInfo = it->extraInfo;
            s.queue.erase(it);
            return true;
        }
    }
    // A quit or a paint that the queue makes up carries no extra information.
    s.messageExtraInfo = 0;
    if (s.quitPending && !keepQuit) {
        s.quitPending = false;
        *msg = make_message(nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0);
        return true;
    }
    if ((filterMin == 0 && filterMax == 0) || (WM_PAINT >= filterMin && WM_PAINT <= filterMax)) {
        if (HWND hwnd = next_window_to_paint(filter)) {
            *msg = make_message(hwnd, WM_PAINT, 0, 0);
            return true;
        }
    }
    return false;
}

int dispatch_pending(bool keepQuit, bool* quitMet, int* quitCode) {
    MSG msg;
    int count = 0;
    while (take_message(&msg, nullptr, 0, 0, keepQuit)) {
        if (msg.message == WM_QUIT) {
            *quitMet = true;
            *quitCode = static_cast<int>(msg.wParam);
        } else {
            DispatchMessageA(&msg);
        }
        if (++count >= kMaxDispatchesAtOnce) {
            std::fprintf(stderr, "vexapeg: the message queue does not run dry; giving up\n");
            break;
        }
    }
    return count;
}

}  // namespace window_system

using namespace window_system;

LRESULT WINAPI SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return call_procedure(hwnd, message, wParam, lParam);
}

// A null window posts a message for the thread, which GetMessageA returns with a null hwnd.
BOOL WINAPI PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd != nullptr && find_window(hwnd) == nullptr) {
        return FALSE;
    }
    post(hwnd, message, wParam, lParam, false);
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) {
    State& s = state();
    s.quitPending = true;
    s.quitCode = exitCode;
}

// Returns 0 for WM_QUIT (whatever the filter), -1 for a bad window or message pointer.
BOOL WINAPI GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (msg == nullptr || (hwnd != nullptr && find_window(hwnd) == nullptr)) {
        return -1;
    }
    collect_garbage();
    for (;;) {
        if (take_message(msg, hwnd, filterMin, filterMax, false)) {
            return msg->message == WM_QUIT ? 0 : TRUE;
        }
        const auto wait = backend().waitForInput;
        if (wait == nullptr) {
            *msg = MSG{nullptr, WM_QUIT, 0, 0, GetTickCount(), state().cursor};
            return 0;  // nothing could ever arrive
        }
        wait();
        if (hwnd != nullptr && find_window(hwnd) == nullptr) {
            return -1;
        }
    }
}

LPARAM WINAPI GetMessageExtraInfo(void) {
    return state().messageExtraInfo;
}

// The backend reports typed characters as WM_CHAR itself (its toolkit knows the keyboard
// layout), so nothing is posted here; key messages answer nonzero, as Win32 answers them.
BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (msg == nullptr) {
        return FALSE;
    }
    switch (msg->message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            return TRUE;
        default:
            return FALSE;
    }
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr) {
        return 0;
    }
    return call_procedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

bool PlatformHasPendingMessages() {
    const State& s = state();
    return !s.queue.empty() || s.quitPending || next_window_to_paint(nullptr) != nullptr;
}

void PlatformDispatchPendingMessages() {
    bool quitMet = false;
    int quitCode = 0;
    dispatch_pending(true, &quitMet, &quitCode);
}

void PlatformRunModalLoop(bool (*done)(void* context), void* context,
                          void (*wait)(void* waitContext), void* waitContext) {
    while (!done(context)) {
        if (PlatformHasPendingMessages()) {
            PlatformDispatchPendingMessages();
            if (done(context))
                break;
        }
        wait(waitContext);
    }
}
