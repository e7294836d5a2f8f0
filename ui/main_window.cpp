// The entry point, the three window classes and the main window: its creation with every
// child and the first game, the frame composed in full in the back buffer and copied to the
// window, the end of a game with its one "Game Over" box, and the turn flow's messages handed
// to the core.
#include "ui/main_window.h"

#include "core/code.h"
#include "res/resource.h"
#include "ui/board_row_window.h"
#include "ui/colour_numbers.h"
#include "ui/commands_dialogs.h"
#include "ui/computer_row_window.h"
#include "ui/dragging.h"
#include "ui/drawing.h"
#include "ui/hint_box.h"
#include "ui/keyboard_play.h"
#include "ui/layout.h"
#include "ui/texts.h"

const char kMainClassName[] = "Vexapeg";
const char kBoardRowClassName[] = "Vexapeg Child window";
const char kComputerRowClassName[] = "Vexapeg Child Comp window";

namespace {

// The turn flow's port: every event becomes a synchronous send to the window it names.
void SendTurnEvent(void* context, TurnReceiver receiver, int row, std::uint32_t message,
                   std::uintptr_t wParam, std::intptr_t lParam) {
    const MainWindowState* w = static_cast<const MainWindowState*>(context);
    HWND target = nullptr;
    switch (receiver) {
        case TurnReceiver::Main:
            target = w->window;
            break;
        case TurnReceiver::PlayerRow:
            target = w->playerRowWindows[row];
            break;
        case TurnReceiver::CodeSettingRow:
            target = w->codeSettingRowWindow;
            break;
        case TurnReceiver::ComputerRow:
            target = w->computerRowWindows[row];
            break;
    }
    SendMessageA(target, message, wParam, lParam);
}

void ClearBackBuffer(void* context) {
    const MainWindowState* w = static_cast<const MainWindowState*>(context);
    BitBlt(w->backBuffer, 0, 0, kBackBufferWidth, kBackBufferHeight, nullptr, 0, 0, WHITENESS);
}

void InvalidateMain(void* context, bool erase) {
    const MainWindowState* w = static_cast<const MainWindowState*>(context);
    InvalidateRect(w->window, nullptr, erase ? TRUE : FALSE);
}

ATOM RegisterClassWith(HINSTANCE instance, const char* name, WNDPROC procedure, HICON icon) {
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = name;
    return RegisterClassA(&windowClass);
}

HWND CreateChild(const char* className, const char* text, int x, int y, int width, int height,
                 HWND parent, int id, HINSTANCE instance) {
    return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

void BindRecord(HWND row, RowState* record) {
    SetWindowLongPtrA(row, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
}

// The back buffer and the button picture, both white, made with a DC of the window. Creation
// makes them after seeding the generator and before drawing the computer's code.
void CreateMemoryPictures(HWND window) {
    MainWindowState& mainWindow = *MainWindow();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    mainWindow.backBuffer =
        CreateWhitePicture(dc, kBackBufferWidth, kBackBufferHeight, &mainWindow.backBufferBitmap);
    mainWindow.buttonImage = CreateWhitePicture(dc, kRandomButtonWidth, kRandomButtonHeight,
                                                &mainWindow.buttonImageBitmap);
    EndPaint(window, &paint);
}

// The 21 row windows, each bound to its record, and the first game opened in its code-setting
// phase.
void CreateRowWindows(HWND window, HINSTANCE instance) {
    GameState& game = *MainGame();
    MainWindowState& mainWindow = *MainWindow();
    for (int i = 0; i < kBoardRows; ++i) {
        HWND row = CreateChild(kBoardRowClassName, nullptr, kPlayerRowLeft, BoardRowTop(i),
                               kRowWidth, kRowHeight, window, i, instance);
        mainWindow.playerRowWindows[i] = row;
        BindRecord(row, game.playerRows[i]);
    }
    for (int i = 0; i < kBoardRows; ++i) {
        HWND row = CreateChild(kComputerRowClassName, nullptr, kComputerRowLeft, BoardRowTop(i),
                               kRowWidth, kRowHeight, window, i, instance);
        mainWindow.computerRowWindows[i] = row;
        BindRecord(row, game.computerRows[i]);
    }
    mainWindow.codeSettingRowWindow =
        CreateChild(kBoardRowClassName, nullptr, kCodeSettingRowLeft, kCodeSettingRowTop,
                    kCodeSettingRowWidth, kRowHeight, window, 0, instance);
    BindRecord(mainWindow.codeSettingRowWindow, game.codeSettingRow);
    OpenFirstGame(&game, &mainWindow.port);
}

void OnCreate(HWND window, const CREATESTRUCTA* creation) {
    GameState& game = *MainGame();
    MainWindowState& mainWindow = *MainWindow();
    mainWindow = MainWindowState{};
    mainWindow.window = window;
    mainWindow.port = TurnPort{&mainWindow, SendTurnEvent, ClearBackBuffer, InvalidateMain};
    game = GameState{};
    InitGameOptions(&game);
    ResetColourNumbers();
    HINSTANCE instance = creation->hInstance;
    mainWindow.instance = instance;

    SetMenu(window, LoadMenuA(instance, MAKEINTRESOURCEA(IDR_MAIN_MENU)));
    PlaceMainWindow(window, game.playVsComputer);
    LoadPegBitmaps(instance, mainWindow.pegBitmaps);
    SeedRandom(GetTickCount());
    CreateMemoryPictures(window);
    DrawRandomCode(game.computerCode);
    AllocateRowStates(&game);
    CreateRowWindows(window, instance);
    mainWindow.randomButton = CreateChild(
        "button", LoadText(instance, IDS_RANDOM).c_str(), kRandomButtonLeft, kRandomButtonTop,
        kRandomButtonWidth, kRandomButtonHeight, window, static_cast<int>(IDC_RANDOM), instance);

    LPARAM backBuffer = reinterpret_cast<LPARAM>(mainWindow.backBuffer);
    SendMessageA(mainWindow.playerRowWindows[0], UM_SET_BACKBUFFER, 0, backBuffer);
    SendMessageA(mainWindow.computerRowWindows[0], UM_SET_BACKBUFFER, 0, backBuffer);
    SendMessageA(window, WM_PAINT, 0, 0);
}

// The frame: rows, button picture, palette, dragged peg and revealed code, in that order of
// layers, then the whole back buffer onto the window.
void ComposeFrame(HWND window) {
    GameState& game = *MainGame();
    MainWindowState& mainWindow = *MainWindow();
    HDC backBuffer = mainWindow.backBuffer;
    BitBlt(backBuffer, 0, 0, kBackBufferWidth, kBackBufferHeight, nullptr, 0, 0, WHITENESS);
    for (HWND row : mainWindow.computerRowWindows) {
        SendMessageA(row, WM_PAINT, 0, 0);
    }
    for (HWND row : mainWindow.playerRowWindows) {
        SendMessageA(row, WM_PAINT, 0, 0);
    }
    SendMessageA(mainWindow.codeSettingRowWindow, WM_PAINT, 0, 0);

    SendMessageA(mainWindow.randomButton, WM_PRINT,
                 reinterpret_cast<WPARAM>(mainWindow.buttonImage), PRF_CLIENT);
    BitBlt(backBuffer, kRandomButtonLeft, kRandomButtonTop, kRandomButtonWidth, kRandomButtonHeight,
           mainWindow.buttonImage, 0, 0, SRCCOPY);

    const HBITMAP* pegs = ShownPegBitmaps(mainWindow.pegBitmaps);
    for (int c = 1; c <= kColorCount; ++c) {
        if (game.paletteAvailable[c - 1] && c != game.dragColor) {
            DrawPeg(backBuffer, kPaletteLeft, PalettePegTop(c), pegs[c - 1]);
        }
    }
    HDC windowDC = GetDC(window);
    if (game.dragColor != 0) {
        DrawPeg(backBuffer, game.dragX - game.dragOffsetX, game.dragY - game.dragOffsetY,
                pegs[game.dragColor - 1]);
    }
    if (game.gameOver) {
        for (int i = 0; i < kHoleCount; ++i) {
            DrawPeg(backBuffer, kRevealedCodeLeft + kHolePitch * i, kRevealedCodeTop,
                    pegs[game.computerCode[i] - 1]);
        }
    }
    BitBlt(windowDC, 0, 0, kBackBufferWidth, kBackBufferHeight, backBuffer, 0, 0, SRCCOPY);
    ValidateRect(window, nullptr);
    ReleaseDC(window, windowDC);
}

// After the frame of an ended game: its "Game Over" box, then a new game. The box has no
// owner, so the window stays usable while it is open and may be painted again meanwhile (a
// drag, an expose): such paints show the ended game's frame but neither open a second box nor
// start a second game. A new game that the player started from the menu meanwhile is the one
// that follows the ended game.
void EndGameAfterPaint(HWND window) {
    GameState& game = *MainGame();
    MainWindowState& mainWindow = *MainWindow();
    if (!game.gameOver || mainWindow.gameOverBoxOpen) {
        return;
    }
    mainWindow.gameOverBoxOpen = true;
    MessageBoxA(nullptr, LoadText(mainWindow.instance, IDS_GAME_OVER).c_str(), "", MB_OK);
    mainWindow.gameOverBoxOpen = false;
    if (game.gameOver) {
        SendMessageA(window, UM_NEW_GAME, 0, 0);
    }
}

void OnDestroy() {
    GameState& game = *MainGame();
    MainWindowState& mainWindow = *MainWindow();
    FreeRowStates(&game);
    DeleteDC(mainWindow.backBuffer);
    DeleteObject(mainWindow.backBufferBitmap);
    DeleteDC(mainWindow.buttonImage);
    DeleteObject(mainWindow.buttonImageBitmap);
    mainWindow.backBuffer = nullptr;
    mainWindow.backBufferBitmap = nullptr;
    mainWindow.buttonImage = nullptr;
    mainWindow.buttonImageBitmap = nullptr;
    PostQuitMessage(0);
}

}  // namespace

bool RegisterWindowClasses(HINSTANCE instance) {
    HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_APP));
    if (!RegisterClassWith(instance, kMainClassName, MainWindowProc, icon)) {
        return false;
    }
    RegisterClassWith(instance, kBoardRowClassName, BoardRowWindowProc, nullptr);
    RegisterClassWith(instance, kComputerRowClassName, ComputerRowWindowProc, nullptr);
    return true;
}

HWND CreateMainWindow(HINSTANCE instance) {
    return CreateWindowExA(0, kMainClassName, "Vexapeg", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                           nullptr, instance, nullptr);
}

int RunMessageLoop() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
        // The release ends a press on the Random button, whether it clicked or slid off.
        if (message.message == WM_LBUTTONUP) {
            KeepFocusOnBoard(MainWindow()->window);
        }
    }
    return static_cast<int>(message.wParam);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    GameState& game = *MainGame();
    MainWindowState& mainWindow = *MainWindow();
    switch (message) {
        case WM_CREATE:
            OnCreate(window, reinterpret_cast<const CREATESTRUCTA*>(lParam));
            return 0;
        case WM_PAINT:
            ComposeFrame(window);
            EndGameAfterPaint(window);
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_COMMAND:
            OnCommand(window, wParam);
            return 0;
        case WM_LBUTTONDOWN:
            OnPalettePress(window, lParam);
            return 0;
        case WM_MOUSEMOVE:
            OnDragMouseMove(window, lParam);
            return 0;
        case WM_LBUTTONUP:
            OnDragRelease(window, lParam);
            return 0;
        case WM_CAPTURECHANGED:
            OnCaptureLost(window, reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_KEYDOWN:
            OnBoardKey(window, wParam);
            return 0;
        case UM_ADVANCE_ROW:
            AdvanceRow(&game, &mainWindow.port);
            UpdateHintItem(window);
            return 0;
        case UM_COLOR_PLACED:
            MarkColorPlaced(&game, static_cast<std::int32_t>(wParam));
            return 0;
        case UM_GAME_OVER:
            MarkGameOver(&game);
            UpdateHintItem(window);
            return 0;
        case UM_PICK_UP_PEG:
            OnPickUpPeg(window, wParam, lParam);
            return 0;
        case UM_NEW_GAME:
            StartNewGame(&game, &mainWindow.port);
            UpdateHintItem(window);
            return 0;
        case UM_PLAYER_CODE_SET:
            SetPlayerCode(&game, &mainWindow.port, wParam, lParam);
            UpdateHintItem(window);
            return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    if (!RegisterWindowClasses(instance)) {
        MessageBoxA(nullptr, LoadText(instance, IDS_REQUIRES_NT).c_str(), "Vexapeg", MB_ICONERROR);
        return 0;
    }
    HWND window = CreateMainWindow(instance);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return RunMessageLoop();
}
