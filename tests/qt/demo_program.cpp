// The Qt backend tests' own Win32 program: window classes, the main window's procedure (drag
// with capture, frame composition with the button's printed picture, menu commands), the
// child windows' procedure, the dialog procedure and the hand-written resource table.
#include "tests/qt/demo_program.h"

#include <cstdint>
#include <cstdio>

#include "platform/resources.h"

namespace {

const UINT UM_DEMO_START_DRAG = WM_USER + 1;

int x_of(LPARAM lParam) {
    return static_cast<short>(LOWORD(lParam));
}
int y_of(LPARAM lParam) {
    return static_cast<short>(HIWORD(lParam));
}

const MenuItemResource file_items[] = {
    {"&Ping", IDM_DEMO_PING, 0, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"E&xit", IDM_DEMO_EXIT, 0, nullptr, 0},
};
const MenuItemResource option_items[] = {
    {"&Checked item", IDM_DEMO_CHECKED, MF_CHECKED, nullptr, 0},
    {"&Grey item", IDM_DEMO_GREY, MF_GRAYED, nullptr, 0},
    {"&Toggle check", IDM_DEMO_TOGGLE, 0, nullptr, 0},
};
const MenuItemResource bar_items[] = {
    {"&File", 0, MF_POPUP, file_items, 3},
    {"&Option", 0, MF_POPUP, option_items, 3},
};
const LANGID english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
const MenuResource menus[] = {{DEMO_MENU, bar_items, 2, english}};

const DWORD control_style = WS_CHILD | WS_VISIBLE;
const DialogControlResource dialog_controls[] = {
    {"BUTTON", "OK", 0, IDOK, control_style | WS_TABSTOP | BS_DEFPUSHBUTTON, 50, 70, 50, 14},
    {"STATIC", "", IDI_DEMO, IDC_DEMO_ICON, control_style | SS_ICON, 7, 7, 21, 20},
    {"STATIC", "Centred text that needs two lines", 0, IDC_DEMO_CENTRED,
     control_style | WS_GROUP | SS_CENTER, 40, 8, 60, 20},
    {"STATIC", "Left text that wraps && keeps one ampersand", 0, IDC_DEMO_LEFT,
     control_style | WS_GROUP | SS_LEFT, 40, 34, 100, 24},
};
const DialogResource dialogs[] = {
    {IDD_DEMO, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, "Demo Dialog ",
     "MS Sans Serif", 10, 20, 20, 150, 90, dialog_controls, 4, english},
};

std::uint32_t icon_pixels_32[32 * 32];
std::uint32_t icon_pixels_16[16 * 16];
const IconImageResource icon_images[] = {{32, 32, icon_pixels_32}, {16, 16, icon_pixels_16}};
const IconResource icons[] = {{IDI_DEMO, icon_images, 2}};

const ResourceTable demo_table = {menus, 1, dialogs, 1, nullptr, 0, icons, 1, nullptr, 0};

// An opaque blue square with a transparent top left corner.
void paint_icon(std::uint32_t* pixels, int size) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            pixels[y * size + x] = (x < size / 4 && y < size / 4) ? 0x00000000u : 0xFF2040C0u;
        }
    }
}

void log_message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DemoState& demo = Demo();
    demo.log.push_back({hwnd, message, wParam, lParam});
    if (!demo.printLog)
        return;
    const char* name = message == WM_LBUTTONDOWN ? "down"
                       : message == WM_MOUSEMOVE ? "move"
                       : message == WM_LBUTTONUP ? "up"
                                                 : nullptr;
    if (!name)
        return;
    const char* who = hwnd == demo.main ? "main" : hwnd == demo.leftChild ? "left" : "right";
    std::printf("%s %s %d %d\n", name, who, x_of(lParam), y_of(lParam));
    std::fflush(stdout);
}

void fill_block(HDC dc, int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y) {
        MoveToEx(dc, left, y, nullptr);
        LineTo(dc, left + width, y);
    }
}

void fill_child(HDC dc, HWND child, int brush, int pen) {
    RECT rect;
    GetClientRect(child, &rect);
    POINT origin = {0, 0};
    MapWindowPoints(child, Demo().main, &origin, 1);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(brush));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(pen));
    Rectangle(dc, origin.x, origin.y, origin.x + rect.right, origin.y + rect.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

void compose_frame(HWND hwnd) {
    DemoState& demo = Demo();
    RECT client;
    GetClientRect(hwnd, &client);
    HDC dc = GetDC(hwnd);
    BitBlt(dc, 0, 0, client.right, client.bottom, nullptr, 0, 0, WHITENESS);
    fill_child(dc, demo.leftChild, GRAY_BRUSH, BLACK_PEN);
    fill_child(dc, demo.rightChild, BLACK_BRUSH, BLACK_PEN);
    SendMessageA(demo.button, WM_PRINT, reinterpret_cast<WPARAM>(demo.buttonDC), PRF_CLIENT);
    BitBlt(dc, DEMO_BUTTON_X, DEMO_BUTTON_Y, DEMO_BUTTON_WIDTH, DEMO_BUTTON_HEIGHT, demo.buttonDC,
           0, 0, SRCCOPY);
    HPEN magenta = CreatePen(PS_SOLID, 1, RGB(255, 0, 255));
    HGDIOBJ oldPen = SelectObject(dc, magenta);
    fill_block(dc, 0, 0, 4, 4);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(dc, red);
    for (const POINT& p : demo.trail)
        fill_block(dc, p.x - 2, p.y - 2, 5, 5);
    SelectObject(dc, oldPen);
    DeleteObject(red);
    DeleteObject(magenta);
    ReleaseDC(hwnd, dc);
    ValidateRect(hwnd, nullptr);
}

void on_create(HWND hwnd, HINSTANCE instance) {
    DemoState& demo = Demo();
    demo.main = hwnd;
    const DWORD child = WS_CHILD | WS_VISIBLE;
    demo.leftChild = CreateWindowExA(0, "QtDemoChild", "", child, DEMO_LEFT_CHILD_X, DEMO_CHILD_TOP,
                                     DEMO_CHILD_SIZE, DEMO_CHILD_SIZE, hwnd,
                                     reinterpret_cast<HMENU>(1), instance, nullptr);
    demo.rightChild = CreateWindowExA(0, "QtDemoChild", "", child, DEMO_RIGHT_CHILD_X,
                                      DEMO_CHILD_TOP, DEMO_CHILD_SIZE, DEMO_CHILD_SIZE, hwnd,
                                      reinterpret_cast<HMENU>(2), instance, nullptr);
    demo.button = CreateWindowExA(0, "button", "Press", child, DEMO_BUTTON_X, DEMO_BUTTON_Y,
                                  DEMO_BUTTON_WIDTH, DEMO_BUTTON_HEIGHT, hwnd,
                                  reinterpret_cast<HMENU>(IDC_DEMO_PRESS), instance, nullptr);
    HDC windowDC = GetDC(hwnd);
    demo.buttonDC = CreateCompatibleDC(windowDC);
    demo.buttonBitmap = CreateCompatibleBitmap(windowDC, DEMO_BUTTON_WIDTH, DEMO_BUTTON_HEIGHT);
    demo.buttonDefaultBitmap = SelectObject(demo.buttonDC, demo.buttonBitmap);
    ReleaseDC(hwnd, windowDC);
}

void on_destroy() {
    DemoState& demo = Demo();
    SelectObject(demo.buttonDC, demo.buttonDefaultBitmap);
    DeleteObject(demo.buttonBitmap);
    DeleteDC(demo.buttonDC);
    demo.buttonDC = nullptr;
    demo.buttonBitmap = nullptr;
    PostQuitMessage(0);
}

void on_command(HWND hwnd, WPARAM wParam) {
    switch (LOWORD(wParam)) {
        case IDM_DEMO_TOGGLE: {
            HMENU menu = GetMenu(hwnd);
            const bool checked = (GetMenuState(menu, IDM_DEMO_CHECKED, MF_BYCOMMAND) & MF_CHECKED);
            CheckMenuItem(menu, IDM_DEMO_CHECKED,
                          MF_BYCOMMAND | (checked ? MF_UNCHECKED : MF_CHECKED));
            break;
        }
        case IDM_DEMO_EXIT:
            SendMessageA(hwnd, WM_CLOSE, 0, 0);
            break;
        default:
            break;
    }
}

void add_trail_point(LPARAM lParam) {
    Demo().trail.push_back({x_of(lParam), y_of(lParam)});
}

LRESULT CALLBACK main_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_CREATE)
        log_message(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_CREATE:
            on_create(hwnd, reinterpret_cast<const CREATESTRUCTA*>(lParam)->hInstance);
            return 0;
        case WM_PAINT:
            compose_frame(hwnd);
            return 0;
        case WM_LBUTTONDOWN:
        case UM_DEMO_START_DRAG:
            SetCapture(hwnd);
            Demo().trail.clear();
            add_trail_point(lParam);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_MOUSEMOVE:
            if (GetCapture() == hwnd) {
                add_trail_point(lParam);
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            return 0;
        case WM_LBUTTONUP:
            if (GetCapture() == hwnd)
                add_trail_point(lParam);
            ReleaseCapture();
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_COMMAND:
            on_command(hwnd, wParam);
            return 0;
        case WM_DESTROY:
            on_destroy();
            return 0;
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK child_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    log_message(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_LBUTTONDOWN: {
            // The drag belongs to the main window from now on, as in the game's rows.
            POINT point = {x_of(lParam), y_of(lParam)};
            MapWindowPoints(hwnd, GetParent(hwnd), &point, 1);
            SetCapture(GetParent(hwnd));
            SendMessageA(GetParent(hwnd), UM_DEMO_START_DRAG, 0, MAKELPARAM(point.x, point.y));
            return 0;
        }
        case WM_PAINT:
            // The main window composes the whole client area, children included.
            ValidateRect(hwnd, nullptr);
            return 0;
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace

DemoState& Demo() {
    static DemoState state;
    return state;
}

std::vector<int>& DemoDialogCommands() {
    static std::vector<int> commands;
    return commands;
}

void RegisterDemoResources() {
    paint_icon(icon_pixels_32, 32);
    paint_icon(icon_pixels_16, 16);
    RegisterResourceTable(&demo_table);
}

HWND CreateDemoWindow(HINSTANCE instance) {
    Demo() = DemoState{};
    WNDCLASSA mainClass = {};
    mainClass.lpfnWndProc = main_proc;
    mainClass.hInstance = instance;
    mainClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_DEMO));
    mainClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    mainClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    mainClass.lpszClassName = "QtDemoMain";
    WNDCLASSA childClass = {};
    childClass.lpfnWndProc = child_proc;
    childClass.hInstance = instance;
    childClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    childClass.lpszClassName = "QtDemoChild";
    if (!RegisterClassA(&mainClass) || !RegisterClassA(&childClass))
        return nullptr;
    return CreateWindowExA(0, "QtDemoMain", "Qt Demo", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0,
                           0, DEMO_OUTER_WIDTH, DEMO_OUTER_HEIGHT, nullptr,
                           LoadMenuA(instance, MAKEINTRESOURCEA(DEMO_MENU)), instance, nullptr);
}

HWND& DemoDialogWindow() {
    static HWND dialog = nullptr;
    return dialog;
}

INT_PTR CALLBACK DemoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            DemoDialogWindow() = dialog;
            DemoDialogCommands().push_back(-1);
            return TRUE;
        case WM_CLOSE:
            DemoDialogCommands().push_back(-2);
            return FALSE;
        case WM_COMMAND:
            DemoDialogCommands().push_back(LOWORD(wParam));
            if (LOWORD(wParam) == IDOK) {
                EndDialog(dialog, 7);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}
