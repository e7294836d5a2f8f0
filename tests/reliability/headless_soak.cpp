// The soak player: one WinMain run on the null backend in which a plain player sets its code
// with the Random button and drags random available colours into the holes, row after row,
// until the game ends; the "Game Over" box is answered and the next game begins. Memory and
// GDI objects are read inside the box of the warm-up's last game and of the last game.
#include "tests/reliability/headless_soak.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/test_driver.h"
#include "res/resource.h"
#include "tests/reliability/play_invariants.h"
#include "tests/reliability/random_input.h"
#include "ui/layout.h"
#include "ui/main_window.h"

namespace {

constexpr std::uint64_t kModeCycle = 100;  // games; a few of each cycle run without the computer

bool SameCounts(const GdiObjectCounts& a, const GdiObjectCounts& b) {
    return a.pens == b.pens && a.windowDCs == b.windowDCs && a.memoryDCs == b.memoryDCs &&
           a.colorBitmaps == b.colorBitmaps && a.monoBitmaps == b.monoBitmaps;
}

class SoakPlayer {
public:
    explicit SoakPlayer(const SoakOptions& options) : options_(options), random_(options.seed) {}
    SoakResult Run();

private:
    static void IdleHook(void* self) { static_cast<SoakPlayer*>(self)->AtIdle(); }
    static void ModalHook(void* self, const TestModalRecord& record) {
        static_cast<SoakPlayer*>(self)->GameEnded(record);
    }
    void AtIdle();
    void PressOnAvailableColour(const GameState& game);
    void GameEnded(const TestModalRecord& record);
    void Fail(const std::string& what);

    SoakOptions options_;
    PlayRandom random_;
    SoakResult result_{};
    HWND main_ = nullptr;
    bool buttonDown_ = false;
    POINT target_ = {0, 0};
    std::vector<UINT> commands_;  // menu commands for the next idles
};

SoakResult SoakPlayer::Run() {
    result_.passed = true;
    TestResetPlatform();
    TestSetTickCount(static_cast<std::uint32_t>(random_.Next()));
    TestSetIdleHook(&SoakPlayer::IdleHook, this);
    TestSetModalHook(&SoakPlayer::ModalHook, this);
    const auto start = std::chrono::steady_clock::now();
    static char commandLine[] = "";
    const int exitCode = WinMain(PlatformModuleHandle(), nullptr, commandLine, SW_SHOWDEFAULT);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    result_.seconds = elapsed.count();
    if (exitCode != 0 || TestIdleQuitCount() != 0) {
        Fail("the program did not end through its own quit with code 0");
    }
    TestSetModalHook(nullptr, nullptr);
    TestSetIdleHook(nullptr, nullptr);
    TestResetPlatform();
    return result_;
}

void SoakPlayer::AtIdle() {
    if (main_ == nullptr) {
        main_ = MainWindow()->window;
    }
    if (!result_.passed || result_.games >= options_.games) {
        PlatformCloseRequested(main_);
        return;
    }
    const GameState& game = *MainGame();
    if (buttonDown_) {
        PlatformMouseInput(main_, WM_LBUTTONUP, target_.x, target_.y);
        buttonDown_ = false;
        ++result_.drops;
    } else if (!commands_.empty()) {
        PlatformMenuCommand(main_, commands_.back());
        commands_.pop_back();
    } else if (game.currentRow == -1) {
        PlatformButtonClicked(MainWindow()->randomButton);
    } else if (game.currentRow >= 0 && game.currentRow < kBoardRows) {
        PressOnAvailableColour(game);
    } else {
        Fail("the program waits for input with no row to play");
    }
    if (!PlatformHasPendingMessages()) {
        Fail("the player's action left nothing for the program to do");
        PlatformCloseRequested(main_);
    }
}

// A press on a random colour that the palette offers, to be released over the first empty
// hole of the active row.
void SoakPlayer::PressOnAvailableColour(const GameState& game) {
    const int row = game.currentRow;
    const RowState& record = *game.playerRows[row];
    int hole = 0;
    while (hole < 3 && record.holes[hole] != 0) {
        ++hole;
    }
    std::vector<int> colours;
    for (int c = 1; c <= kColorCount; ++c) {
        if (game.paletteAvailable[c - 1]) {
            colours.push_back(c);
        }
    }
    const int colour = colours[random_.Between(0, static_cast<int>(colours.size()) - 1)];
    const POINT from = PalettePegCentre(colour);
    PlatformMouseInput(main_, WM_LBUTTONDOWN, from.x, from.y);
    target_ = POINT{kPlayerRowLeft + kHolePitch * hole + kHolePitch / 2,
                    BoardRowTop(row) + kRowHeight / 2};
    buttonDown_ = true;
}

void SoakPlayer::GameEnded(const TestModalRecord& record) {
    if (record.isDialog || record.text != "Game Over") {
        Fail("an unexpected modal box or dialog: \"" + record.text + "\"");
        return;
    }
    ++result_.games;
    TestClearModalLog();
    const std::string broken = CheckPlayInvariants(CapturePlayView(false));
    if (!broken.empty()) {
        Fail(broken);
    }
    if (result_.games == options_.warmUpGames) {
        result_.before = ReadMemoryFigures();
        result_.objectsBefore = PlatformLiveGdiObjects();
    }
    if (result_.games == options_.games) {
        result_.after = ReadMemoryFigures();
        result_.objectsAfter = PlatformLiveGdiObjects();
        if (options_.games >= options_.warmUpGames &&
            !SameCounts(result_.objectsBefore, result_.objectsAfter)) {
            Fail("the number of live GDI objects changed between the warm-up and the end");
        }
    }
    // Each cycle: five games without the computer, then the rest with it, the automatic
    // random code turned on or off halfway.
    const std::uint64_t phase = result_.games % kModeCycle;
    const bool computer = MainGame()->playVsComputer;
    if ((phase == 0 && computer) || (phase == 5 && !computer)) {
        commands_.push_back(IDM_PLAY_VS_COMPUTER);
    } else if (phase == kModeCycle / 2 && computer) {
        commands_.push_back(IDM_AUTO_RANDOM_CODE);
    }
    TestQueueMessageBoxAnswer(IDOK);
}

void SoakPlayer::Fail(const std::string& what) {
    if (result_.passed) {
        result_.passed = false;
        result_.failure = what;
    }
}

long ReadStatusKiB(const char* text, const char* key) {
    const char* line = std::strstr(text, key);
    return line != nullptr ? std::strtol(line + std::strlen(key), nullptr, 10) : -1;
}

}  // namespace

MemoryFigures ReadMemoryFigures() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return MemoryFigures{-1, -1};
    }
    char text[8192];
    const std::size_t length = std::fread(text, 1, sizeof text - 1, status);
    std::fclose(status);
    text[length] = '\0';
    return MemoryFigures{ReadStatusKiB(text, "VmHWM:"), ReadStatusKiB(text, "VmRSS:")};
}

SoakResult RunHeadlessSoak(const SoakOptions& options) {
    SoakPlayer player(options);
    return player.Run();
}
