// Message delivery: nested sends, the queue's order (posted, then quit, then paints), quit
// codes, filters, coalesced mouse moves, the modal loop and its dispatch, a blocking GetMessageA
// under the null backend, and pointer-sized user data.

#include <climits>
#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "window_test_support.h"

namespace window_test {
namespace {

constexpr UINT UM_A = WM_USER + 1;
constexpr UINT UM_B = WM_USER + 2;
constexpr UINT UM_C = WM_USER + 3;

class MessagesTest : public WindowTest {};

TEST_F(MessagesTest, NestedSendsRunInOrderAndReturnTheirResults) {
    HWND a = MakeTopLevel();
    HWND b = MakeChild(a, 0, 0, 10, 10);
    std::vector<std::string> trace;
    Handlers()[UM_A] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
        trace.push_back("A in");
        const LRESULT fromB = SendMessageA(b, UM_B, 0, 0);
        trace.push_back("A out " + std::to_string(fromB));
        return 1;
    };
    Handlers()[UM_B] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
        trace.push_back("B in");
        const LRESULT fromC = SendMessageA(a, UM_C, 0, 0);
        trace.push_back("B out " + std::to_string(fromC));
        return 2;
    };
    Handlers()[UM_C] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
        trace.push_back("C");
        return 3;
    };
    EXPECT_EQ(SendMessageA(a, UM_A, 0, 0), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"A in", "B in", "C", "B out 3", "A out 2"}));
}

TEST_F(MessagesTest, PostedMessagesComeFirstThenQuitThenPaints) {
    HWND a = MakeTopLevel();
    HWND child = MakeChild(a, 10, 10, 20, 20);
    TestPumpUntilIdle();  // the paints that showing the window owes
    InvalidateRect(a, nullptr, FALSE);
    PostMessageA(a, UM_A, 1, 0);
    PostQuitMessage(7);
    PostMessageA(a, UM_B, 2, 0);

    struct Expected {
        HWND hwnd;
        UINT message;
        BOOL result;
    };
    const Expected expected[] = {
        {a, UM_A, TRUE},     {a, UM_B, TRUE},         {nullptr, WM_QUIT, 0},
        {a, WM_PAINT, TRUE}, {child, WM_PAINT, TRUE},
    };
    for (const Expected& e : expected) {
        MSG msg = {};
        EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), e.result);
        EXPECT_EQ(msg.hwnd, e.hwnd);
        EXPECT_EQ(msg.message, e.message);
        if (e.message == WM_QUIT) {
            EXPECT_EQ(msg.wParam, 7u);
        }
        DispatchMessageA(&msg);  // the default paint validates
    }
    EXPECT_FALSE(PlatformHasPendingMessages());
}

TEST_F(MessagesTest, FiltersSelectMessagesButNeverHoldBackTheQuit) {
    HWND a = MakeTopLevel();
    HWND b = MakeTopLevel();
    TestPumpUntilIdle();
    PostMessageA(a, UM_A, 0, 0);
    PostMessageA(b, UM_B, 0, 0);
    PostMessageA(a, UM_C, 0, 0);
    MSG msg = {};
    ASSERT_EQ(GetMessageA(&msg, b, 0, 0), TRUE);
    EXPECT_EQ(msg.message, UM_B);
    ASSERT_EQ(GetMessageA(&msg, nullptr, UM_C, UM_C), TRUE);
    EXPECT_EQ(msg.message, UM_C);
    PostQuitMessage(4);
    EXPECT_EQ(GetMessageA(&msg, b, UM_C, UM_C), 0);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, UM_A);
}

TEST_F(MessagesTest, ThreadMessagesHaveNoWindowAndDeadWindowsLoseTheirs) {
    HWND a = MakeTopLevel();
    HWND b = MakeTopLevel();
    TestPumpUntilIdle();
    EXPECT_TRUE(PostMessageA(nullptr, UM_A, 5, 6));
    EXPECT_TRUE(PostMessageA(b, UM_B, 0, 0));
    DestroyWindow(b);
    EXPECT_FALSE(PostMessageA(b, UM_B, 0, 0));
    MSG msg = {};
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(msg.message, UM_A);
    EXPECT_EQ(DispatchMessageA(&msg), 0);
    EXPECT_FALSE(PlatformHasPendingMessages());
    EXPECT_TRUE(IsWindow(a));
}

TEST_F(MessagesTest, SendingToAGoneWindowReturnsZero) {
    HWND a = MakeTopLevel();
    Handlers()[UM_A] = [](HWND, WPARAM, LPARAM) -> LRESULT { return 42; };
    EXPECT_EQ(SendMessageA(a, UM_A, 0, 0), 42);
    DestroyWindow(a);
    EXPECT_EQ(SendMessageA(a, UM_A, 0, 0), 0);
    EXPECT_EQ(SendMessageA(nullptr, UM_A, 0, 0), 0);
}

TEST_F(MessagesTest, MouseMovesCoalesceOnlyWhenNothingComesBetween) {
    HWND a = MakeTopLevel();
    TestPumpUntilIdle();
    Deliveries().clear();
    PlatformMouseInput(a, WM_MOUSEMOVE, 1, 1);
    PlatformMouseInput(a, WM_MOUSEMOVE, 2, 2);
    PlatformMouseInput(a, WM_MOUSEMOVE, 3, 3);    // these three become one
    PlatformMouseInput(a, WM_LBUTTONDOWN, 3, 3);  // a press breaks the run
    PlatformMouseInput(a, WM_MOUSEMOVE, 4, 4);
    PostMessageA(a, UM_A, 0, 0);  // so does a posted message
    PlatformMouseInput(a, WM_MOUSEMOVE, 5, 5);
    PlatformMouseInput(a, WM_MOUSEMOVE, 6, 6);
    TestPumpUntilIdle();

    std::vector<std::pair<UINT, LPARAM>> seen;
    for (const Delivery& d : Deliveries()) {
        if (d.message == WM_MOUSEMOVE || d.message == WM_LBUTTONDOWN || d.message == UM_A) {
            seen.emplace_back(d.message, d.lParam);
        }
    }
    const std::vector<std::pair<UINT, LPARAM>> expected = {
        {WM_MOUSEMOVE, MAKELPARAM(3, 3)}, {WM_LBUTTONDOWN, MAKELPARAM(3, 3)},
        {WM_MOUSEMOVE, MAKELPARAM(4, 4)}, {UM_A, 0},
        {WM_MOUSEMOVE, MAKELPARAM(6, 6)},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(MessagesTest, ModalDispatchKeepsTheQuitForTheMainLoop) {
    HWND a = MakeTopLevel();
    TestPumpUntilIdle();
    PostMessageA(a, UM_A, 0, 0);
    PostMessageA(nullptr, WM_QUIT, 9, 0);  // a posted quit, as well as the flag
    PostMessageA(a, UM_B, 0, 0);
    PlatformDispatchPendingMessages();
    EXPECT_EQ(Delivered({UM_A, UM_B}).size(), 2u);
    EXPECT_TRUE(PlatformHasPendingMessages());
    MSG msg = {};
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.wParam, 9u);
}

// The modal loop every backend runs: the queue is dispatched before the backend's half waits,
// the loop ends as soon as a dispatched message ends it, and a quit kept for the main loop
// sends each round to the backend's half instead of spinning on the queue.
TEST_F(MessagesTest, ModalLoopDispatchesThenWaitsUntilDone) {
    struct Loop {
        bool done = false;
        int waits = 0;
        int endAfterWaits = 0;  // the wait that ends the loop; 0: none does
        HWND window = nullptr;
        bool postOnWait = false;  // the backend's half brings a message (input)
    };
    struct Case {
        const char* what;
        bool doneAtStart, postBefore, quitBefore, postOnWait;
        int endAfterWaits;
        int expectedWaits;
        bool expectedDelivered;
    };
    const Case cases[] = {
        {"already done", true, true, false, false, 0, 0, false},
        {"a pending message ends it", false, true, false, false, 0, 0, true},
        {"input brought by the wait ends it", false, false, false, true, 0, 1, true},
        {"a kept quit waits every round", false, false, true, false, 3, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND a = MakeTopLevel();
        TestPumpUntilIdle();
        Loop loop;
        loop.done = c.doneAtStart;
        loop.window = a;
        loop.postOnWait = c.postOnWait;
        loop.endAfterWaits = c.endAfterWaits;
        bool delivered = false;
        Handlers()[UM_A] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
            delivered = true;
            loop.done = true;
            return 0;
        };
        if (c.postBefore)
            PostMessageA(a, UM_A, 0, 0);
        if (c.quitBefore)
            PostQuitMessage(4);
        PlatformRunModalLoop([](void* l) { return static_cast<Loop*>(l)->done; }, &loop,
                             [](void* l) {
                                 Loop& self = *static_cast<Loop*>(l);
                                 ++self.waits;
                                 if (self.postOnWait)
                                     PostMessageA(self.window, UM_A, 0, 0);
                                 if (self.waits == self.endAfterWaits)
                                     self.done = true;
                             },
                             &loop);
        EXPECT_EQ(loop.waits, c.expectedWaits);
        EXPECT_EQ(delivered, c.expectedDelivered);
        MSG msg = {};
        if (c.quitBefore) {
            EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);  // still there for the main loop
            EXPECT_EQ(msg.wParam, 4u);
        }
        if (c.doneAtStart) {
            EXPECT_TRUE(PlatformHasPendingMessages());  // left in the queue
        }
        DestroyWindow(a);
        TestPumpUntilIdle();
        Handlers().erase(UM_A);
    }
}

TEST_F(MessagesTest, PumpReportsTheQuitAndItsCode) {
    HWND a = MakeTopLevel();
    EXPECT_TRUE(TestPumpUntilIdle());
    EXPECT_EQ(TestExitCode(), -1);
    Handlers()[WM_DESTROY] = [](HWND, WPARAM, LPARAM) -> LRESULT {
        PostQuitMessage(3);
        return 0;
    };
    PostMessageA(a, WM_CLOSE, 0, 0);
    EXPECT_FALSE(TestPumpUntilIdle());
    EXPECT_FALSE(IsWindow(a));
    EXPECT_TRUE(TestQuitSeen());
    EXPECT_EQ(TestExitCode(), 3);
    EXPECT_FALSE(TestPumpUntilIdle());  // stays reported until the next reset
}

// A message loop as WinMain runs it: waiting for input asks the idle hook, and once nothing
// more comes the loop ends with the idle quit instead of blocking.
TEST_F(MessagesTest, BlockingGetMessageWaitsInTheBackend) {
    HWND a = MakeTopLevel();
    struct Context {
        HWND hwnd;
        int calls;
    } context = {a, 0};
    TestSetIdleHook(
        [](void* p) {
            auto* c = static_cast<Context*>(p);
            if (++c->calls == 1) {
                PlatformMouseInput(c->hwnd, WM_LBUTTONDOWN, 5, 6);
            }
        },
        &context);
    MSG msg = {};
    std::vector<UINT> loop;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        loop.push_back(msg.message);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(static_cast<int>(msg.wParam), static_cast<int>(TEST_IDLE_EXIT_CODE));
    EXPECT_EQ(context.calls, 2);
    EXPECT_EQ(TestIdleQuitCount(), 1);
    EXPECT_EQ(loop, (std::vector<UINT>{WM_PAINT, WM_LBUTTONDOWN}));
}

TEST_F(MessagesTest, TheSpySeesEachMessageBeforeItsProcedure) {
    HWND a = MakeTopLevel();
    TestPumpUntilIdle();
    std::vector<UINT> seenBySpyFirst;
    auto check = [&](HWND, WPARAM, LPARAM) -> LRESULT {
        seenBySpyFirst.push_back(Deliveries().back().message);
        return 0;
    };
    Handlers()[UM_A] = check;
    Handlers()[UM_B] = check;
    SendMessageA(a, UM_A, 0, 0);
    PostMessageA(a, UM_B, 0, 0);
    TestPumpUntilIdle();
    EXPECT_EQ(seenBySpyFirst, (std::vector<UINT>{UM_A, UM_B}));
    TestSetMessageSpy(nullptr, nullptr);
    const std::size_t before = Deliveries().size();
    SendMessageA(a, UM_A, 0, 0);
    EXPECT_EQ(Deliveries().size(), before);
}

TEST_F(MessagesTest, UserDataHoldsAWholePointerAndReturnsTheOldValue) {
    HWND a = MakeTopLevel();
    int record = 0;
    const LONG_PTR values[] = {
        reinterpret_cast<LONG_PTR>(&record),
        static_cast<LONG_PTR>(INTPTR_MAX),
        static_cast<LONG_PTR>(INTPTR_MIN),
        -1,
        0,
    };
    LONG_PTR previous = 0;
    for (LONG_PTR value : values) {
        EXPECT_EQ(SetWindowLongPtrA(a, GWLP_USERDATA, value), previous);
        EXPECT_EQ(GetWindowLongPtrA(a, GWLP_USERDATA), value);
        previous = value;
    }
    EXPECT_EQ(SetWindowLongPtrA(a, 0, 5), 0);  // only the user data is kept
    EXPECT_EQ(GetWindowLongPtrA(a, 0), 0);
}

TEST_F(MessagesTest, DefaultHandlingClosesValidatesAndIgnoresTheRest) {
    HWND a = MakeTopLevel();
    EXPECT_EQ(DefWindowProcA(a, WM_USER + 77, 1, 2), 0);
    EXPECT_EQ(DefWindowProcA(a, WM_NCCREATE, 0, 0), TRUE);
    InvalidateRect(a, nullptr, TRUE);
    DefWindowProcA(a, WM_PAINT, 0, 0);
    EXPECT_FALSE(PlatformHasPendingMessages());
    DefWindowProcA(a, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(a));
}

}  // namespace
}  // namespace window_test
