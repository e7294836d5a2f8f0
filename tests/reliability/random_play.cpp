// The random-play driver: program instances run through WinMain on the null backend, the
// idle hook that checks and injects between events, the modal hook that answers boxes and
// dialogs (and plays on inside the "Game Over" box, which has no owner), a message spy that
// counts and watches the chains, and the GDI accounting of every instance.
#include "tests/reliability/random_play.h"

#include <windows.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <deque>
#include <map>
#include <vector>

#include "platform/backend.h"
#include "platform/gdi_bridge.h"
#include "platform/test_driver.h"
#include "res/resource.h"
#include "tests/reliability/play_invariants.h"
#include "tests/reliability/random_input.h"
#include "ui/board_row_window.h"
#include "ui/colour_numbers.h"
#include "ui/computer_row_window.h"
#include "ui/drawing.h"
#include "ui/main_window.h"

namespace {

constexpr int kMaxModalDepthForInput = 3;
constexpr std::size_t kRecentEvents = 16;
constexpr int kPegSets = 3;  // the main window's and one per row class

std::string Printf(const char* pattern, long long a, long long b = 0, long long c = 0) {
    char text[200];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

std::string CountsText(const GdiObjectCounts& c) {
    return Printf("pens %lld, window DCs %lld, memory DCs %lld", c.pens, c.windowDCs, c.memoryDCs) +
           Printf(", colour bitmaps %lld, mono bitmaps %lld", c.colorBitmaps, c.monoBitmaps);
}

bool SameCounts(const GdiObjectCounts& a, const GdiObjectCounts& b) {
    return a.pens == b.pens && a.windowDCs == b.windowDCs && a.memoryDCs == b.memoryDCs &&
           a.colorBitmaps == b.colorBitmaps && a.monoBitmaps == b.monoBitmaps;
}

bool BitmapAlive(HBITMAP bitmap) {
    PixelView view;
    return bitmap != nullptr && PlatformBitmapPixels(bitmap, &view);
}

std::vector<HBITMAP> PegBitmapsOfThisRun() {
    std::vector<HBITMAP> bitmaps;
    for (int c = 0; c < kColorCount; ++c) {
        bitmaps.push_back(MainWindow()->pegBitmaps[c]);
        bitmaps.push_back(BoardRowClass().pegBitmaps[c]);
        bitmaps.push_back(ComputerRowClass().pegBitmaps[c]);
    }
    return bitmaps;
}

class Driver {
public:
    explicit Driver(const RandomPlayOptions& options)
        : options_(options), random_(options.seed), chooser_(&random_) {}
    RandomPlayResult Run();

private:
    static void IdleHook(void* self) { static_cast<Driver*>(self)->AtIdle(); }
    static void ModalHook(void* self, const TestModalRecord& record) {
        static_cast<Driver*>(self)->InsideModal(record);
    }
    static void Spy(void* self, HWND hwnd, UINT message, WPARAM, LPARAM) {
        static_cast<Driver*>(self)->Watch(hwnd, message);
    }

    bool RunInstance();
    void AtIdle();
    void InsideModal(const TestModalRecord& record);
    void InsideDialog(const TestModalRecord& record);
    void InsideGameOverBox();
    void PlayInsideModal(int events);
    void InjectNext(bool insideModal);
    void Inject(const InputEvent& event);
    void Watch(HWND hwnd, UINT message);
    void CheckAfterEvent(bool atMessageLoop);
    void CheckObjectsBetweenEvents();
    void CheckModalLog();
    void CheckExit(int exitCode);
    void ReleasePegBitmaps();
    void NoteNumberedPegs();
    int NumberedPegsHeld() const;
    void Violation(const std::string& what);
    void Note(const std::string& line);
    bool MainAlive() const;
    bool BudgetSpent() const { return result_.stats.events >= options_.events; }

    RandomPlayOptions options_;
    PlayRandom random_;
    InputChooser chooser_;
    RandomPlayResult result_{};
    bool failed_ = false;
    HWND main_ = nullptr;
    int modalDepth_ = 0;
    std::uint64_t lastChecked_ = 0;
    std::deque<std::string> recent_;
    std::string chainViolation_;
    std::map<HWND, std::vector<int>> expectedAnswers_;
    GdiObjectCounts baseline_{};
    bool pegObjectsBefore_ = false;
    HBITMAP madeBitmaps_[3] = {};             // back buffer, button picture, computer rows' image
    HBITMAP numberedPegs_[kColorCount] = {};  // null until the run has loaded them
    std::vector<HBITMAP> undeleted_;
};

RandomPlayResult Driver::Run() {
    while (!failed_ && !BudgetSpent()) {
        if (!RunInstance()) {
            break;
        }
    }
    TestResetPlatform();
    result_.passed = !failed_;
    return result_;
}

// One program run, from WinMain to its return, with the accounting of what it left alive.
bool Driver::RunInstance() {
    TestResetPlatform();
    for (auto it = undeleted_.begin(); it != undeleted_.end();) {
        it = DeleteObject(*it) ? undeleted_.erase(it) : it + 1;
    }
    baseline_ = PlatformLiveGdiObjects();
    pegObjectsBefore_ = CurrentPegDrawingObjects().pegDC != nullptr;
    const auto ticks = static_cast<std::uint32_t>(random_.Next());
    TestSetTickCount(ticks);
    TestSetIdleHook(&Driver::IdleHook, this);
    TestSetModalHook(&Driver::ModalHook, this);
    TestSetMessageSpy(&Driver::Spy, this);
    chooser_.Reset();
    main_ = nullptr;
    ++result_.stats.instances;
    Note(Printf("instance %lld starts, tick count %lld",
                static_cast<long long>(result_.stats.instances), ticks));
    static char commandLine[] = "";
    const int exitCode = WinMain(PlatformModuleHandle(), nullptr, commandLine, SW_SHOWDEFAULT);
    TestSetMessageSpy(nullptr, nullptr);
    TestSetModalHook(nullptr, nullptr);
    TestSetIdleHook(nullptr, nullptr);
    if (!failed_) {
        CheckExit(exitCode);
    }
    ReleasePegBitmaps();
    return !failed_;
}

// The message loop would wait: the program is between events. Check, then inject until
// something is pending for the loop (an event may change nothing at all).
void Driver::AtIdle() {
    if (main_ == nullptr) {
        main_ = MainWindow()->window;
        madeBitmaps_[0] = MainWindow()->backBufferBitmap;
        madeBitmaps_[1] = MainWindow()->buttonImageBitmap;
        madeBitmaps_[2] = ComputerRowClass().rowImageBitmap;
    }
    if (!MainAlive()) {
        Violation("message loop: the main window is gone but the loop still waits");
    }
    for (;;) {
        if (!failed_) {
            CheckAfterEvent(true);
        }
        if (failed_) {
            PostQuitMessage(0);
            return;
        }
        if (BudgetSpent()) {
            Note("the run's events are spent: close box");
            PlatformCloseRequested(main_);
            if (IsWindow(main_)) {
                Violation("close box: the main window did not close");
                PostQuitMessage(0);
            }
            return;
        }
        InjectNext(false);
        if (PlatformHasPendingMessages() || !IsWindow(main_)) {
            return;
        }
    }
}

// A box or dialog opening is the end of the event that opened it: check before playing on.
void Driver::InsideModal(const TestModalRecord& record) {
    CheckAfterEvent(false);
    ++modalDepth_;
    if (record.isDialog) {
        InsideDialog(record);
    } else {
        InsideGameOverBox();
    }
    --modalDepth_;
}

// The owner is disabled while a dialog runs: input to it must change nothing. The dialog is
// answered once, with OK, Enter, Esc or the close box, each of which closes it.
void Driver::InsideDialog(const TestModalRecord& record) {
    ++result_.stats.dialogs;
    if (!failed_ && MainAlive() && random_.Percent(30)) {
        const std::uint64_t before = DigestPlayView(CapturePlayView(false));
        PlayInsideModal(random_.Between(1, 3));
        if (!failed_ && MainAlive() && DigestPlayView(CapturePlayView(false)) != before) {
            Violation("dialog: the game changed while a modal dialog was open");
        }
    }
    static const TestDialogAnswer kAnswers[] = {TEST_DIALOG_OK, TEST_DIALOG_ENTER, TEST_DIALOG_ESC,
                                                TEST_DIALOG_CLOSE_BOX};
    const TestDialogAnswer answer = kAnswers[random_.Between(0, 3)];
    TestQueueDialogAnswers({answer});
    expectedAnswers_[record.dialog] = {
        answer == TEST_DIALOG_OK || answer == TEST_DIALOG_ENTER ? IDOK : IDCANCEL};
}

// The box has no owner: the board stays live under it, and the player may go on.
void Driver::InsideGameOverBox() {
    ++result_.stats.gameOverBoxes;
    if (!failed_ && MainAlive() && random_.Percent(40)) {
        PlayInsideModal(random_.Between(1, 10));
    }
    TestQueueMessageBoxAnswer(IDOK);
}

void Driver::PlayInsideModal(int events) {
    if (modalDepth_ > kMaxModalDepthForInput) {
        return;
    }
    for (int i = 0; i < events && !failed_ && !BudgetSpent() && MainAlive(); ++i) {
        InjectNext(true);
        ++result_.stats.eventsInsideModal;
        PlatformDispatchPendingMessages();
        CheckAfterEvent(false);
    }
}

void Driver::InjectNext(bool insideModal) {
    const InputEvent event = chooser_.Next(*MainGame());
    ++result_.stats.events;
    const std::string line = Printf("event %lld: ", static_cast<long long>(result_.stats.events)) +
                             DescribeEvent(event) +
                             (insideModal ? " (inside a modal box or dialog)" : "");
    Note(line);
    if (options_.trace) {
        std::printf("%s\n", line.c_str());
    }
    Inject(event);
}

void Driver::Inject(const InputEvent& event) {
    switch (event.kind) {
        case InputKind::Press:
            PlatformMouseInput(main_, WM_LBUTTONDOWN, event.x, event.y);
            break;
        case InputKind::Move:
            PlatformMouseInput(main_, WM_MOUSEMOVE, event.x, event.y);
            break;
        case InputKind::Release:
            PlatformMouseInput(main_, WM_LBUTTONUP, event.x, event.y);
            break;
        case InputKind::Menu:
            PlatformMenuCommand(main_, event.command);
            break;
        case InputKind::ClickRandomButton:
            PlatformButtonClicked(MainWindow()->randomButton);
            break;
        case InputKind::CloseBox:
            PlatformCloseRequested(main_);
            break;
        case InputKind::Expose:
            PlatformExpose(main_);
            break;
        case InputKind::Key: {
            // As the backends report a key: down, the character it types, up; with Alt held
            // the system key messages and no character.
            const bool alt = event.command != 0;
            PlatformKeyInput(main_, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, event.x, false);
            if (event.y != 0) {
                PlatformKeyInput(main_, WM_CHAR, event.y, false);
            }
            PlatformKeyInput(main_, alt ? WM_SYSKEYUP : WM_KEYUP, event.x, false);
            ++result_.stats.keys;
            break;
        }
        case InputKind::Focus:
            SetFocus(event.x == kFocusMain           ? main_
                     : event.x == kFocusRandomButton ? MainWindow()->randomButton
                                                     : nullptr);
            ++result_.stats.focusChanges;
            break;
    }
}

// Counts what the chains do, and watches the values that must stay in range even in the
// middle of a chain.
void Driver::Watch(HWND hwnd, UINT message) {
    if (main_ == nullptr || !MainAlive()) {
        return;
    }
    RandomPlayStats& s = result_.stats;
    if (hwnd == main_) {
        s.frames += message == WM_PAINT;
        s.numberedFrames += message == WM_PAINT && ColourNumbersShown();
        s.newGames += message == UM_NEW_GAME;
        s.pickUps += message == UM_PICK_UP_PEG;
    } else {
        s.drops += message == UM_DROP_PEG;
        s.scoredRows += message == UM_SCORE_ROW;
        s.computerMoves += message == UM_COMPUTER_GUESS;
    }
    const GameState& game = *MainGame();
    if (hwnd == main_) {
        s.fullBoards += message == UM_ADVANCE_ROW && game.currentRow == kBoardRows - 1;
        s.exitsInsideModal += message == WM_DESTROY && modalDepth_ > 0;
    }
    const int history = ComputerRowClass().solver.historyCount;
    if (chainViolation_.empty() &&
        (game.currentRow < -1 || game.currentRow > kBoardRows || game.dragColor < 0 ||
         game.dragColor > kColorCount || history < 0 || history > kBoardRows)) {
        chainViolation_ =
            Printf("inside a chain, at message %lld: currentRow %lld", message, game.currentRow) +
            Printf(", dragColor %lld, historyCount %lld", game.dragColor, history);
    }
}

void Driver::CheckAfterEvent(bool atMessageLoop) {
    if (failed_ || !MainAlive()) {
        return;
    }
    const std::uint64_t event = result_.stats.events;
    if (options_.afterEvent != nullptr && event != lastChecked_) {
        options_.afterEvent(options_.afterEventContext, event);
    }
    lastChecked_ = event;
    NoteNumberedPegs();
    if (!chainViolation_.empty()) {
        Violation(chainViolation_);
        return;
    }
    const PlayView view = CapturePlayView(atMessageLoop);
    const std::string broken = CheckPlayInvariants(view);
    if (!broken.empty()) {
        Violation(broken);
        return;
    }
    result_.stats.digest = (result_.stats.digest ^ DigestPlayView(view)) * 1099511628211ull;
    if (atMessageLoop) {
        CheckObjectsBetweenEvents();
        CheckModalLog();
    }
}

// The numbered peg pictures, loaded when Show Colour Numbers is first turned on and kept from
// then on like the plain ones; their handles are seen while the option is on.
void Driver::NoteNumberedPegs() {
    if (numberedPegs_[0] == nullptr && ColourNumbersShown()) {
        const HBITMAP* shown = ShownPegBitmaps(MainWindow()->pegBitmaps);
        std::copy(shown, shown + kColorCount, numberedPegs_);
    }
}

int Driver::NumberedPegsHeld() const {
    return numberedPegs_[0] != nullptr ? kColorCount : 0;
}

// Between events the program holds exactly its pens, its memory pictures and bitmaps (the
// numbered pegs too once they are loaded), and no window DC.
void Driver::CheckObjectsBetweenEvents() {
    const int pegObjects = pegObjectsBefore_ ? 0 : 1;
    GdiObjectCounts expected = baseline_;
    expected.pens += 4;
    expected.memoryDCs += 3 + 2 * pegObjects;
    expected.colorBitmaps += kPegSets * kColorCount + NumberedPegsHeld() + 3;
    expected.monoBitmaps += pegObjects;
    const GdiObjectCounts live = PlatformLiveGdiObjects();
    if (!SameCounts(live, expected)) {
        Violation("GDI objects between events: " + CountsText(live) + "; expected " +
                  CountsText(expected));
    }
}

void Driver::CheckModalLog() {
    for (const TestModalRecord& r : TestModalLog()) {
        if (failed_) {
            return;
        }
        if (r.isDialog) {
            const auto expected = expectedAnswers_.find(r.dialog);
            if ((r.templateId != IDD_ABOUT && r.templateId != IDD_HOW_TO_PLAY) ||
                r.owner != main_ || r.ownerWasEnabled) {
                Violation(
                    Printf("dialog %lld: wrong template, or an owner left enabled", r.templateId));
            } else if (expected == expectedAnswers_.end() || r.answers != expected->second ||
                       r.result != 0 || r.autoAnswered) {
                Violation(Printf("dialog %lld: closed on answer %lld of %lld, not on the one given",
                                 r.templateId, static_cast<long long>(r.answers.size()),
                                 expected == expectedAnswers_.end()
                                     ? 0
                                     : static_cast<long long>(expected->second.size())));
            }
        } else if (r.text != "Game Over" || !r.caption.empty() || r.type != MB_OK ||
                   r.owner != nullptr || r.result != IDOK || r.autoAnswered) {
            Violation("message box: not the \"Game Over\" box with no owner, answered OK: \"" +
                      r.text + "\"");
        }
    }
    TestClearModalLog();
    expectedAnswers_.clear();
}

// After WinMain: exit code 0, no window left, and of the objects made only the lasting
// ones alive: three sets of peg bitmaps, and DrawPeg's two DCs and its mask.
void Driver::CheckExit(int exitCode) {
    if (exitCode != 0 || TestIdleQuitCount() != 0 || FindWindowA(kMainClassName, nullptr)) {
        Violation(Printf("exit: code %lld, %lld idle quits, main window ", exitCode,
                         TestIdleQuitCount()) +
                  (FindWindowA(kMainClassName, nullptr) ? "left" : "gone"));
        return;
    }
    const int pegObjects = pegObjectsBefore_ ? 0 : 1;
    GdiObjectCounts expected = baseline_;
    expected.memoryDCs += 2 * pegObjects;
    expected.monoBitmaps += pegObjects;
    expected.colorBitmaps += kPegSets * kColorCount + NumberedPegsHeld();
    const GdiObjectCounts live = PlatformLiveGdiObjects();
    if (!SameCounts(live, expected)) {
        Violation("GDI objects at exit: " + CountsText(live) + "; expected " +
                  CountsText(expected));
        return;
    }
    for (HBITMAP made : madeBitmaps_) {
        if (made == nullptr || BitmapAlive(made)) {
            Violation("exit: a memory picture's bitmap was not released");
            return;
        }
    }
    std::vector<HBITMAP> pegs = PegBitmapsOfThisRun();
    pegs.insert(pegs.end(), numberedPegs_, numberedPegs_ + NumberedPegsHeld());
    for (HBITMAP peg : pegs) {
        if (!BitmapAlive(peg)) {
            Violation("exit: a peg bitmap was released, or never loaded");
            return;
        }
    }
    if (ComputerRowClass().solver.tree != nullptr || ComputerRowClass().rowImage != nullptr ||
        MainGame()->playerRows[0] != nullptr || MainGame()->codeSettingRow != nullptr) {
        Violation("exit: the candidate tree, the row image or the row records survive");
    }
}

// The peg bitmaps last until the program ends; here the next program starts in the same
// process, so they go now. One may still be selected into DrawPeg's DC until the next draw.
void Driver::ReleasePegBitmaps() {
    std::vector<HBITMAP> pegs = PegBitmapsOfThisRun();
    pegs.insert(pegs.end(), numberedPegs_, numberedPegs_ + NumberedPegsHeld());
    std::fill(numberedPegs_, numberedPegs_ + kColorCount, nullptr);
    for (HBITMAP peg : pegs) {
        if (peg != nullptr && !DeleteObject(peg)) {
            undeleted_.push_back(peg);
        }
    }
}

void Driver::Violation(const std::string& what) {
    if (failed_) {
        return;
    }
    failed_ = true;
    result_.failedEvent = result_.stats.events;
    result_.violation = what;
    for (const std::string& line : recent_) {
        result_.recentEvents += "  " + line + "\n";
    }
}

void Driver::Note(const std::string& line) {
    recent_.push_back(line);
    if (recent_.size() > kRecentEvents) {
        recent_.pop_front();
    }
}

bool Driver::MainAlive() const {
    return main_ != nullptr && IsWindow(main_) && MainGame()->playerRows[0] != nullptr;
}

}  // namespace

RandomPlayResult RunRandomPlay(const RandomPlayOptions& options) {
    Driver driver(options);
    return driver.Run();
}

std::string FormatStats(const RandomPlayStats& s) {
    char text[600];
    std::snprintf(text, sizeof text,
                  "events=%" PRIu64 " instances=%" PRIu64 " drops=%" PRIu64 " pick_ups=%" PRIu64
                  " scored_rows=%" PRIu64 " computer_moves=%" PRIu64 " full_boards=%" PRIu64
                  " new_games=%" PRIu64 " game_over_boxes=%" PRIu64 " dialogs=%" PRIu64
                  " events_inside_modal=%" PRIu64 " exits_inside_modal=%" PRIu64 " frames=%" PRIu64
                  " numbered_frames=%" PRIu64 " keys=%" PRIu64 " focus_changes=%" PRIu64
                  " digest=%016" PRIx64,
                  s.events, s.instances, s.drops, s.pickUps, s.scoredRows, s.computerMoves,
                  s.fullBoards, s.newGames, s.gameOverBoxes, s.dialogs, s.eventsInsideModal,
                  s.exitsInsideModal, s.frames, s.numberedFrames, s.keys, s.focusChanges, s.digest);
    return text;
}
