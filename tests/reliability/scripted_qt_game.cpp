// A whole game scripted into the real program on the Qt backend, from start to Exit, for
// valgrind: the game's WinMain with the backend's set-up, and a timer that plays the user with
// Qt's event simulation (mouse on the window, the Random push button, menu actions, keys and
// the close box on the box and dialogs). Exits 0 only if every step ran, every rule of play
// held after each step, the program returned 0 and only the lasting GDI objects survived.
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/gdi_bridge.h"
#include "platform/qt/qt_backend.h"
#include "platform/test_driver.h"
#include "tests/reliability/play_invariants.h"
#include "tests/support/game_view.h"
#include "ui/layout.h"
#include "ui/main_window.h"

namespace {

constexpr std::uint32_t kTicks = 20261226;  // a game the computer does not win: all ten rows
constexpr int kTickMs = 10;
constexpr qint64 kStepDeadlineMs = 90000;  // generous: valgrind runs Qt many times slower

HWND Main() {
    return FindWindowA(kMainClassName, nullptr);
}

QPoint InWindow(int x, int y) {
    return QtClientWidget(Main())->mapTo(QtTopLevelWidget(Main()), QPoint(x, y));
}
QWindow* MainWindowHandle() {
    return QtTopLevelWidget(Main())->windowHandle();
}

QWidget* VisibleTopLevel(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

QAction* MenuCommand(const QString& text) {
    QMenuBar* bar = QtMenuBar(Main());
    for (QAction* top : bar != nullptr ? bar->actions() : QList<QAction*>()) {
        for (QAction* item : top->menu() != nullptr ? top->menu()->actions() : QList<QAction*>()) {
            if (item->text() == text) {
                return item;
            }
        }
    }
    return nullptr;
}

// The k-th code of four different colours, in numeric order, skipping `avoid`.
Code NthCodeOtherThan(int k, const Code& avoid) {
    for (int n = 0; n < 6 * 6 * 6 * 6; ++n) {
        const Code code = {n / 216 + 1, n / 36 % 6 + 1, n / 6 % 6 + 1, n % 6 + 1};
        const bool distinct = code[0] != code[1] && code[0] != code[2] && code[0] != code[3] &&
                              code[1] != code[2] && code[1] != code[3] && code[2] != code[3];
        if (distinct && code != avoid && k-- == 0) {
            return code;
        }
    }
    return avoid;
}

// The user, one action per timer tick; a step that returns false is tried again next tick.
class Script {
public:
    using Step = std::function<bool()>;
    void Add(const char* name, Step step) { steps_.push_back({name, std::move(step)}); }
    void Start();
    bool Finished() const { return next_ == steps_.size() && !failed_; }
    std::size_t Done() const { return next_; }

private:
    void Tick();
    void Fail(const std::string& why);

    std::vector<std::pair<const char*, Step>> steps_;
    std::size_t next_ = 0;
    bool running_ = false;
    bool failed_ = false;
    QTimer timer_;
    QElapsedTimer stepClock_;
};

void Script::Start() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start(kTickMs);
    stepClock_.start();
}

// Ticks come in the main loop and inside the program's modal loops alike.
void Script::Tick() {
    if (running_ || failed_ || next_ == steps_.size()) {
        return;
    }
    running_ = true;
    if (steps_[next_].second()) {
        if (Main() != nullptr && MainGame()->playerRows[0] != nullptr) {
            const std::string broken = CheckPlayInvariants(CapturePlayView(false));
            if (!broken.empty()) {
                Fail(broken);
            }
        }
        ++next_;
        stepClock_.restart();
    } else if (stepClock_.elapsed() > kStepDeadlineMs) {
        Fail("the step did not complete in time");
    }
    running_ = false;
}

void Script::Fail(const std::string& why) {
    std::fprintf(stderr, "scripted-game: step %zu (%s): %s\n", next_, steps_[next_].first,
                 why.c_str());
    failed_ = true;
    timer_.stop();
    if (HWND main = Main()) {
        PostMessageA(main, WM_CLOSE, 0, 0);  // end the program so that valgrind can report
    }
}

// Press, move and release, one tick each.
void AddDrag(Script* script, const char* name, POINT from, POINT to) {
    script->Add(name, [from] {
        QTest::mousePress(MainWindowHandle(), Qt::LeftButton, {}, InWindow(from.x, from.y));
        return true;
    });
    script->Add(name, [to] {
        QTest::mouseMove(MainWindowHandle(), InWindow(to.x, to.y));
        return true;
    });
    script->Add(name, [to] {
        QTest::mouseRelease(MainWindowHandle(), Qt::LeftButton, {}, InWindow(to.x, to.y));
        return true;
    });
}

void AddWait(Script* script, const char* name, std::function<bool(const GameState&)> until) {
    script->Add(name, [until] { return Main() != nullptr && until(*MainGame()); });
}

void AddMenu(Script* script, const char* text) {
    script->Add(text, [text] {
        QAction* action = MenuCommand(QString::fromLatin1(text));
        if (action == nullptr || !action->isEnabled()) {
            return false;
        }
        action->trigger();
        return true;
    });
}

// Plays rows of guesses that never find the code, one mouse action a tick, until the game
// ends (the computer wins, or the ten rows are used up) or `rows` rows are done.
Script::Step PlayRows(int rows) {
    struct State {
        int played = 0;
        int row = -2;
        int hole = 0;
        int action = 0;
        Code guess{};
    };
    auto s = std::make_shared<State>();
    return [s, rows] {
        const GameState& game = *MainGame();
        if (game.gameOver || s->played == rows) {
            return true;
        }
        if (game.currentRow != s->row) {
            s->row = game.currentRow;
            s->guess = NthCodeOtherThan(7 * s->row + 3, game.computerCode);
            s->hole = 0;
            s->action = 0;
        }
        const POINT from = PaletteCentre(s->guess[s->hole]);
        const POINT to = PlayerHoleCentre(s->row, s->hole);
        if (s->action == 0) {
            QTest::mousePress(MainWindowHandle(), Qt::LeftButton, {}, InWindow(from.x, from.y));
        } else if (s->action == 1) {
            QTest::mouseMove(MainWindowHandle(), InWindow(to.x, to.y));
        } else {
            QTest::mouseRelease(MainWindowHandle(), Qt::LeftButton, {}, InWindow(to.x, to.y));
            if (++s->hole == 4) {
                ++s->played;
                s->hole = 0;
            }
        }
        s->action = (s->action + 1) % 3;
        return false;
    };
}

enum class DialogClosing { Esc, CloseBox, ClickOk, Enter };

// A dialog opened from its menu and closed one way; each way closes it.
void AddDialog(Script* script, const char* menuText, DialogClosing closing) {
    AddMenu(script, menuText);
    script->Add("close the dialog", [closing] {
        QWidget* dialog = VisibleTopLevel(QStringLiteral("dialog"));
        if (dialog == nullptr) {
            return false;
        }
        switch (closing) {
            case DialogClosing::Esc:
                QTest::keyClick(dialog, Qt::Key_Escape);
                break;
            case DialogClosing::CloseBox:
                dialog->close();
                break;
            case DialogClosing::ClickOk:
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("control:1")),
                                  Qt::LeftButton);
                break;
            case DialogClosing::Enter:
                QTest::keyClick(dialog, Qt::Key_Return);
                break;
        }
        return true;
    });
    script->Add("dialog closed",
                [] { return VisibleTopLevel(QStringLiteral("dialog")) == nullptr; });
}

// How the scripted game ended, for the summary line.
std::string endedGame = "did not end";

void NoteHowTheGameEnded() {
    const GameState& game = *MainGame();
    int computerMoves = 0;
    bool computerWon = false;
    for (const RowState* row : game.computerRows) {
        computerMoves += row->holes[0] != 0;
        computerWon = computerWon || IsFourBlacks(row->feedback);
    }
    char text[120];
    std::snprintf(text, sizeof text, "ended after %d player's rows and %d computer moves, %s",
                  game.currentRow, computerMoves,
                  computerWon ? "the computer found the code" : "no code found");
    endedGame = text;
}

void AddGameOverBox(Script* script) {
    script->Add("answer the Game Over box", [] {
        QWidget* box = VisibleTopLevel(QStringLiteral("messageBox"));
        if (box != nullptr) {
            NoteHowTheGameEnded();
            QTest::keyClick(box, Qt::Key_Return);
        }
        return box != nullptr;
    });
}

void BuildScript(Script* script) {
    script->Add("window shown", [] {
        HWND main = Main();
        return main != nullptr && QtTopLevelWidget(main) != nullptr &&
               MainWindowHandle() != nullptr && MainWindowHandle()->isExposed();
    });
    AddDrag(script, "colour 3 into the code's hole 0", PaletteCentre(3), CodeSettingHoleCentre(0));
    AddDrag(script, "colour 5 into the code's hole 2", PaletteCentre(5), CodeSettingHoleCentre(2));
    AddDrag(script, "the peg of hole 0 back to the palette", CodeSettingHoleCentre(0),
            PaletteCentre(1));
    script->Add("click Random", [] {
        QTest::mouseClick(QtButtonWidget(MainWindow()->randomButton), Qt::LeftButton);
        return true;
    });
    AddWait(script, "the code is set", [](const GameState& g) { return g.currentRow == 0; });
    script->Add("play until the game ends", PlayRows(kBoardRows));
    AddGameOverBox(script);
    AddWait(script, "a new game", [](const GameState& g) {
        return !g.gameOver && g.currentRow == -1 &&
               VisibleTopLevel(QStringLiteral("messageBox")) == nullptr;
    });
    AddDialog(script, "&About", DialogClosing::Esc);
    AddDialog(script, "&How To Play", DialogClosing::CloseBox);
    AddDialog(script, "&About", DialogClosing::ClickOk);
    AddDialog(script, "&How To Play", DialogClosing::Enter);
    AddMenu(script, "&Automatic Random Code");
    AddMenu(script, "&New Game");
    AddWait(script, "the code drawn at once", [](const GameState& g) { return g.currentRow == 0; });
    AddMenu(script, "&Play VS Computer");
    AddWait(script, "alone", [](const GameState& g) { return !g.playVsComputer; });
    script->Add("one row alone", PlayRows(1));
    AddWait(script, "the row scored", [](const GameState& g) { return g.currentRow == 1; });
    AddMenu(script, "&Play VS Computer");
    AddWait(script, "the computer back",
            [](const GameState& g) { return g.playVsComputer && g.currentRow == 0; });
    AddMenu(script, "E&xit");
}

bool OnlyLastingObjectsAlive() {
    const GdiObjectCounts live = PlatformLiveGdiObjects();
    std::printf(
        "scripted-game: live GDI objects at exit: pens=%d window_dcs=%d memory_dcs=%d "
        "colour_bitmaps=%d mono_bitmaps=%d\n",
        live.pens, live.windowDCs, live.memoryDCs, live.colorBitmaps, live.monoBitmaps);
    return live.pens == 0 && live.windowDCs == 0 && live.memoryDCs == 2 && live.monoBitmaps == 1 &&
           live.colorBitmaps == 3 * kColorCount;
}

}  // namespace

int main(int argc, char** argv) {
    QtPrepareApplication();
    QApplication application(argc, argv);
    QtInstallBackend();
    TestSetTickCount(kTicks);
    Script script;
    BuildScript(&script);
    script.Start();
    static char commandLine[] = "";
    const int exitCode = WinMain(PlatformModuleHandle(), nullptr, commandLine, SW_SHOWDEFAULT);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const bool objectsReleased = OnlyLastingObjectsAlive();
    std::printf("scripted-game: the first game %s\n", endedGame.c_str());
    std::printf("scripted-game: exit code %d, %zu steps done, script %s, objects %s\n", exitCode,
                script.Done(), script.Finished() ? "finished" : "NOT finished",
                objectsReleased ? "released" : "NOT released");
    return exitCode == 0 && script.Finished() && objectsReleased ? 0 : 1;
}
