// The browser backend's C++ natively, against the recording page of fake_page.h: the page's
// events reaching the windows as Win32 messages, the client size the frame leaves, the
// rectangles and RGBA bytes a present hands to the canvas, the menu bar sent as one flat list,
// dialogs in pixels, push buttons, and the answers of message boxes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/gdi_bridge.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_internal.h"
#include "tests/platform/window_test_support.h"
#include "tests/web/fake_page.h"

namespace {

using fake_page::CallsNamed;
using fake_page::PageCall;
using fake_page::QueueEvent;
using window_test::Deliveries;
using window_test::Delivery;
using window_test::Handlers;

class WebBackendTest : public window_test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        fake_page::Reset();
        WebInstallBackend();
    }

    // Runs the program's message loop until the page has no step left for its wait.
    static void RunMessageLoop() {
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0)) {
            DispatchMessageA(&message);
        }
    }

    static HMENU LoadTestMenu() {
        return LoadMenuA(PlatformModuleHandle(), MAKEINTRESOURCEA(window_test::kMenuId));
    }
};

int Number(HWND hwnd) {
    return handle_number(hwnd);
}

// The calls whose name starts with `prefix`, one line each: the name, the numbers after the
// first (the handle the call is for), the texts in quotes.
std::vector<std::string> CallLines(const std::string& prefix) {
    std::vector<std::string> lines;
    for (const PageCall& call : fake_page::Calls()) {
        if (call.name.rfind(prefix, 0) != 0) {
            continue;
        }
        std::string line = call.name;
        for (std::size_t i = 1; i < call.numbers.size(); ++i) {
            line += " " + std::to_string(call.numbers[i]);
        }
        for (const std::string& text : call.texts) {
            line += " '" + text + "'";
        }
        lines.push_back(line);
    }
    return lines;
}

TEST_F(WebBackendTest, PageEventsReachTheWindowsAsWin32Messages) {
    using namespace fake_page;
    struct Case {
        const char* what;
        int kind;
        int a, b, c;
        bool toButton;  // the event names the push button, not the top-level
        UINT message;   // 0: nothing may arrive
        WPARAM wParam;
        LPARAM lParam;
    };
    const LPARAM kRepeated = (LPARAM{1} << 30) | 1;
    const Case cases[] = {
        {"press", kMouse, WM_LBUTTONDOWN, 10, 20, false, WM_LBUTTONDOWN, MK_LBUTTON,
         MAKELPARAM(10, 20)},
        {"menu item", kMenuCommand, window_test::IDM_FIRST, 0, 0, false, WM_COMMAND,
         window_test::IDM_FIRST, 0},
        {"grey menu item", kMenuCommand, window_test::IDM_GREY, 0, 0, false, 0, 0, 0},
        {"button click", kButtonClick, 0, 0, 0, true, WM_COMMAND, MAKEWPARAM(5, BN_CLICKED), 0},
        {"close box", kCloseRequest, 0, 0, 0, false, WM_CLOSE, 0, 0},
        {"key", kKey, WM_KEYDOWN, VK_BACK, 0, false, WM_KEYDOWN, VK_BACK, 1},
        {"repeated key", kKey, WM_KEYDOWN, 'R', 1, false, WM_KEYDOWN, 'R', kRepeated},
        {"capture lost", kCaptureLost, 0, 0, 0, false, WM_CAPTURECHANGED, 0, 0},
        {"unknown kind", 8, WM_LBUTTONDOWN, 1, 1, false, 0, 0, 0},
    };
    Handlers()[WM_CLOSE] = [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND top = MakeTopLevel();
        SetMenu(top, LoadTestMenu());
        HWND button =
            CreateWindowExA(0, "button", "Go", WS_CHILD | WS_VISIBLE, 200, 10, 60, 30, top,
                            reinterpret_cast<HMENU>(UINT_PTR{5}), PlatformModuleHandle(), nullptr);
        SetFocus(top);
        if (c.kind == kCaptureLost) {
            SetCapture(top);
        }
        Deliveries().clear();
        QueueEvent(c.kind, c.toButton ? button : top, c.a, c.b, c.c);
        RunMessageLoop();
        std::vector<Delivery> arrived;
        for (const Delivery& d : Deliveries()) {
            const bool awaited = c.message != 0
                                     ? d.message == c.message
                                     : d.message == WM_COMMAND || d.message == WM_LBUTTONDOWN;
            if (awaited) {
                arrived.push_back(d);
            }
        }
        if (c.message == 0) {
            EXPECT_TRUE(arrived.empty());
            continue;
        }
        ASSERT_EQ(arrived.size(), 1u);
        EXPECT_EQ(arrived[0].hwnd, top);
        EXPECT_EQ(arrived[0].wParam, c.wParam);
        EXPECT_EQ(arrived[0].lParam,
                  c.kind == kButtonClick ? reinterpret_cast<LPARAM>(button) : c.lParam);
        DestroyWindow(top);
    }
}

TEST_F(WebBackendTest, ClientSizeIsTheOuterSizeLessFrameCaptionAndMenuBar) {
    struct Case {
        const char* what;
        DWORD style;
        bool menu;
        int clientWidth, clientHeight;  // of a 300 x 200 window
    };
    // The page's frame: a 3-pixel border, a 19-pixel caption, a 19-pixel menu bar.
    const Case cases[] = {
        {"captioned", WS_CAPTION | WS_SYSMENU, false, 294, 175},
        {"captioned with a menu bar", WS_CAPTION | WS_SYSMENU, true, 294, 156},
        {"borderless popup", WS_POPUP, false, 300, 200},
        {"borderless popup with a menu bar", WS_POPUP, true, 300, 181},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND top = MakeTopLevel(0, 0, 300, 200, c.style);
        if (c.menu) {
            SetMenu(top, LoadTestMenu());
        }
        const std::vector<PageCall> sizes = CallsNamed("web_set_client_size");
        ASSERT_FALSE(sizes.empty());
        EXPECT_EQ(sizes.back().numbers,
                  (std::vector<int>{Number(top), c.clientWidth, c.clientHeight}));
        RECT client{};
        GetClientRect(top, &client);
        EXPECT_EQ(client.right, c.clientWidth);
        EXPECT_EQ(client.bottom, c.clientHeight);
        // The same size again tells the page nothing new.
        fake_page::Reset();
        MoveWindow(top, 0, 0, 300, 200, TRUE);
        EXPECT_TRUE(CallsNamed("web_set_client_size").empty());
        DestroyWindow(top);
        fake_page::Reset();
    }
}

// Blits a block of width x height pixels of one colour to (x, y) of the window through a
// window DC, whose release presents the client area.
void BlitBlock(HWND window, int x, int y, int width, int height, std::uint32_t rgb) {
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, rgb);
    HBITMAP bitmap = PlatformCreateColorBitmap(width, height, pixels.data());
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ original = SelectObject(source, bitmap);
    HDC dc = GetDC(window);
    BitBlt(dc, x, y, width, height, source, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    SelectObject(source, original);
    DeleteDC(source);
    DeleteObject(bitmap);
}

TEST_F(WebBackendTest, PresentsPutTheChangedPixelsAsRgbaOnceTheCanvasHoldsAFrame) {
    HWND top = MakeTopLevel(0, 0, 300, 200);
    const std::vector<std::uint8_t> white(294 * 175 * 4, 0xFF);
    struct Step {
        const char* what;
        int x, y, width, height;
        std::uint32_t rgb;
        int resizeTo;          // the window's new outer width first, or 0
        std::vector<int> put;  // x y width height of the one put, empty for none
        std::vector<std::uint8_t> bytes;
    };
    const Step steps[] = {
        {"the first frame, whole", 0, 0, 294, 175, 0xFFFFFF, 0, {0, 0, 294, 175}, white},
        {"two pixels changed",
         5,
         7,
         2,
         1,
         0x112233,
         0,
         {5, 7, 2, 1},
         {0x11, 0x22, 0x33, 0xFF, 0x11, 0x22, 0x33, 0xFF}},
        {"a colour with every channel apart",
         9,
         3,
         1,
         1,
         0xA0B1C2,
         0,
         {9, 3, 1, 1},
         {0xA0, 0xB1, 0xC2, 0xFF}},
        {"the same pixels again", 5, 7, 2, 1, 0x112233, 0, {}, {}},
        {"after a resize, the whole canvas", 5, 7, 2, 1, 0x112233, 290, {0, 0, 284, 175}, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.resizeTo != 0) {
            MoveWindow(top, 0, 0, step.resizeTo, 200, TRUE);
        }
        fake_page::Reset();
        BlitBlock(top, step.x, step.y, step.width, step.height, step.rgb);
        const std::vector<PageCall> puts = CallsNamed("web_put_pixels");
        if (step.put.empty()) {
            EXPECT_TRUE(puts.empty());
            continue;
        }
        ASSERT_EQ(puts.size(), 1u);
        std::vector<int> expected = {Number(top)};
        expected.insert(expected.end(), step.put.begin(), step.put.end());
        EXPECT_EQ(puts[0].numbers, expected);
        if (!step.bytes.empty()) {
            EXPECT_EQ(puts[0].bytes, step.bytes);
        }
    }
}

TEST_F(WebBackendTest, MenuBarIsSentAsOneListWithDepthsAndFollowsItemStates) {
    HWND top = MakeTopLevel();
    HMENU menu = LoadTestMenu();
    fake_page::Reset();
    SetMenu(top, menu);
    struct Item {
        int depth;
        const char* text;
        int id;
        int state;
    };
    const Item expected[] = {
        {0, "&Game", 0, MF_POPUP},
        {1, "&First", static_cast<int>(window_test::IDM_FIRST), 0},
        {1, "", 0, MF_SEPARATOR},
        {1, "&Second", static_cast<int>(window_test::IDM_SECOND), 0},
        {0, "&Options", 0, MF_POPUP},
        {1, "&Checked", static_cast<int>(window_test::IDM_CHECKED), MF_CHECKED},
        {1, "&Grey", static_cast<int>(window_test::IDM_GREY), MF_GRAYED},
        {1, "&More", 0, MF_POPUP},
        {2, "&Deep", static_cast<int>(window_test::IDM_NESTED), 0},
    };
    std::vector<std::string> want = {"web_menu_bar_begin"};
    for (const Item& item : expected) {
        want.push_back("web_menu_bar_item " + std::to_string(item.depth) + " " +
                       std::to_string(item.id) + " " + std::to_string(item.state) + " '" +
                       item.text + "'");
    }
    want.push_back("web_menu_bar_end");
    EXPECT_EQ(CallLines("web_menu_bar"), want);
    EXPECT_EQ(CallsNamed("web_set_client_size").back().numbers,
              (std::vector<int>{Number(top), 294, 156}));

    // A check mark or a grey state reaches the page for the bar that holds the item.
    struct Change {
        UINT id;
        bool check;  // CheckMenuItem, else EnableMenuItem
        UINT flags;
        int state;
    };
    const Change changes[] = {
        {window_test::IDM_FIRST, true, MF_CHECKED, MF_CHECKED},
        {window_test::IDM_CHECKED, true, MF_UNCHECKED, 0},
        {window_test::IDM_NESTED, false, MF_GRAYED, MF_GRAYED},
        {window_test::IDM_GREY, false, MF_ENABLED, 0},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.id);
        fake_page::Reset();
        if (change.check) {
            CheckMenuItem(menu, change.id, MF_BYCOMMAND | change.flags);
        } else {
            EnableMenuItem(menu, change.id, MF_BYCOMMAND | change.flags);
        }
        const std::vector<PageCall> states = CallsNamed("web_menu_item_state");
        ASSERT_EQ(states.size(), 1u);
        EXPECT_EQ(states[0].numbers,
                  (std::vector<int>{Number(top), static_cast<int>(change.id), change.state}));
    }

    // Without its bar the window's client area grows back.
    fake_page::Reset();
    SetMenu(top, nullptr);
    EXPECT_EQ(CallsNamed("web_menu_bar_item").size(), 0u);
    EXPECT_EQ(CallsNamed("web_menu_bar_end").size(), 1u);
    EXPECT_EQ(CallsNamed("web_set_client_size").back().numbers,
              (std::vector<int>{Number(top), 294, 175}));
    DestroyMenu(menu);
}

TEST_F(WebBackendTest, MessageBoxOffersTheButtonsOfItsFlagsAndReturnsThePagesAnswer) {
    struct Case {
        UINT type;
        std::vector<int> ids;
        std::vector<std::string> texts;
        int defaultIndex;
        int escapeId;
        int icon;  // 0 none, 1 error, 2 question, 3 warning, 4 information
        int answer;
    };
    const Case cases[] = {
        {MB_OK, {IDOK}, {"OK"}, 0, IDOK, 0, IDOK},
        {MB_OKCANCEL | MB_ICONINFORMATION,
         {IDOK, IDCANCEL},
         {"OK", "Cancel"},
         0,
         IDCANCEL,
         4,
         IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION,
         {IDYES, IDNO, IDCANCEL},
         {"&Yes", "&No", "Cancel"},
         1,
         IDCANCEL,
         2,
         IDNO},
        {MB_YESNO | MB_ICONWARNING, {IDYES, IDNO}, {"&Yes", "&No"}, 0, 0, 3, IDYES},
        {MB_RETRYCANCEL | MB_ICONERROR,
         {IDRETRY, IDCANCEL},
         {"&Retry", "Cancel"},
         0,
         IDCANCEL,
         1,
         IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3,
         {IDABORT, IDRETRY, IDIGNORE},
         {"&Abort", "&Retry", "&Ignore"},
         2,
         0,
         0,
         IDIGNORE},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON4,
         {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
         {"Cancel", "&Try Again", "&Continue"},
         0,
         IDCANCEL,
         0,
         IDCONTINUE},
    };
    HWND owner = MakeTopLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << std::hex << c.type);
        fake_page::Reset();
        // While the box is open the page answers another box, then this one twice: only the
        // first answer to this box counts.
        fake_page::AtWait([&c] {
            const int box = CallsNamed("web_message_box_open").back().numbers[0];
            QueueEvent(kBoxAnswer, nullptr, box + 1, IDABORT);
            QueueEvent(kBoxAnswer, nullptr, box, c.answer);
            QueueEvent(kBoxAnswer, nullptr, box, IDCANCEL);
        });
        EXPECT_EQ(MessageBoxA(owner, "Text", "Caption", c.type), c.answer);
        const std::vector<PageCall> opened = CallsNamed("web_message_box_open");
        ASSERT_EQ(opened.size(), 1u);
        const int box = opened[0].numbers[0];
        std::vector<int> numbers = {box, Number(owner), c.defaultIndex, c.escapeId, c.icon};
        numbers.insert(numbers.end(), c.ids.begin(), c.ids.end());
        EXPECT_EQ(opened[0].numbers, numbers);
        std::vector<std::string> texts = {"Text", "Caption"};
        texts.insert(texts.end(), c.texts.begin(), c.texts.end());
        EXPECT_EQ(opened[0].texts, texts);
        const std::vector<PageCall>& calls = fake_page::Calls();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(CallsNamed("web_close_menus").size(), 1u) << "an open menu closes first";
        EXPECT_EQ(CallsNamed("web_message_box_close").back().numbers, std::vector<int>{box});
    }
}

INT_PTR CALLBACK EndOnCommand(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND) {
        EndDialog(dialog, static_cast<INT_PTR>(LOWORD(wParam)));
        return TRUE;
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

TEST_F(WebBackendTest, DialogIsBuiltInPixelsOfItsBaseUnitsAndEndsOnThePagesCommand) {
    HWND owner = MakeTopLevel();
    fake_page::Reset();
    fake_page::AtWait([] {
        const int dialog = CallsNamed("web_dialog_begin").back().numbers[0];
        QueueEvent(kDialogCommand, handle_from_number<HWND>(dialog), 7);
    });
    const INT_PTR result =
        DialogBoxParamA(PlatformModuleHandle(), MAKEINTRESOURCEA(window_test::kDialogWithDefault),
                        owner, EndOnCommand, 0);
    EXPECT_EQ(result, 7);
    // Dialog units to pixels with base units 8 x 15: x * 8 / 4 across, y * 15 / 8 down,
    // rounded as MulDiv rounds. The template: (20, 20, 150, 60), a centred static at
    // (10, 10, 100, 8), the default button 7 at (40, 30, 50, 14).
    const std::string ownerNumber = std::to_string(Number(owner));
    EXPECT_EQ(CallLines("web_dialog"),
              (std::vector<std::string>{
                  "web_dialog_begin " + ownerNumber + " 40 38 300 113 1 'About'",
                  "web_dialog_static 1 20 19 200 15 1 'Some text'",
                  "web_dialog_button 7 80 56 100 26 1 1 1 'OK'",
                  "web_dialog_end",
                  "web_dialog_close",
              }));
    EXPECT_EQ(CallsNamed("web_close_menus").size(), 1u);
    // The owner is disabled while the dialog runs, and enabled again after it.
    const std::vector<PageCall> enables = CallsNamed("web_enable_frame");
    ASSERT_EQ(enables.size(), 2u);
    EXPECT_EQ(enables[0].numbers, (std::vector<int>{Number(owner), 0}));
    EXPECT_EQ(enables[1].numbers, (std::vector<int>{Number(owner), 1}));
}

TEST_F(WebBackendTest, PushButtonFollowsItsWindowAndPrintsTheFaceThePageRenders) {
    HWND top = MakeTopLevel();
    for (const DWORD kind : {DWORD{BS_PUSHBUTTON}, DWORD{BS_DEFPUSHBUTTON}}) {
        SCOPED_TRACE(kind);
        fake_page::Reset();
        HWND button = CreateWindowExA(0, "button", "Random", WS_CHILD | WS_VISIBLE | kind, 10, 20,
                                      70, 40, top, reinterpret_cast<HMENU>(UINT_PTR{5}),
                                      PlatformModuleHandle(), nullptr);
        const std::vector<PageCall> created = CallsNamed("web_create_button");
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(created[0].numbers, (std::vector<int>{Number(button), Number(top), 10, 20, 70, 40,
                                                        kind == BS_DEFPUSHBUTTON ? 1 : 0}));
        EXPECT_EQ(created[0].texts, std::vector<std::string>{"Random"});
        EXPECT_EQ(CallsNamed("web_show_button").back().numbers,
                  (std::vector<int>{Number(button), 1}));

        MoveWindow(button, 15, 25, 70, 40, TRUE);
        EXPECT_EQ(CallsNamed("web_move_button").back().numbers,
                  (std::vector<int>{Number(button), 15, 25, 70, 40}));

        // The page's RGBA face lands in the DC as the colour it is.
        fake_page::SetButtonFace(0x0A, 0x14, 0x1E);
        HDC screen = GetDC(top);
        HDC picture = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 70, 40);
        HGDIOBJ original = SelectObject(picture, bitmap);
        ReleaseDC(top, screen);
        SendMessageA(button, WM_PRINT, reinterpret_cast<WPARAM>(picture), PRF_CLIENT);
        EXPECT_EQ(TestDCPixel(picture, 0, 0), 0x0A141Eu);
        EXPECT_EQ(TestDCPixel(picture, 69, 39), 0x0A141Eu);
        SelectObject(picture, original);
        DeleteDC(picture);
        DeleteObject(bitmap);

        DestroyWindow(button);
        EXPECT_EQ(CallsNamed("web_destroy_button").back().numbers,
                  std::vector<int>{Number(button)});
    }
}

}  // namespace
