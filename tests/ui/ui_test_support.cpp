// The shared helpers of the front end's tests: pixel reads, the message log, game snapshots,
// the tick search and the core's replay of the computer's moves.
#include "tests/ui/ui_test_support.h"

#include <cstdio>
#include <sstream>

#include "core/candidate_tree.h"
#include "core/code.h"
#include "platform/backend.h"
#include "platform/gdi_bridge.h"
#include "platform/resources.h"
#include "res/resource.h"
#include "ui/layout.h"

namespace {

std::uint32_t BitmapResourcePixel(int id, int x, int y) {
    const BitmapResource* bitmap = FindBitmapResource(id);
    if (!bitmap || x < 0 || y < 0 || x >= bitmap->width || y >= bitmap->height) {
        return 0xFFFFFFFF;
    }
    return bitmap->pixels[y * bitmap->width + x] & 0xFFFFFF;
}

}  // namespace

std::uint32_t PegPixel(int color, int x, int y) {
    return BitmapResourcePixel(IDB_PEG1 - 1 + color, x, y);
}

std::uint32_t NumberedPegPixel(int color, int x, int y) {
    return BitmapResourcePixel(IDB_NUMBERED_PEG1 - 1 + color, x, y);
}

std::uint32_t FramePixel(int x, int y) {
    return TestDCPixel(MainWindow()->backBuffer, x, y);
}

int FeedbackSlotShown(int rowRight, int rowTop, int slot) {
    int left = rowRight - kFeedbackSlots[slot].fromRightL;
    int top = rowTop + kFeedbackSlots[slot].fromTopT;
    std::uint32_t fill = FramePixel(left + 2, top + 7);
    std::uint32_t dot = FramePixel(left + 7, top + 7);
    if (fill == kBlack && dot == kBlack)
        return 2;
    if (fill == kWhite && dot == kWhite)
        return 1;
    if (fill == kGrey && dot == kBlack)
        return 0;
    return -1;
}

std::uint32_t TicksWithoutComputerWin(int moves, std::uint32_t from) {
    for (std::uint32_t ticks = from;; ++ticks) {
        CoreGame game = StartRandomCodeGame(ticks);
        bool won = false;
        for (int k = 0; k < moves && !won; ++k) {
            won = IsFourBlacks(MakeComputerGuess(&game.solver).feedback);
        }
        FreeCandidateNode(game.solver.tree);
        if (!won) {
            return ticks;
        }
    }
}

std::vector<ComputerMove> ReplayComputerMoves(std::uint32_t ticks, const Code& target,
                                              const std::vector<std::uint64_t>& drawsBefore) {
    SolverState solver{};
    solver.tree = BuildDistinctColorTree();
    solver.target = target;
    std::vector<ComputerMove> moves;
    for (std::uint64_t draws : drawsBefore) {
        SeedRandom(ticks);
        for (std::uint64_t i = 0; i < draws; ++i) {
            NextRandom();
        }
        moves.push_back(MakeComputerGuess(&solver));
    }
    FreeCandidateNode(solver.tree);
    return moves;
}

namespace {

std::uint32_t ActiveRows() {
    const GameState* game = MainGame();
    std::uint32_t mask = 0;
    for (int i = 0; i < kBoardRows; ++i) {
        if (game->playerRows[i] && game->playerRows[i]->active)
            mask |= 1u << i;
        if (game->computerRows[i] && game->computerRows[i]->active)
            mask |= 1u << (11 + i);
    }
    if (game->codeSettingRow && game->codeSettingRow->active)
        mask |= 1u << 10;
    return mask;
}

const char* PrivateName(const std::string& receiver, UINT message) {
    bool main = receiver == "main";
    bool computer = receiver.rfind("comp", 0) == 0;
    switch (message) {
        case 1025:
            return main ? "ADVANCE_ROW" : "ACTIVATE_ROW";
        case 1026:
            return "COLOR_PLACED";
        case 1029:
            return "DROP_PEG";
        case 1030:
            return main ? "GAME_OVER" : "SCORE_ROW";
        case 1031:
            return "PICK_UP_PEG";
        case 1032:
            return "COMPUTER_GUESS";
        case 1033:
            return computer ? "RESET_SOLVER" : "NEW_GAME";
        case 1034:
            return "PLAYER_CODE_SET";
        case 1035:
            return "SET_BACKBUFFER";
    }
    return "UNKNOWN";
}

std::vector<std::uint32_t> BitmapCopy(HBITMAP bitmap, int* width, int* height) {
    PixelView view{};
    std::vector<std::uint32_t> pixels;
    if (!PlatformBitmapPixels(bitmap, &view)) {
        *width = *height = 0;
        return pixels;
    }
    *width = view.width;
    *height = view.height;
    for (int y = 0; y < view.height; ++y) {
        const std::uint32_t* row = view.pixels + y * view.stride;
        pixels.insert(pixels.end(), row, row + view.width);
    }
    return pixels;
}

}  // namespace

std::string WindowName(HWND window) {
    const MainWindowState* w = MainWindow();
    if (window == w->window)
        return "main";
    if (window == w->codeSettingRowWindow)
        return "code";
    for (int i = 0; i < kBoardRows; ++i) {
        if (window == w->playerRowWindows[i])
            return "row" + std::to_string(i);
        if (window == w->computerRowWindows[i])
            return "comp" + std::to_string(i);
    }
    return "other";
}

void MessageLog::Start() {
    TestSetMessageSpy(&MessageLog::Spy, this);
}
void MessageLog::Stop() {
    TestSetMessageSpy(nullptr, nullptr);
}

void MessageLog::Spy(void* context, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static_cast<MessageLog*>(context)->messages_.push_back(
        {hwnd, message, wParam, lParam, ActiveRows(), RandomDrawCount()});
}

std::vector<std::string> MessageLog::PrivateChain() const {
    std::vector<std::string> chain;
    for (const LoggedMessage& m : messages_) {
        if (m.message >= WM_USER) {
            std::string receiver = WindowName(m.window);
            chain.push_back(std::string(PrivateName(receiver, m.message)) + ">" + receiver);
        }
    }
    return chain;
}

int MessageLog::Count(HWND window, UINT message) const {
    int count = 0;
    for (const LoggedMessage& m : messages_) {
        if (m.window == window && m.message == message)
            ++count;
    }
    return count;
}

GameSnapshot TakeSnapshot() {
    GameSnapshot s{};
    static_cast<GameRecords&>(s) = CopyGameRecords();
    int width = 0;
    int height = 0;
    s.frame = BitmapCopy(PlatformSelectedBitmap(MainWindow()->backBuffer), &width, &height);
    s.screen =
        BitmapCopy(PlatformWindowSurface(MainWindow()->window), &s.screenWidth, &s.screenHeight);
    return s;
}

void GameOverWatcher::Start() {
    TestSetModalHook(&GameOverWatcher::Hook, this);
}
void GameOverWatcher::Stop() {
    TestSetModalHook(nullptr, nullptr);
}

void GameOverWatcher::SetActionInsideBox(void (*action)(void*), void* context) {
    action_ = action;
    actionContext_ = context;
}

void GameOverWatcher::Hook(void* context, const TestModalRecord& record) {
    GameOverWatcher* self = static_cast<GameOverWatcher*>(context);
    if (record.isDialog || record.text != "Game Over") {
        return;
    }
    self->snapshots_.push_back(TakeSnapshot());
    if (self->action_ && self->snapshots_.size() == 1) {
        self->action_(self->actionContext_);
    }
}

void GameWindowTest::StartProgram(std::uint32_t ticks) {
    TestResetPlatform();
    TestSetTickCount(ticks);
    ticks_ = ticks;
    HINSTANCE instance = PlatformModuleHandle();
    ASSERT_TRUE(RegisterWindowClasses(instance));
    drawsAtStart_ = RandomDrawCount();
    main_ = CreateMainWindow(instance);
    ASSERT_NE(main_, nullptr);
    ShowWindow(main_, SW_SHOWNORMAL);
    UpdateWindow(main_);
    TestPumpUntilIdle();
}

void GameWindowTest::TearDown() {
    TestSetMessageSpy(nullptr, nullptr);
    TestSetModalHook(nullptr, nullptr);
    TestResetPlatform();
}

void GameWindowTest::DragPaletteTo(int color, POINT to) {
    POINT from = PaletteCentre(color);
    TestDrag(main_, from.x, from.y, to.x, to.y);
}

void GameWindowTest::SetCodeByDragging(const Code& code) {
    for (int q = 0; q < 4; ++q) {
        DragPaletteTo(code[q], CodeSettingHoleCentre(q));
    }
}

void GameWindowTest::PlayRow(const Code& guess) {
    int row = Game().currentRow;
    for (int q = 0; q < 4; ++q) {
        DragPaletteTo(guess[q], PlayerHoleCentre(row, q));
    }
}

::testing::AssertionResult PixelsMatch(HDC dc, const Picture& expected) {
    Picture shown;
    shown.width = expected.width;
    shown.height = expected.height;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            shown.rgb.push_back(TestDCPixel(dc, x, y));
        }
    }
    const std::string differences = PictureDifferences(expected, shown);
    if (differences.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << differences;
}
