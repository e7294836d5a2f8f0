// Window classes and the life of a window: registration rules, the creation messages and
// CREATESTRUCTA, failed creation, CW_USEDEFAULT, child rectangles, and DestroyWindow's order,
// with handles dead afterwards and what the window held let go.

#include "platform/backend.h"
#include "platform/gdi_bridge.h"
#include "window_test_support.h"

namespace window_test {
namespace {

class LifecycleTest : public WindowTest {};

INT_PTR CALLBACK EndOnCommand(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

TEST_F(LifecycleTest, ClassNamesAreUniqueWithoutRegardToCase) {
    RegisterScripted("Board");
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ScriptedProc;
    const char* const names[] = {"Board", "BOARD", "board"};
    for (const char* name : names) {
        wc.lpszClassName = name;
        EXPECT_EQ(RegisterClassA(&wc), 0) << name;
    }
    // A class of the program's own may take a built-in name; it comes first then.
    wc.lpszClassName = "Button";
    EXPECT_NE(RegisterClassA(&wc), 0);
    HWND top = MakeTopLevel();
    Deliveries().clear();
    HWND own =
        CreateWindowExA(0, "button", "x", WS_CHILD, 0, 0, 5, 5, top, nullptr, nullptr, nullptr);
    TestNullButton face;
    EXPECT_FALSE(TestNullButtonState(own, &face));      // no backend button: it is ours
    EXPECT_FALSE(UnregisterClassA("Button", nullptr));  // a window of it still exists
    DestroyWindow(own);
    EXPECT_TRUE(UnregisterClassA("Button", nullptr));
    EXPECT_FALSE(UnregisterClassA("Button", nullptr));  // the built-in one stays
}

TEST_F(LifecycleTest, AnAtomNamesItsClass) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ScriptedProc;
    wc.lpszClassName = "Atomic";
    const ATOM atom = RegisterClassA(&wc);
    ASSERT_NE(atom, 0);
    HWND hwnd = CreateWindowExA(0, MAKEINTRESOURCEA(atom), "t", WS_POPUP, 0, 0, 1, 1, nullptr,
                                nullptr, nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr);
    EXPECT_EQ(FindWindowA("ATOMIC", "T"), hwnd);
}

TEST_F(LifecycleTest, CreationSendsNcCreateCreateAndSizeWithTheCreationData) {
    RegisterScripted("Main");
    int param = 0;
    std::vector<CREATESTRUCTA> seen;
    auto capture = [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        seen.push_back(*reinterpret_cast<CREATESTRUCTA*>(lParam));
        return TRUE;
    };
    Handlers()[WM_NCCREATE] = capture;
    Handlers()[WM_CREATE] = [&](HWND h, WPARAM w, LPARAM l) -> LRESULT {
        capture(h, w, l);
        return 0;
    };
    HWND hwnd = CreateWindowExA(0, "Main", "Title", WS_CAPTION, 5, 6, 200, 100, nullptr, nullptr,
                                PlatformModuleHandle(), &param);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(Delivered({WM_NCCREATE, WM_CREATE, WM_SIZE}),
              (std::vector<std::pair<HWND, UINT>>{
                  {hwnd, WM_NCCREATE}, {hwnd, WM_CREATE}, {hwnd, WM_SIZE}}));
    ASSERT_EQ(seen.size(), 2u);
    for (const CREATESTRUCTA& cs : seen) {
        EXPECT_EQ(cs.lpCreateParams, &param);
        EXPECT_EQ(cs.hInstance, PlatformModuleHandle());
        EXPECT_EQ(cs.x, 5);
        EXPECT_EQ(cs.y, 6);
        EXPECT_EQ(cs.cx, 200);
        EXPECT_EQ(cs.cy, 100);
        EXPECT_EQ(cs.style, static_cast<LONG>(WS_CAPTION));
        EXPECT_STREQ(cs.lpszName, "Title");
        EXPECT_STREQ(cs.lpszClass, "Main");
    }
    RECT client;
    GetClientRect(hwnd, &client);
    const Delivery& size = Deliveries().back();
    EXPECT_EQ(size.lParam, MAKELPARAM(client.right, client.bottom));
}

TEST_F(LifecycleTest, FailedCreationLeavesNoWindow) {
    RegisterScripted("Main");
    struct Case {
        const char* name;
        UINT failingMessage;
        LRESULT failure;
        std::vector<UINT> expected;
    };
    const Case cases[] = {
        {"WM_NCCREATE false", WM_NCCREATE, FALSE, {WM_NCCREATE, WM_NCDESTROY}},
        {"WM_CREATE -1", WM_CREATE, -1, {WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
    };
    for (const Case& c : cases) {
        Handlers().clear();
        Deliveries().clear();
        HWND made = nullptr;
        Handlers()[c.failingMessage] = [&](HWND h, WPARAM, LPARAM) -> LRESULT {
            made = h;
            return c.failure;
        };
        EXPECT_EQ(CreateWindowExA(0, "Main", "", WS_CAPTION, 0, 0, 50, 50, nullptr, nullptr,
                                  nullptr, nullptr),
                  nullptr)
            << c.name;
        EXPECT_FALSE(IsWindow(made)) << c.name;
        std::vector<UINT> messages;
        for (const Delivery& d : Deliveries()) {
            messages.push_back(d.message);
        }
        EXPECT_EQ(messages, c.expected) << c.name;
        TestNullWindow state;
        EXPECT_FALSE(TestNullWindowState(made, &state)) << c.name;
    }
    EXPECT_TRUE(UnregisterClassA("Main", nullptr));  // no window of it is left
}

TEST_F(LifecycleTest, DefaultPlaceAndSizeOnlyForOverlappedWindows) {
    RegisterScripted("Main");
    HWND parent = MakeTopLevel(0, 0, 300, 300);
    struct Case {
        DWORD style;
        int x, y, width, height;
        RECT expected;  // GetWindowRect of a top-level, the rectangle in the parent of a child
    };
    const Case cases[] = {
        {WS_CAPTION, CW_USEDEFAULT, 99, CW_USEDEFAULT, 99, {32, 32, 672, 512}},
        {WS_CAPTION, 7, 8, CW_USEDEFAULT, 0, {7, 8, 647, 488}},
        {WS_CAPTION, CW_USEDEFAULT, 0, 10, 20, {32, 32, 42, 52}},
        {WS_POPUP, CW_USEDEFAULT, 5, CW_USEDEFAULT, 5, {0, 0, 0, 0}},
        {WS_CHILD, CW_USEDEFAULT, 5, CW_USEDEFAULT, 5, {0, 0, 0, 0}},
        {WS_CHILD, 10, 20, 30, 40, {10, 20, 40, 60}},
        {WS_CHILD, -5, -6, 10, 10, {-5, -6, 5, 4}},
        {WS_CHILD, 1, 1, -3, -4, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const bool child = (c.style & WS_CHILD) != 0;
        HWND hwnd = CreateWindowExA(0, "Main", nullptr, c.style, c.x, c.y, c.width, c.height,
                                    child ? parent : nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        RECT r;
        if (child) {
            GetWindowRect(hwnd, &r);
            MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        } else {
            GetWindowRect(hwnd, &r);
        }
        EXPECT_EQ(r.left, c.expected.left) << c.style << " " << c.x;
        EXPECT_EQ(r.top, c.expected.top) << c.style << " " << c.x;
        EXPECT_EQ(r.right, c.expected.right) << c.style << " " << c.x;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.style << " " << c.x;
        DestroyWindow(hwnd);
    }
}

TEST_F(LifecycleTest, ChildrenNeedALiveParentAndTakeTheirId) {
    HWND top = MakeTopLevel();
    HWND child = MakeChild(top, 1, 2, 3, 4, 17);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetParent(top), nullptr);
    EXPECT_EQ(MakeChild(nullptr, 0, 0, 1, 1), nullptr);
    HWND gone = MakeTopLevel();
    DestroyWindow(gone);
    EXPECT_EQ(MakeChild(gone, 0, 0, 1, 1), nullptr);
    // An owned pop-up reports its owner as its parent; an owned overlapped window does not.
    HWND popup =
        CreateWindowExA(0, "Top", nullptr, WS_POPUP, 0, 0, 5, 5, child, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetParent(popup), top);
    HWND owned =
        CreateWindowExA(0, "Top", nullptr, WS_CAPTION, 0, 0, 5, 5, top, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetParent(owned), nullptr);
}

// Handles stay apart from those of every live window however many windows come and go
// (a handle's serial is cut to 8 bits where handles have 32), a destroyed window's handle
// finds nothing, and FindWindowA still meets the windows in the order they were made.
TEST_F(LifecycleTest, HandlesStayApartThroughManyWindows) {
    HWND first = MakeTopLevel();
    SetWindowLongPtrA(first, GWLP_USERDATA, 7);
    std::vector<HWND> destroyed;
    for (int i = 0; i < 700; ++i) {
        HWND top = MakeTopLevel();
        HWND child = MakeChild(top, 0, 0, 10, 10);
        ASSERT_NE(top, first);
        ASSERT_NE(child, first);
        ASSERT_NE(child, top);
        EXPECT_EQ(GetWindowLongPtrA(first, GWLP_USERDATA), 7);
        EXPECT_EQ(GetParent(child), top);
        EXPECT_EQ(FindWindowA("Top", nullptr), first);
        ASSERT_TRUE(DestroyWindow(top));
        destroyed.push_back(top);
        destroyed.push_back(child);
    }
    for (HWND old : destroyed) {
        EXPECT_FALSE(IsWindow(old));
    }
    EXPECT_TRUE(IsWindow(first));
}

TEST_F(LifecycleTest, DestroyGoesDownWithWmDestroyAndBackUpWithWmNcDestroy) {
    HWND top = MakeTopLevel();
    HWND owned =
        CreateWindowExA(0, "Top", nullptr, WS_POPUP, 0, 0, 5, 5, top, nullptr, nullptr, nullptr);
    HWND a = MakeChild(top, 0, 0, 50, 50);
    HWND a1 = MakeChild(a, 0, 0, 10, 10);
    HWND b = MakeChild(top, 60, 0, 50, 50);
    // While WM_DESTROY runs, the window and all its children still exist.
    bool childrenAliveInDestroy = false;
    Handlers()[WM_DESTROY] = [&](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        if (hwnd == top) {
            childrenAliveInDestroy = IsWindow(a) && IsWindow(a1) && IsWindow(b);
        }
        return 0;
    };
    Deliveries().clear();
    EXPECT_TRUE(DestroyWindow(top));
    EXPECT_TRUE(childrenAliveInDestroy);
    EXPECT_EQ(Delivered({WM_DESTROY, WM_NCDESTROY}), (std::vector<std::pair<HWND, UINT>>{
                                                         {owned, WM_DESTROY},
                                                         {owned, WM_NCDESTROY},
                                                         {top, WM_DESTROY},
                                                         {a, WM_DESTROY},
                                                         {a1, WM_DESTROY},
                                                         {b, WM_DESTROY},
                                                         {a1, WM_NCDESTROY},
                                                         {a, WM_NCDESTROY},
                                                         {b, WM_NCDESTROY},
                                                         {top, WM_NCDESTROY},
                                                     }));
    for (HWND hwnd : {top, owned, a, a1, b}) {
        EXPECT_FALSE(IsWindow(hwnd));
    }
    EXPECT_FALSE(DestroyWindow(top));
}

// Handles keep their meaning as positive 32-bit numbers, as on 64-bit Windows, where a
// handle may be cut to 32 bits: the browser build has no wider pointers, and its page passes
// handles as such numbers. Windows made and destroyed by the hundred get handles that stay
// whole and never meet a live one.
TEST_F(LifecycleTest, HandlesStayWholeIn31BitsAndDistinctOverManyWindows) {
    HWND first = MakeTopLevel();
    HMENU menu = LoadMenuA(PlatformModuleHandle(), MAKEINTRESOURCEA(kMenuId));
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 1000; ++i) {
        HWND hwnd = MakeChild(first, 0, 0, 5, 5);
        ASSERT_NE(hwnd, nullptr) << "window " << i;
        const auto bits = reinterpret_cast<std::uintptr_t>(hwnd);
        ASSERT_LE(bits, std::uintptr_t{0x7FFFFFFF}) << "window " << i;
        ASSERT_NE(hwnd, first) << "window " << i;
        ASSERT_NE(bits, reinterpret_cast<std::uintptr_t>(menu)) << "window " << i;
        ASSERT_TRUE(DestroyWindow(hwnd)) << "window " << i;
    }
    EXPECT_TRUE(IsWindow(first));
    EXPECT_LE(reinterpret_cast<std::uintptr_t>(menu), std::uintptr_t{0x7FFFFFFF});
    DestroyMenu(menu);
}

TEST_F(LifecycleTest, AChildDestroyedFromItsParentsWmDestroyGoesOnce) {
    HWND top = MakeTopLevel();
    HWND child = MakeChild(top, 0, 0, 5, 5);
    Handlers()[WM_DESTROY] = [&](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        if (hwnd == top) {
            EXPECT_TRUE(DestroyWindow(child));
            EXPECT_FALSE(DestroyWindow(top));  // already on its way
        }
        return 0;
    };
    Deliveries().clear();
    DestroyWindow(top);
    EXPECT_EQ(Delivered({WM_DESTROY}).size(), 2u);
    EXPECT_EQ(Delivered({WM_NCDESTROY}).size(), 2u);
}

TEST_F(LifecycleTest, DestroyLetsGoOfCaptureQueueMenuDcsAndBackendWindow) {
    HWND top = MakeTopLevel();
    HWND child = MakeChild(top, 0, 0, 5, 5);
    SetCapture(child);
    HMENU menu = LoadMenuA(PlatformModuleHandle(), MAKEINTRESOURCEA(kMenuId));
    SetMenu(top, menu);
    PostMessageA(child, WM_USER, 0, 0);
    HDC dc = GetDC(child);
    ASSERT_NE(dc, nullptr);
    bool captureGoneInDestroy = false;
    Handlers()[WM_DESTROY] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
        captureGoneInDestroy = GetCapture() == nullptr;
        return 0;
    };
    Deliveries().clear();
    DestroyWindow(top);
    EXPECT_TRUE(captureGoneInDestroy);
    EXPECT_EQ(Delivered({WM_CAPTURECHANGED}).size(), 1u);
    EXPECT_EQ(TestNullCaptureWindow(), nullptr);
    EXPECT_EQ(GetMenuState(menu, IDM_FIRST, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(TestDCPixel(dc, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PlatformLiveGdiObjects().windowDCs, 0);
    EXPECT_FALSE(PlatformHasPendingMessages());
    TestNullWindow state;
    EXPECT_FALSE(TestNullWindowState(top, &state));
}

// Every top-level window, dialogs and pop-ups included, has a surface that the window system
// makes, grows and frees; none of that is the program's, so the totals show only the DCs that
// painting and GetDC handed out, each made and freed once.
TEST_F(LifecycleTest, WindowSurfacesStayOutOfTheProgramsGdiTotals) {
    const GdiObjectTotals before = PlatformGdiTotals();
    HWND top = MakeTopLevel();
    HWND popup = CreateWindowExA(0, "Top", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, top,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(popup, nullptr);
    HWND child = MakeChild(top, 0, 0, 40, 40);
    EXPECT_TRUE(MoveWindow(top, 0, 0, 400, 300, TRUE));
    HDC dc = GetDC(child);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(ReleaseDC(child, dc), 1);
    TestQueueDialogAnswers({TEST_DIALOG_OK});
    EXPECT_EQ(DialogBoxParamA(PlatformModuleHandle(), MAKEINTRESOURCEA(kDialogWithoutDefault), top,
                              EndOnCommand, 0),
              IDOK);
    TestPumpUntilIdle();
    const int paints = static_cast<int>(Delivered({WM_PAINT}).size());
    EXPECT_GT(paints, 0);
    EXPECT_TRUE(DestroyWindow(top));
    EXPECT_FALSE(IsWindow(popup));

    const GdiObjectTotals after = PlatformGdiTotals();
    EXPECT_EQ(after.createdBitmaps, before.createdBitmaps);
    EXPECT_EQ(after.deletedBitmaps, before.deletedBitmaps);
    EXPECT_EQ(after.createdDCs - before.createdDCs, paints + 1) << "one per paint, one GetDC";
    EXPECT_EQ(after.deletedDCs - before.deletedDCs, paints + 1);
    EXPECT_EQ(PlatformLiveGdiObjects().windowDCs, 0);
}

}  // namespace
}  // namespace window_test
