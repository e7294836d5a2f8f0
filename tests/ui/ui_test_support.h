// Helpers for the front end's headless tests: a fresh game window on the null backend with a
// fixed tick count, mouse gestures at the layout's points (tests/support/game_view.h), a log
// of the messages the windows receive, snapshots taken while the "Game Over" box is open, and
// the core's own replay of the computer's moves for the same generator state.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/guess_selection.h"
#include "platform/test_driver.h"
#include "tests/support/game_view.h"
#include "tests/support/pictures.h"
#include "tests/ui/game_test_data.h"
#include "ui/layout.h"
#include "ui/main_window.h"

constexpr std::uint32_t kDefaultTicks = 4242;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kGrey = 0x808080;

// The colour a peg picture has at (x, y) of its 32 x 32 square, from the compiled resource.
std::uint32_t PegPixel(int color, int x, int y);
// The same for the peg picture with the colour number.
std::uint32_t NumberedPegPixel(int color, int x, int y);
// The pixel of the composed frame (the back buffer) at a layout point.
std::uint32_t FramePixel(int x, int y);
// The state of feedback slot j of a row box: 2 black peg, 1 white peg, 0 empty slot, -1 none
// of these (no slot drawn there), read at a point inside the slot and off its dot.
int FeedbackSlotShown(int rowRight, int rowTop, int slot);

// The first tick count from `from` on whose game, with the player's code drawn by the Random
// command, gives the computer no four blacks in its first `moves` moves. Played with the core
// alone, the draws in the order the program makes them.
std::uint32_t TicksWithoutComputerWin(int moves, std::uint32_t from = 1);

// What the core's solver does on the same generator: move k starts after drawsBefore[k]
// values drawn since SeedRandom(ticks). Reseeds the generator.
std::vector<ComputerMove> ReplayComputerMoves(std::uint32_t ticks, const Code& target,
                                              const std::vector<std::uint64_t>& drawsBefore);

// One message as a window procedure received it, with the active flags of the 21 rows at that
// moment (bit i player row i, bit 10 code-setting row, bit 11 + i computer row i) and the
// generator's draw count.
struct LoggedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::uint32_t activeRows;
    std::uint64_t draws;
};

class MessageLog {
public:
    void Start();
    void Stop();
    void Clear() { messages_.clear(); }
    const std::vector<LoggedMessage>& All() const { return messages_; }
    // The private messages (WM_USER and up) as "NAME>receiver", e.g. "SCORE_ROW>row3".
    std::vector<std::string> PrivateChain() const;
    int Count(HWND window, UINT message) const;

private:
    static void Spy(void* context, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    std::vector<LoggedMessage> messages_;
};

// "main", "code", "rowN", "compN" or "other".
std::string WindowName(HWND window);

// The game as it stood at one moment: its records and its pictures.
struct GameSnapshot : GameRecords {
    std::vector<std::uint32_t> frame;   // the back buffer, 640 x 500
    std::vector<std::uint32_t> screen;  // the window's client surface, as shown
    int screenWidth;
    int screenHeight;
};
GameSnapshot TakeSnapshot();

// Watches the modal UI: a snapshot at the opening of each "Game Over" box, and an optional
// action run inside the first one, as the user may act while it is open.
class GameOverWatcher {
public:
    void Start();
    void Stop();
    void SetActionInsideBox(void (*action)(void* context), void* context);
    const std::vector<GameSnapshot>& Snapshots() const { return snapshots_; }

private:
    static void Hook(void* context, const TestModalRecord& record);
    std::vector<GameSnapshot> snapshots_;
    void (*action_)(void*) = nullptr;
    void* actionContext_ = nullptr;
};

// A fresh program on the null backend for each test: classes registered, main window created
// and shown with the tick count fixed, queue pumped.
class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override { StartProgram(kDefaultTicks); }
    void TearDown() override;

    // Resets the layer and starts the program anew; the draws count from here.
    void StartProgram(std::uint32_t ticks);

    GameState& Game() { return *MainGame(); }
    MainWindowState& Parts() { return *MainWindow(); }
    RowState& PlayerRow(int i) { return *Game().playerRows[i]; }
    RowState& CodeRow() { return *Game().codeSettingRow; }
    RowState& ComputerRow(int i) { return *Game().computerRows[i]; }

    void Press(POINT p) { TestPressMouse(main_, p.x, p.y); }
    void Move(POINT p) { TestMoveMouse(main_, p.x, p.y); }
    void Release(POINT p) { TestReleaseMouse(main_, p.x, p.y); }
    void DragPaletteTo(int color, POINT to);
    // Drags the four colours into the code-setting row, holes 0 to 3.
    void SetCodeByDragging(const Code& code);
    // Drags the four colours into the holes of the active player's row.
    void PlayRow(const Code& guess);
    void ClickRandom() { TestClickButton(Parts().randomButton); }

    std::uint32_t ticks_ = 0;
    std::uint64_t drawsAtStart_ = 0;
    HWND main_ = nullptr;
};

// Compares what a DC shows from (0, 0) with the expected picture, every pixel; the message
// lists the first differences.
::testing::AssertionResult PixelsMatch(HDC dc, const Picture& expected);
