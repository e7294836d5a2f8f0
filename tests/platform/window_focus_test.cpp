// Keyboard focus, activation and key input: who holds the focus after showing, SetFocus,
// hiding, destroying, a modal dialog and a message box; the order of WM_ACTIVATE,
// WM_KILLFOCUS and WM_SETFOCUS; and which window gets a key, packed how.

#include "platform/backend.h"
#include "window_test_support.h"

namespace window_test {
namespace {

class FocusTest : public WindowTest {
protected:
    // The key messages delivered so far as (window, message, key, lParam).
    struct Key {
        HWND hwnd;
        UINT message;
        WPARAM key;
        LPARAM lParam;
        bool operator==(const Key& other) const {
            return hwnd == other.hwnd && message == other.message && key == other.key &&
                   lParam == other.lParam;
        }
    };
    static std::vector<Key> Keys() {
        std::vector<Key> keys;
        for (const Delivery& d : Deliveries()) {
            if (d.message >= WM_KEYDOWN && d.message <= WM_SYSKEYUP) {
                keys.push_back(Key{d.hwnd, d.message, d.wParam, d.lParam});
            }
        }
        return keys;
    }
    static HWND Hidden() {
        return CreateWindowExA(0, "Top", "Hidden", WS_CAPTION, 0, 0, 100, 100, nullptr, nullptr,
                               PlatformModuleHandle(), nullptr);
    }
};

TEST_F(FocusTest, ShowingATopLevelActivatesItAndGivesItTheFocus) {
    EXPECT_EQ(GetFocus(), nullptr);
    HWND top = MakeTopLevel();
    HWND hidden = Hidden();
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(GetFocus(), top);
    EXPECT_EQ(Delivered({WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS}),
              (std::vector<std::pair<HWND, UINT>>{{top, WM_ACTIVATE}, {top, WM_SETFOCUS}}));
    Deliveries().clear();
    EXPECT_EQ(GetFocus(), top);
    // Shown without activation, a second window leaves the focus where it was; shown plainly
    // it takes activation and focus, the first window told in that order.
    ShowWindow(hidden, SW_SHOWNA);
    EXPECT_EQ(GetFocus(), top);
    ShowWindow(hidden, SW_HIDE);
    ShowWindow(hidden, SW_SHOWNORMAL);
    EXPECT_EQ(GetFocus(), hidden);
    EXPECT_EQ(Delivered({WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS}),
              (std::vector<std::pair<HWND, UINT>>{{top, WM_ACTIVATE},
                                                  {top, WM_KILLFOCUS},
                                                  {hidden, WM_ACTIVATE},
                                                  {hidden, WM_SETFOCUS}}));
    // A window shown minimized is active but takes no focus.
    HWND minimized = Hidden();
    ShowWindow(minimized, SW_SHOWMINIMIZED);
    EXPECT_EQ(GetActiveWindow(), minimized);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(FocusTest, SetFocusTellsBothWindowsAndReturnsThePreviousOne) {
    HWND top = MakeTopLevel();
    HWND child = MakeChild(top, 0, 0, 10, 10);
    Deliveries().clear();
    EXPECT_EQ(SetFocus(child), top);
    EXPECT_EQ(GetFocus(), child);
    ASSERT_EQ(Deliveries().size(), 2u);
    EXPECT_EQ(Deliveries()[0].hwnd, top);
    EXPECT_EQ(Deliveries()[0].message, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(Deliveries()[0].wParam, reinterpret_cast<WPARAM>(child));
    EXPECT_EQ(Deliveries()[1].hwnd, child);
    EXPECT_EQ(Deliveries()[1].message, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(Deliveries()[1].wParam, reinterpret_cast<WPARAM>(top));
    Deliveries().clear();
    EXPECT_EQ(SetFocus(child), child);  // already there: nothing is said
    EXPECT_TRUE(Deliveries().empty());
    HWND gone = MakeChild(top, 0, 0, 1, 1);
    DestroyWindow(gone);
    EXPECT_EQ(SetFocus(gone), nullptr);
    EXPECT_EQ(GetFocus(), child);
    EXPECT_EQ(SetFocus(nullptr), child);
    EXPECT_EQ(GetFocus(), nullptr);
    // Focusing a window of an inactive top-level activates that top-level first.
    HWND other = Hidden();
    ShowWindow(other, SW_SHOWNA);
    HWND otherChild = MakeChild(other, 0, 0, 10, 10);
    EXPECT_EQ(SetFocus(otherChild), nullptr);
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(GetFocus(), otherChild);
}

TEST_F(FocusTest, HidingOrDestroyingTheFocusWindowHandsTheFocusOn) {
    HWND top = MakeTopLevel();
    HWND child = MakeChild(top, 0, 0, 10, 10);
    HWND grandchild = MakeChild(child, 0, 0, 5, 5);
    SetFocus(grandchild);
    ShowWindow(child, SW_HIDE);  // the focus was inside it
    EXPECT_EQ(GetFocus(), top);
    ShowWindow(child, SW_SHOW);
    SetFocus(child);
    DestroyWindow(child);
    EXPECT_EQ(GetFocus(), top);
    // A top-level going away leaves no focus, and no window of its is told after WM_DESTROY.
    Deliveries().clear();
    DestroyWindow(top);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(Delivered({WM_ACTIVATE, WM_KILLFOCUS, WM_DESTROY}),
              (std::vector<std::pair<HWND, UINT>>{
                  {top, WM_ACTIVATE}, {top, WM_KILLFOCUS}, {top, WM_DESTROY}}));
}

TEST_F(FocusTest, AModalDialogTakesTheFocusAndGivesItBackToItsOwner) {
    HWND top = MakeTopLevel();
    struct Seen {
        HWND focus;
        HWND active;
    } seen = {nullptr, nullptr};
    TestSetModalHook(
        [](void* context, const TestModalRecord& record) {
            auto* s = static_cast<Seen*>(context);
            s->focus = GetFocus();
            s->active = GetActiveWindow();
            // Keys typed at the owner now go nowhere: it is disabled and has no focus.
            TestTypeKey(record.owner, '1', '1');
        },
        &seen);
    TestQueueDialogAnswers({TEST_DIALOG_OK});
    Handlers()[WM_INITDIALOG] = [](HWND, WPARAM, LPARAM) -> LRESULT { return TRUE; };
    Handlers()[WM_COMMAND] = [](HWND hwnd, WPARAM wParam, LPARAM) -> LRESULT {
        EndDialog(hwnd, LOWORD(wParam));
        return TRUE;
    };
    auto proc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
        auto it = Handlers().find(message);
        return it != Handlers().end() ? it->second(hwnd, wParam, lParam) : FALSE;
    };
    Deliveries().clear();
    EXPECT_EQ(
        DialogBoxParamA(PlatformModuleHandle(), MAKEINTRESOURCEA(kDialogWithDefault), top, proc, 0),
        IDOK);
    TestSetModalHook(nullptr, nullptr);
    ASSERT_EQ(TestModalLog().size(), 1u);
    const HWND dialog = TestModalLog()[0].dialog;
    EXPECT_EQ(seen.focus, dialog);
    EXPECT_EQ(seen.active, dialog);
    EXPECT_EQ(GetFocus(), top);
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_TRUE(Keys().empty());
}

TEST_F(FocusTest, AMessageBoxLeavesNoWindowOfOursWithTheFocusWhileItIsOpen) {
    HWND top = MakeTopLevel();
    HWND seen = top;
    TestSetModalHook(
        [](void* context, const TestModalRecord&) {
            *static_cast<HWND*>(context) = GetFocus();
            HWND main = FindWindowA("Top", "Top");
            TestTypeKey(main, '1', '1');  // enabled (the box has no owner), yet not focused
        },
        &seen);
    EXPECT_EQ(MessageBoxA(nullptr, "Text", "Caption", MB_OK), IDOK);
    TestSetModalHook(nullptr, nullptr);
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(GetFocus(), top);
    EXPECT_TRUE(Keys().empty());
}

TEST_F(FocusTest, KeysReachTheFocusWindowPackedAsWin32PacksThem) {
    HWND top = MakeTopLevel();
    HWND child = MakeChild(top, 0, 0, 10, 10);
    struct Case {
        UINT message;
        WPARAM key;
        bool repeated;
        DWORD lParam;
    };
    const Case cases[] = {
        {WM_KEYDOWN, '3', false, 0x00000001},     {WM_KEYDOWN, '3', true, 0x40000001},
        {WM_CHAR, '3', false, 0x00000001},        {WM_CHAR, '3', true, 0x40000001},
        {WM_KEYUP, '3', false, 0xC0000001},       {WM_KEYDOWN, VK_NUMPAD5, false, 0x00000001},
        {WM_KEYDOWN, VK_BACK, false, 0x00000001}, {WM_SYSKEYDOWN, 'O', false, 0x20000001},
        {WM_SYSKEYUP, 'O', false, 0xE0000001},
    };
    for (HWND focus : {top, child}) {
        SetFocus(focus);
        for (const Case& c : cases) {
            Deliveries().clear();
            TestKeyInput(top, c.message, c.key, c.repeated);
            const std::vector<Key> expected = {
                Key{focus, c.message, c.key, static_cast<LPARAM>(c.lParam)}};
            EXPECT_EQ(Keys(), expected) << "message " << c.message << " key " << c.key;
        }
    }
    // Not key messages, no focus, a disabled focus window or top-level, a top-level that
    // does not hold the focus: nothing arrives.
    Deliveries().clear();
    TestKeyInput(top, WM_LBUTTONDOWN, '1');
    TestKeyInput(top, WM_CHAR + 100, '1');
    EnableWindow(child, FALSE);
    TestKeyInput(top, WM_KEYDOWN, '1');
    EnableWindow(child, TRUE);
    for (HWND focus : {top, child}) {  // the child stays enabled under its disabled top-level
        SetFocus(focus);
        EnableWindow(top, FALSE);
        TestKeyInput(top, WM_KEYDOWN, '1');
        EnableWindow(top, TRUE);
    }
    SetFocus(top);
    HWND other = Hidden();
    ShowWindow(other, SW_SHOWNA);
    TestKeyInput(other, WM_KEYDOWN, '1');
    SetFocus(nullptr);
    TestKeyInput(top, WM_KEYDOWN, '1');
    TestKeyInput(nullptr, WM_KEYDOWN, '1');
    TestKeyInput(child, WM_KEYDOWN, '1');  // not a top-level
    EXPECT_TRUE(Keys().empty());
}

TEST_F(FocusTest, TranslateMessageAnswersForKeysAndPostsNothing) {
    HWND top = MakeTopLevel();
    TestPumpUntilIdle();
    for (UINT message : {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}) {
        const MSG msg = {top, message, '1', 1, 0, {0, 0}};
        EXPECT_TRUE(TranslateMessage(&msg)) << message;
    }
    const MSG character = {top, WM_CHAR, '1', 1, 0, {0, 0}};
    EXPECT_FALSE(TranslateMessage(&character));
    EXPECT_FALSE(TranslateMessage(nullptr));
    EXPECT_FALSE(PlatformHasPendingMessages());
}

TEST_F(FocusTest, AClickedButtonTakesTheFocus) {
    HWND top = MakeTopLevel();
    HWND button = CreateWindowExA(0, "button", "Go", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, top,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(5)),
                                  PlatformModuleHandle(), nullptr);
    TestClickButton(button);
    EXPECT_EQ(GetFocus(), button);
    SetFocus(top);
    TestPressMouse(top, 15, 15);
    EXPECT_EQ(GetFocus(), button);
    TestReleaseMouse(top, 15, 15);
}

}  // namespace
}  // namespace window_test
