// Menus: the HMENU built from the template, CheckMenuItem / EnableMenuItem / GetMenuState
// with Win32's return values, the backend's mirror of the bar, menu commands for enabled
// items only, and the lifetime of bars.

#include "platform/backend.h"
#include "window_test_support.h"

namespace window_test {
namespace {

class MenusTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        menu = LoadMenuA(PlatformModuleHandle(), MAKEINTRESOURCEA(kMenuId));
        ASSERT_NE(menu, nullptr);
    }

    static HMENU Submenu(HMENU bar, int position) {
        PlatformMenuItemInfo info;
        return PlatformMenuItem(bar, position, &info) ? info.submenu : nullptr;
    }

    // The WM_COMMAND ids that reached the window since the last call.
    std::vector<UINT> TakeCommands() {
        std::vector<UINT> ids;
        for (const Delivery& d : Deliveries()) {
            if (d.message == WM_COMMAND) {
                EXPECT_EQ(HIWORD(d.wParam), 0);
                EXPECT_EQ(d.lParam, 0);
                ids.push_back(LOWORD(d.wParam));
            }
        }
        Deliveries().clear();
        return ids;
    }

    HMENU menu = nullptr;
};

TEST_F(MenusTest, TheTemplateBecomesPopupsItemsAndSeparators) {
    ASSERT_EQ(PlatformMenuItemCount(menu), 2);
    struct Expected {
        int popup;
        int position;
        const char* text;
        UINT id;
        UINT state;
    };
    const Expected expected[] = {
        {0, 0, "&First", IDM_FIRST, MF_ENABLED},   {0, 1, "", 0, MF_SEPARATOR},
        {0, 2, "&Second", IDM_SECOND, MF_ENABLED}, {1, 0, "&Checked", IDM_CHECKED, MF_CHECKED},
        {1, 1, "&Grey", IDM_GREY, MF_GRAYED},      {1, 2, "&More", 0, MF_POPUP},
    };
    for (const Expected& e : expected) {
        PlatformMenuItemInfo info;
        ASSERT_TRUE(PlatformMenuItem(Submenu(menu, e.popup), e.position, &info));
        EXPECT_STREQ(info.text, e.text);
        EXPECT_EQ(info.id, e.id);
        EXPECT_EQ(info.state, e.state) << e.text;
    }
    PlatformMenuItemInfo info;
    ASSERT_TRUE(PlatformMenuItem(menu, 1, &info));
    EXPECT_STREQ(info.text, "&Options");
    EXPECT_FALSE(PlatformMenuItem(menu, 2, &info));
    EXPECT_EQ(PlatformMenuItemCount(Submenu(Submenu(menu, 1), 2)), 1);
    // A popup's state gives its item count in the high byte.
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), (3u << 8) | MF_POPUP);

    EXPECT_NE(LoadMenuA(nullptr, "#107"), nullptr);
    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(108)), nullptr);
    EXPECT_EQ(LoadMenuA(reinterpret_cast<HINSTANCE>(menu), MAKEINTRESOURCEA(kMenuId)), nullptr);
}

TEST_F(MenusTest, CheckMenuItemReturnsThePreviousCheckState) {
    const HMENU first = Submenu(menu, 0);
    struct Case {
        HMENU menu;
        UINT item;
        UINT flags;
        DWORD returned;
        UINT stateAfter;  // GetMenuState of the item afterwards
    };
    const Case cases[] = {
        {menu, IDM_CHECKED, MF_BYCOMMAND | MF_UNCHECKED, MF_CHECKED, MF_UNCHECKED},
        {menu, IDM_CHECKED, MF_UNCHECKED, MF_UNCHECKED, MF_UNCHECKED},
        {menu, IDM_CHECKED, MF_CHECKED, MF_UNCHECKED, MF_CHECKED},
        {menu, IDM_GREY, MF_CHECKED, MF_UNCHECKED, MF_CHECKED | MF_GRAYED},
        {menu, IDM_NESTED, MF_CHECKED, MF_UNCHECKED, MF_CHECKED},
        {first, 2, MF_BYPOSITION | MF_CHECKED, MF_UNCHECKED, MF_CHECKED},
        {menu, 99999, MF_CHECKED, static_cast<DWORD>(-1), static_cast<UINT>(-1)},
        {menu, 5, MF_BYPOSITION | MF_CHECKED, static_cast<DWORD>(-1), static_cast<UINT>(-1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckMenuItem(c.menu, c.item, c.flags), c.returned) << c.item;
        EXPECT_EQ(GetMenuState(c.menu, c.item, c.flags & MF_BYPOSITION), c.stateAfter) << c.item;
    }
    EXPECT_EQ(GetMenuState(menu, IDM_SECOND, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
}

TEST_F(MenusTest, EnableMenuItemReturnsThePreviousEnabledState) {
    struct Case {
        UINT item;
        UINT flags;
        BOOL returned;
    };
    const Case cases[] = {
        {IDM_GREY, MF_ENABLED, MF_GRAYED},
        {IDM_GREY, MF_GRAYED, MF_ENABLED},
        {IDM_GREY, MF_DISABLED, MF_GRAYED},
        {IDM_GREY, MF_ENABLED, MF_DISABLED},
        {IDM_CHECKED, MF_GRAYED, MF_ENABLED},
        {IDM_CHECKED, MF_ENABLED, MF_GRAYED},
        {12345, MF_GRAYED, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnableMenuItem(menu, c.item, c.flags), c.returned) << c.item << " " << c.flags;
    }
    EXPECT_EQ(GetMenuState(menu, IDM_CHECKED, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
}

TEST_F(MenusTest, TheBackendMirrorsTheBarAndEveryChange) {
    HWND top = MakeTopLevel();
    EXPECT_EQ(TestNullMenuItemState(top, IDM_CHECKED), 0xFFFFFFFFu);
    SetMenu(top, menu);
    struct Case {
        UINT id;
        UINT state;
    };
    const Case initial[] = {{IDM_FIRST, 0},        {IDM_SECOND, 0}, {IDM_CHECKED, MF_CHECKED},
                            {IDM_GREY, MF_GRAYED}, {IDM_NESTED, 0}, {4242, 0xFFFFFFFF}};
    for (const Case& c : initial) {
        EXPECT_EQ(TestNullMenuItemState(top, c.id), c.state) << c.id;
    }
    CheckMenuItem(GetMenu(top), IDM_CHECKED, MF_UNCHECKED);
    EnableMenuItem(GetMenu(top), IDM_GREY, MF_ENABLED);
    CheckMenuItem(Submenu(Submenu(menu, 1), 2), IDM_NESTED, MF_CHECKED);  // through a popup
    const Case changed[] = {{IDM_CHECKED, 0}, {IDM_GREY, 0}, {IDM_NESTED, MF_CHECKED}};
    for (const Case& c : changed) {
        EXPECT_EQ(TestNullMenuItemState(top, c.id), c.state) << c.id;
    }
}

TEST_F(MenusTest, OnlyEnabledItemsOfAnEnabledWindowPostTheirCommand) {
    HWND top = MakeTopLevel();
    SetMenu(top, menu);
    TestPumpUntilIdle();
    Deliveries().clear();
    PlatformMenuCommand(top, IDM_FIRST);
    EXPECT_TRUE(TakeCommands().empty());  // posted, not sent
    TestPumpUntilIdle();
    EXPECT_EQ(TakeCommands(), std::vector<UINT>{IDM_FIRST});

    struct Case {
        UINT id;
        bool delivered;
    };
    const Case cases[] = {
        {IDM_SECOND, true}, {IDM_NESTED, true}, {IDM_GREY, false}, {0, false}, {777, false}};
    for (const Case& c : cases) {
        TestChooseMenu(top, c.id);
        EXPECT_EQ(TakeCommands().size(), c.delivered ? 1u : 0u) << c.id;
    }
    EnableMenuItem(menu, IDM_SECOND, MF_DISABLED);
    TestChooseMenu(top, IDM_SECOND);
    EXPECT_TRUE(TakeCommands().empty());
    EnableMenuItem(menu, IDM_GREY, MF_ENABLED);
    TestChooseMenu(top, IDM_GREY);
    EXPECT_EQ(TakeCommands(), std::vector<UINT>{IDM_GREY});
    EnableWindow(top, FALSE);
    TestChooseMenu(top, IDM_GREY);
    EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(MenusTest, ChoosingACheckableItemLeavesItsCheckMarkAlone) {
    HWND top = MakeTopLevel();
    SetMenu(top, menu);
    for (int i = 0; i < 3; ++i) {
        TestChooseMenu(top, IDM_CHECKED);
        EXPECT_EQ(GetMenuState(menu, IDM_CHECKED, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
        EXPECT_EQ(TestNullMenuItemState(top, IDM_CHECKED), static_cast<UINT>(MF_CHECKED));
    }
}

TEST_F(MenusTest, BarsBelongToOneWindowAndDieWithIt) {
    HWND top = MakeTopLevel(0, 0, 300, 200);
    HWND other = MakeTopLevel();
    HWND child = MakeChild(top, 0, 0, 5, 5);
    EXPECT_FALSE(SetMenu(top, Submenu(menu, 0)));  // a popup is no bar
    EXPECT_FALSE(SetMenu(child, menu));
    EXPECT_EQ(GetMenu(child), nullptr);
    EXPECT_TRUE(SetMenu(top, menu));
    EXPECT_FALSE(SetMenu(other, menu));

    // Destroying the bar takes it off the window, which gets its client area back.
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(DestroyMenu(menu));
    EXPECT_EQ(GetMenu(top), nullptr);
    RECT client;
    GetClientRect(top, &client);
    EXPECT_EQ(client.bottom, 175);
    EXPECT_EQ(TestNullMenuItemState(top, IDM_FIRST), 0xFFFFFFFFu);

    // A bar given at creation is attached; it goes with its window.
    HMENU bar = LoadMenuA(nullptr, MAKEINTRESOURCEA(kMenuId));
    HMENU popup = Submenu(bar, 1);
    HWND owner = CreateWindowExA(0, "Top", nullptr, WS_CAPTION, 0, 0, 100, 100, nullptr, bar,
                                 nullptr, nullptr);
    EXPECT_EQ(GetMenu(owner), bar);
    DestroyWindow(owner);
    EXPECT_EQ(PlatformMenuItemCount(bar), -1);
    EXPECT_EQ(PlatformMenuItemCount(popup), -1);
    EXPECT_EQ(CreateWindowExA(0, "Top", nullptr, WS_CAPTION, 0, 0, 100, 100, nullptr, bar, nullptr,
                              nullptr),
              nullptr);  // a dead bar fails the creation
}

}  // namespace
}  // namespace window_test
