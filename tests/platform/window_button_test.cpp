// The built-in "button" class: what the backend is told, clicks from the backend and from
// the mouse reaching the parent as WM_COMMAND with BN_CLICKED, and its face for WM_PRINT.

#include <iterator>

#include "platform/backend.h"
#include "window_test_support.h"

namespace window_test {
namespace {

constexpr UINT kButtonId = 11;

class ButtonTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        top = MakeTopLevel(0, 0, 400, 300);
        button =
            CreateWindowExA(0, "button", "Random", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 200, 0,
                            70, 40, top, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kButtonId)),
                            PlatformModuleHandle(), nullptr);
        ASSERT_NE(button, nullptr);
        Handlers()[WM_COMMAND] = [this](HWND hwnd, WPARAM wParam, LPARAM lParam) -> LRESULT {
            commands.push_back(Delivery{hwnd, WM_COMMAND, wParam, lParam});
            return 0;
        };
    }

    HWND top = nullptr;
    HWND button = nullptr;
    std::vector<Delivery> commands;
};

TEST_F(ButtonTest, TheBackendKnowsItsTextPlaceAndStyle) {
    TestNullButton state;
    ASSERT_TRUE(TestNullButtonState(button, &state));
    EXPECT_EQ(state.text, "Random");
    EXPECT_EQ(state.topLevel, top);
    EXPECT_EQ(state.rect.left, 200);
    EXPECT_EQ(state.rect.top, 0);
    EXPECT_EQ(state.rect.right, 270);
    EXPECT_EQ(state.rect.bottom, 40);
    EXPECT_EQ(state.style, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON));

    HWND panel = MakeChild(top, 10, 20, 200, 100);  // a button inside a child
    HWND inner = CreateWindowExA(0, "BUTTON", "In", WS_CHILD | WS_VISIBLE, 5, 6, 30, 20, panel,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(TestNullButtonState(inner, &state));
    EXPECT_EQ(state.rect.left, 15);
    EXPECT_EQ(state.rect.top, 26);
    MoveWindow(inner, 7, 8, 40, 22, TRUE);
    ASSERT_TRUE(TestNullButtonState(inner, &state));
    EXPECT_EQ(state.rect.left, 17);
    EXPECT_EQ(state.rect.bottom, 50);
    DestroyWindow(inner);
    EXPECT_FALSE(TestNullButtonState(inner, &state));
}

// The backend's button is hidden until ShowWindow shows it, as WS_VISIBLE does right after
// WM_CREATE; a hidden button's place belongs to its parent.
TEST_F(ButtonTest, ShowWindowShowsAndHidesTheBackendsButton) {
    HWND hidden = CreateWindowExA(0, "button", "Later", WS_CHILD, 10, 10, 30, 20, top, nullptr,
                                  PlatformModuleHandle(), nullptr);
    struct Step {
        HWND button;
        int command;  // -1: none, only the state after creation
        bool shown;
    };
    const Step steps[] = {
        {button, -1, true},       {hidden, -1, false},           {button, SW_HIDE, false},
        {button, SW_HIDE, false}, {button, SW_SHOWNORMAL, true}, {hidden, SW_SHOW, true},
        {hidden, SW_HIDE, false},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        if (s.command >= 0) {
            ShowWindow(s.button, s.command);
        }
        TestNullButton state;
        ASSERT_TRUE(TestNullButtonState(s.button, &state)) << "step " << i;
        EXPECT_EQ(state.shown, s.shown) << "step " << i;
    }
    ShowWindow(button, SW_HIDE);
    TestPressMouse(top, 210, 10);
    TestReleaseMouse(top, 210, 10);
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(Delivered({WM_LBUTTONDOWN}),
              (std::vector<std::pair<HWND, UINT>>{{top, WM_LBUTTONDOWN}}));
}

TEST_F(ButtonTest, ClicksReachTheParentAsBnClicked) {
    TestClickButton(button);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].hwnd, top);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(kButtonId, BN_CLICKED));
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(button));
}

TEST_F(ButtonTest, AMouseClickCountsOnlyWhenReleasedOverTheButton) {
    struct Case {
        POINT press;
        POINT release;
        std::size_t clicks;
    };
    const Case cases[] = {
        {{210, 10}, {260, 30}, 1},
        {{210, 10}, {300, 30}, 0},   // released beside it: the capture still brings the release
        {{210, 10}, {210, -3}, 0},   // above the window
        {{100, 100}, {210, 10}, 0},  // pressed elsewhere
    };
    for (const Case& c : cases) {
        commands.clear();
        TestPressMouse(top, c.press.x, c.press.y);
        TestReleaseMouse(top, c.release.x, c.release.y);
        EXPECT_EQ(commands.size(), c.clicks) << c.release.x << "," << c.release.y;
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(ButtonTest, ADisabledButtonOrWindowTakesNoClick) {
    EnableWindow(button, FALSE);
    TestClickButton(button);
    TestPressMouse(top, 210, 10);  // goes to the parent instead
    TestReleaseMouse(top, 210, 10);
    EnableWindow(button, TRUE);
    EnableWindow(top, FALSE);
    TestClickButton(button);
    EXPECT_TRUE(commands.empty());
    TestClickButton(top);  // not a button at all
    EXPECT_TRUE(commands.empty());
}

TEST_F(ButtonTest, PrintDrawsTheFaceIntoTheGivenDcOnlyForTheClientArea) {
    HDC screen = GetDC(top);
    HDC image = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 70, 40);
    HGDIOBJ old = SelectObject(image, bitmap);
    BitBlt(image, 0, 0, 70, 40, nullptr, 0, 0, WHITENESS);

    auto nonWhite = [&]() {
        int count = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 70; ++x) {
                count += TestDCPixel(image, x, y) != 0xFFFFFFu ? 1 : 0;
            }
        }
        return count;
    };
    SendMessageA(button, WM_PRINT, reinterpret_cast<WPARAM>(image), PRF_NONCLIENT);
    EXPECT_EQ(nonWhite(), 0);
    SendMessageA(button, WM_PRINT, reinterpret_cast<WPARAM>(image), PRF_CLIENT);
    EXPECT_EQ(nonWhite(), 70 * 40);             // the grey face covers it all
    EXPECT_EQ(TestDCPixel(image, 0, 0), 0u);    // the outline
    EXPECT_EQ(TestDCPixel(image, 35, 20), 0u);  // the text bar
    EXPECT_EQ(TestDCPixel(image, 35, 10), 0xC0C0C0u);
    TestNullButton state;
    ASSERT_TRUE(TestNullButtonState(button, &state));
    EXPECT_EQ(state.printCount, 1);

    SelectObject(image, old);
    DeleteObject(bitmap);
    DeleteDC(image);
    ReleaseDC(top, screen);
}

}  // namespace
}  // namespace window_test
