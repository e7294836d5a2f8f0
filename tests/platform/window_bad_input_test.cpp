// Bad input never crashes: every call with a null, destroyed or wrong-kind handle, or a null
// pointer, fails with the value Win32 documents, and the entry points for backends ignore
// what they cannot use. Unknown messages go to the default handling.

#include <cstdint>
#include <functional>

#include "platform/backend.h"
#include "window_test_support.h"

namespace window_test {
namespace {

struct Call {
    const char* name;
    std::function<long long(HWND)> run;
    long long expected;
};

INT_PTR CALLBACK NoDialog(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

class BadInputTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        good = MakeTopLevel();
        SetCapture(good);
    }

    // Everything still works afterwards.
    void ExpectGoodStillWorks() {
        EXPECT_TRUE(IsWindow(good));
        EXPECT_EQ(GetCapture(), good);
        RECT r;
        EXPECT_TRUE(GetClientRect(good, &r));
        EXPECT_TRUE(TestPumpUntilIdle());
    }

    HWND good = nullptr;
};

// Calls that take a window, for handles that name no window (null has its own meanings for
// some of them and is covered below).
const Call kWindowCalls[] = {
    {"IsWindow", [](HWND h) { return IsWindow(h); }, FALSE},
    {"DestroyWindow", [](HWND h) { return DestroyWindow(h); }, FALSE},
    {"ShowWindow", [](HWND h) { return ShowWindow(h, SW_SHOW); }, FALSE},
    {"UpdateWindow", [](HWND h) { return UpdateWindow(h); }, FALSE},
    {"EnableWindow", [](HWND h) { return EnableWindow(h, FALSE); }, FALSE},
    {"IsWindowEnabled", [](HWND h) { return IsWindowEnabled(h); }, FALSE},
    {"SetWindowLongPtrA", [](HWND h) { return SetWindowLongPtrA(h, GWLP_USERDATA, 9); }, 0},
    {"GetWindowLongPtrA", [](HWND h) { return GetWindowLongPtrA(h, GWLP_USERDATA); }, 0},
    {"GetParent", [](HWND h) { return GetParent(h) != nullptr; }, 0},
    {"GetClientRect",
     [](HWND h) {
         RECT r;
         return GetClientRect(h, &r);
     },
     FALSE},
    {"GetWindowRect",
     [](HWND h) {
         RECT r;
         return GetWindowRect(h, &r);
     },
     FALSE},
    {"MapWindowPoints from",
     [](HWND h) {
         POINT p = {1, 1};
         return MapWindowPoints(h, nullptr, &p, 1) + (p.x != 1 ? 1000 : 0);
     },
     0},
    {"MapWindowPoints to",
     [](HWND h) {
         POINT p = {1, 1};
         return MapWindowPoints(nullptr, h, &p, 1) + (p.x != 1 ? 1000 : 0);
     },
     0},
    {"MoveWindow", [](HWND h) { return MoveWindow(h, 0, 0, 5, 5, TRUE); }, FALSE},
    {"GetWindowTextA",
     [](HWND h) {
         char text[8] = "x";
         return GetWindowTextA(h, text, 8) + (text[0] != 'x' ? 1000 : 0);
     },
     0},
    {"SendMessageA", [](HWND h) { return SendMessageA(h, WM_CLOSE, 0, 0); }, 0},
    {"PostMessageA", [](HWND h) { return PostMessageA(h, WM_USER, 0, 0); }, FALSE},
    {"GetMessageA",
     [](HWND h) {
         MSG msg;
         return GetMessageA(&msg, h, 0, 0);
     },
     -1},
    {"DispatchMessageA",
     [](HWND h) {
         MSG msg = {h, WM_CLOSE, 0, 0, 0, {0, 0}};
         return DispatchMessageA(&msg);
     },
     0},
    {"InvalidateRect", [](HWND h) { return InvalidateRect(h, nullptr, TRUE); }, FALSE},
    {"ValidateRect", [](HWND h) { return ValidateRect(h, nullptr); }, FALSE},
    {"BeginPaint",
     [](HWND h) {
         PAINTSTRUCT paint;
         return BeginPaint(h, &paint) != nullptr;
     },
     0},
    {"EndPaint",
     [](HWND h) {
         PAINTSTRUCT paint = {};
         return EndPaint(h, &paint);
     },
     TRUE},
    {"GetDC", [](HWND h) { return GetDC(h) != nullptr; }, 0},
    {"ReleaseDC", [](HWND h) { return ReleaseDC(h, nullptr); }, 0},
    {"SetCapture", [](HWND h) { return SetCapture(h) != nullptr; }, 0},
    {"SetMenu", [](HWND h) { return SetMenu(h, nullptr); }, FALSE},
    {"GetMenu", [](HWND h) { return GetMenu(h) != nullptr; }, 0},
    {"DefWindowProcA", [](HWND h) { return DefWindowProcA(h, WM_NCCREATE, 0, 0); }, 0},
    {"EndDialog", [](HWND h) { return EndDialog(h, 1); }, FALSE},
    {"DialogBoxParamA owner",
     [](HWND h) {
         return DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kDialogWithDefault), h, NoDialog, 0);
     },
     -1},
    {"MessageBoxA owner", [](HWND h) { return MessageBoxA(h, "t", "c", MB_OK); }, 0},
    {"CreateWindowExA parent",
     [](HWND h) {
         return CreateWindowExA(0, "Top", nullptr, WS_CHILD, 0, 0, 1, 1, h, nullptr, nullptr,
                                nullptr) != nullptr;
     },
     0},
    {"PlatformDialogEnded", [](HWND h) { return PlatformDialogEnded(h); }, 1},
    {"PlatformWindowSurface", [](HWND h) { return PlatformWindowSurface(h) != nullptr; }, 0},
    {"backend entry points",
     [](HWND h) {
         PlatformMouseInput(h, WM_LBUTTONDOWN, 1, 1);
         PlatformCloseRequested(h);
         PlatformMenuCommand(h, IDM_FIRST);
         PlatformButtonClicked(h);
         PlatformExpose(h);
         PlatformSetClientSize(h, 10, 10);
         PlatformDialogCommand(h, IDOK);
         return PlatformHasPendingMessages();
     },
     0},
};

TEST_F(BadInputTest, HandlesThatNameNoWindowFailEveryCall) {
    HWND dead = MakeTopLevel();
    DestroyWindow(dead);
    HWND child = MakeChild(good, 0, 0, 5, 5);
    HDC dc = GetDC(child);
    HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(kMenuId));
    struct Handle {
        const char* name;
        HWND hwnd;
    };
    const Handle handles[] = {
        {"destroyed", dead},
        {"a DC", reinterpret_cast<HWND>(dc)},
        {"a menu", reinterpret_cast<HWND>(menu)},
        {"a brush", reinterpret_cast<HWND>(GetStockObject(WHITE_BRUSH))},
        {"the module", reinterpret_cast<HWND>(PlatformModuleHandle())},
        {"a small number", reinterpret_cast<HWND>(std::uintptr_t{0x1234})},
        {"all bits", reinterpret_cast<HWND>(~std::uintptr_t{0})},
    };
    TestPumpUntilIdle();
    for (const Handle& handle : handles) {
        for (const Call& call : kWindowCalls) {
            EXPECT_EQ(call.run(handle.hwnd), call.expected) << call.name << " with " << handle.name;
        }
    }
    ReleaseDC(child, dc);
    EXPECT_TRUE(TestModalLog().empty());
    ExpectGoodStillWorks();
}

TEST_F(BadInputTest, NullHandlesAndNullPointers) {
    HWND child = MakeChild(good, 0, 0, 5, 5);
    TestPumpUntilIdle();
    const Call calls[] = {
        {"IsWindow", [](HWND) { return IsWindow(nullptr); }, FALSE},
        {"DestroyWindow", [](HWND) { return DestroyWindow(nullptr); }, FALSE},
        {"SendMessageA", [](HWND) { return SendMessageA(nullptr, WM_CLOSE, 0, 0); }, 0},
        {"GetDC", [](HWND) { return GetDC(nullptr) != nullptr; }, 0},
        {"SetCapture", [](HWND) { return SetCapture(nullptr) != nullptr; }, 0},
        {"DispatchMessageA", [](HWND) { return DispatchMessageA(nullptr); }, 0},
        {"GetMessageA no MSG", [](HWND) { return GetMessageA(nullptr, nullptr, 0, 0); }, -1},
        {"GetClientRect no RECT", [](HWND h) { return GetClientRect(h, nullptr); }, FALSE},
        {"GetWindowRect no RECT", [](HWND h) { return GetWindowRect(h, nullptr); }, FALSE},
        {"BeginPaint no PAINTSTRUCT", [](HWND h) { return BeginPaint(h, nullptr) != nullptr; }, 0},
        {"EndPaint no PAINTSTRUCT", [](HWND h) { return EndPaint(h, nullptr); }, TRUE},
        {"GetWindowTextA no buffer", [](HWND h) { return GetWindowTextA(h, nullptr, 5); }, 0},
        {"GetWindowTextA no room",
         [](HWND h) {
             char text[2] = "x";
             return GetWindowTextA(h, text, 0) + (text[0] != 'x' ? 1000 : 0);
         },
         0},
        {"MapWindowPoints no points",
         [](HWND h) { return MapWindowPoints(h, nullptr, nullptr, 3); }, 0},
        {"ReleaseDC of a DC never got",
         [](HWND h) { return ReleaseDC(h, reinterpret_cast<HDC>(h)); }, 0},
        {"RegisterClassA", [](HWND) { return RegisterClassA(nullptr); }, 0},
        {"RegisterClassA no name",
         [](HWND) {
             WNDCLASSA wc = {};
             wc.lpfnWndProc = ScriptedProc;
             return RegisterClassA(&wc);
         },
         0},
        {"RegisterClassA no procedure",
         [](HWND) {
             WNDCLASSA wc = {};
             wc.lpszClassName = "NoProc";
             return RegisterClassA(&wc);
         },
         0},
        {"UnregisterClassA unknown", [](HWND) { return UnregisterClassA("Nope", nullptr); }, FALSE},
        {"CreateWindowExA no class",
         [](HWND) {
             return CreateWindowExA(0, nullptr, nullptr, 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                    nullptr) != nullptr;
         },
         0},
        {"CreateWindowExA unknown class",
         [](HWND) {
             return CreateWindowExA(0, "Nope", nullptr, 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                    nullptr) != nullptr;
         },
         0},
        {"FindWindowA unknown class", [](HWND) { return FindWindowA("Nope", nullptr) != nullptr; },
         0},
        {"DialogBoxParamA no template",
         [](HWND h) { return DialogBoxParamA(nullptr, nullptr, h, NoDialog, 0); }, -1},
        {"DialogBoxParamA named template",
         [](HWND h) { return DialogBoxParamA(nullptr, "About", h, NoDialog, 0); }, -1},
        {"LoadMenuA no name", [](HWND) { return LoadMenuA(nullptr, nullptr) != nullptr; }, 0},
        {"LoadCursorA unknown",
         [](HWND) { return LoadCursorA(nullptr, MAKEINTRESOURCEA(1)) != nullptr; }, 0},
        {"LoadCursorA arrow", [](HWND) { return LoadCursorA(nullptr, IDC_ARROW) != nullptr; }, 1},
    };
    for (const Call& call : calls) {
        EXPECT_EQ(call.run(child), call.expected) << call.name;
    }
    ExpectGoodStillWorks();
}

TEST_F(BadInputTest, MenuCallsWithHandlesThatNameNoMenu) {
    HMENU dead = LoadMenuA(nullptr, MAKEINTRESOURCEA(kMenuId));
    DestroyMenu(dead);
    const HMENU handles[] = {nullptr, dead, reinterpret_cast<HMENU>(good),
                             reinterpret_cast<HMENU>(GetStockObject(BLACK_PEN))};
    for (HMENU menu : handles) {
        EXPECT_EQ(CheckMenuItem(menu, IDM_FIRST, MF_CHECKED), static_cast<DWORD>(-1));
        EXPECT_EQ(EnableMenuItem(menu, IDM_FIRST, MF_GRAYED), -1);
        EXPECT_EQ(GetMenuState(menu, IDM_FIRST, MF_BYCOMMAND), static_cast<UINT>(-1));
        EXPECT_EQ(DestroyMenu(menu), FALSE);
        EXPECT_EQ(PlatformMenuItemCount(menu), -1);
        PlatformMenuItemInfo info;
        EXPECT_FALSE(PlatformMenuItem(menu, 0, &info));
        if (menu != nullptr) {
            EXPECT_FALSE(SetMenu(good, menu));
        }
    }
    ExpectGoodStillWorks();
}

TEST_F(BadInputTest, UnknownMessagesGoToTheDefaultHandling) {
    HWND button = CreateWindowExA(0, "button", "b", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, good,
                                  nullptr, nullptr, nullptr);
    const UINT messages[] = {0x7FFF, 0xFFFF, 0xC123, WM_NULL, WM_USER + 500, WM_SYSCOMMAND};
    for (UINT message : messages) {
        for (HWND hwnd : {good, button}) {
            EXPECT_EQ(SendMessageA(hwnd, message, ~WPARAM{0}, -1), 0) << message;
            EXPECT_TRUE(PostMessageA(hwnd, message, 1, 2));
        }
    }
    EXPECT_EQ(SendMessageA(button, WM_PRINT, 0, PRF_CLIENT), 0);  // no DC to print into
    EXPECT_TRUE(TestPumpUntilIdle());
    EXPECT_TRUE(IsWindow(button));
    ExpectGoodStillWorks();
}

}  // namespace
}  // namespace window_test
