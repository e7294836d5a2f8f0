// The random-play driver's own tests: each rule of play notices the fault it is there for,
// a seed replays exactly, and a broken rule or a leaked object is reported with the event
// after which it happened, the same event on replay.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/candidate_tree.h"
#include "core/pruning.h"
#include "platform/backend.h"
#include "platform/test_driver.h"
#include "tests/reliability/play_invariants.h"
#include "tests/reliability/random_play.h"
#include "tests/support/game_view.h"
#include "ui/computer_row_window.h"
#include "ui/layout.h"
#include "ui/main_window.h"

namespace {

constexpr std::uint32_t kTicks = 4242;

Feedback Score(const Code& secret, const Code& guess) {
    Feedback feedback;
    ScoreGuess(feedback, secret, guess);
    return feedback;
}

// A program two rows into its first game, with one peg in the third row.
class PlayedGame : public ::testing::Test {
protected:
    void SetUp() override {
        TestResetPlatform();
        TestSetTickCount(kTicks);
        ASSERT_TRUE(RegisterWindowClasses(PlatformModuleHandle()));
        main_ = CreateMainWindow(PlatformModuleHandle());
        ASSERT_NE(main_, nullptr);
        ShowWindow(main_, SW_SHOWNORMAL);
        TestPumpUntilIdle();
        TestClickButton(MainWindow()->randomButton);
        const Code secret = MainGame()->computerCode;
        PlayRow({secret[1], secret[2], secret[3], secret[0]});
        PlayRow({secret[1], secret[0], secret[2], secret[3]});
        ASSERT_FALSE(MainGame()->gameOver) << "pick other ticks: a side won early";
        Drop(secret[0], PlayerHoleCentre(2, 1));
        ASSERT_EQ(MainGame()->currentRow, 2);
        ASSERT_EQ(ComputerRowClass().solver.historyCount, 2);
    }
    void TearDown() override {
        if (ownTree_ != nullptr) {
            FreeCandidateNode(ownTree_);
        }
        TestResetPlatform();
    }

    void Drop(int colour, POINT to) {
        const POINT from = PaletteCentre(colour);
        TestDrag(main_, from.x, from.y, to.x, to.y);
    }
    void PlayRow(const Code& guess) {
        const int row = MainGame()->currentRow;
        for (int q = 0; q < 4; ++q) {
            Drop(guess[q], PlayerHoleCentre(row, q));
        }
    }
    // A tree of its own with the same candidates as the live one, for the tree's faults.
    CandidateNode* OwnTree(const SolverState& solver) {
        ownTree_ = BuildDistinctColorTree();
        for (int i = 0; i < solver.historyCount; ++i) {
            PruneInconsistent(ownTree_, Score(solver.target, solver.history[i]), solver.history[i]);
        }
        return ownTree_;
    }

    HWND main_ = nullptr;
    CandidateNode* ownTree_ = nullptr;
};

CandidateNode* FirstLeafParent(CandidateNode* root) {
    CandidateNode* node = root;
    while (node->depth < kLeafDepth - 1) {
        for (CandidateNode* child : node->children) {
            if (child != nullptr) {
                node = child;
                break;
            }
        }
    }
    return node;
}

TEST_F(PlayedGame, EveryRuleNoticesItsFault) {
    const PlayView sound = CapturePlayView(true);
    ASSERT_EQ(CheckPlayInvariants(sound), "");
    const int placed = sound.playerRows[2].holes[1];

    struct Fault {
        const char* rule;
        std::function<void(PlayView&)> apply;
    };
    const std::vector<Fault> faults = {
        {"currentRow", [](PlayView& v) { v.game.currentRow = 11; }},
        {"code-setting phase",
         [](PlayView& v) {
             v.game.currentRow = -1;
             v.game.playVsComputer = false;
         }},
        {"drag and capture", [](PlayView& v) { v.game.dragColor = 3; }},
        {"drag and capture", [](PlayView& v) { v.capture = CaptureHolder::Main; }},
        {"capture", [](PlayView& v) { v.capture = CaptureHolder::Other; }},
        {"palette", [placed](PlayView& v) { v.game.paletteAvailable[placed - 1] = true; }},
        {"palette", [placed](PlayView& v) { v.game.paletteAvailable[placed % 6] = false; }},
        {"row colours", [placed](PlayView& v) { v.playerRows[2].holes[3] = placed; }},
        {"row colours", [](PlayView& v) { v.computerRows[0].holes[0] = 7; }},
        {"scored row", [](PlayView& v) { v.playerRows[1].feedback[0] = 0; }},
        {"scored row", [](PlayView& v) { v.playerRows[1].active = 1; }},
        {"active row", [](PlayView& v) { v.playerRows[2].active = 0; }},
        {"rows ahead", [](PlayView& v) { v.playerRows[5].holes[0] = 1; }},
        {"held code",
         [](PlayView& v) {
             v.heldCode = {0, 0, 0, 0};
         }},
        {"code-setting marker", [](PlayView& v) { v.codeSettingRow.feedback[0] = 0; }},
        {"code-setting row", [](PlayView& v) { v.codeSettingRow.active = 1; }},
        {"computer feedback",
         [](PlayView& v) {
             v.computerRows[1].feedback = {2, 2, 2, 2};
         }},
        {"computer rows", [](PlayView& v) { v.computerRows[1] = RowState{}; }},
        {"computer rows",
         [](PlayView& v) {
             v.computerRows[6].holes = {1, 2, 3, 4};
             v.computerRows[6].feedback = Score(v.game.playerCode, v.computerRows[6].holes);
         }},
        {"computer row active", [](PlayView& v) { v.computerRows[3].active = 1; }},
        {"repeated guess",
         [](PlayView& v) {
             v.computerRows[1] = v.computerRows[0];
             v.solver.history[1] = v.solver.history[0];
             v.solver.lastFeedback = Score(v.solver.target, v.solver.history[1]);
         }},
        {"history", [](PlayView& v) { v.solver.historyCount = 11; }},
        {"solver target", [](PlayView& v) { std::swap(v.solver.target[0], v.solver.target[1]); }},
        {"solver feedback",
         [](PlayView& v) {
             v.solver.lastFeedback = {0, 0, 0, 0};
         }},
        {"gameOver", [](PlayView& v) { v.game.gameOver = true; }},
        {"option menu", [](PlayView& v) { v.autoGrayed = true; }},
        {"option menu", [](PlayView& v) { v.autoChecked = true; }},
        {"option menu", [](PlayView& v) { v.numbersShown = true; }},
        {"window placement", [](PlayView& v) { v.outer.right = kOuterWidthAlone; }},
        {"window enabled", [](PlayView& v) { v.mainEnabled = false; }},
    };
    for (const Fault& fault : faults) {
        PlayView broken = sound;
        fault.apply(broken);
        const std::string found = CheckPlayInvariants(broken);
        EXPECT_EQ(found.substr(0, found.find(':')), fault.rule) << found;
    }
}

TEST_F(PlayedGame, TreeFaultsAreNoticed) {
    const PlayView sound = CapturePlayView(true);
    struct TreeFault {
        const char* rule;
        void (*apply)(CandidateNode* root);
    };
    const TreeFault faults[] = {
        {"candidate tree", [](CandidateNode* root) { FirstLeafParent(root)->parent = nullptr; }},
        {"candidate tree", [](CandidateNode* root) { FirstLeafParent(root)->depth = 2; }},
        {"candidate tree",
         [](CandidateNode* root) {
             CandidateNode* parent = FirstLeafParent(root);
             for (CandidateNode*& leaf : parent->children) {
                 leaf = leaf != nullptr ? FreeCandidateNode(leaf) : nullptr;
             }
         }},
        {"candidates",
         [](CandidateNode* root) {
             CandidateNode* parent = FirstLeafParent(root);
             for (CandidateNode*& leaf : parent->children) {
                 if (leaf != nullptr) {
                     leaf = FreeCandidateNode(leaf);
                     break;
                 }
             }
             PruneEmptyBranches(root);
         }},
    };
    for (const TreeFault& fault : faults) {
        PlayView view = sound;
        view.solver.tree = OwnTree(sound.solver);
        ASSERT_EQ(CheckPlayInvariants(view), "");
        fault.apply(view.solver.tree);
        const std::string found = CheckPlayInvariants(view);
        EXPECT_EQ(found.substr(0, found.find(':')), fault.rule) << found;
        FreeCandidateNode(ownTree_);
        ownTree_ = nullptr;
    }
}

RandomPlayResult Play(std::uint64_t seed, std::uint64_t events,
                      void (*afterEvent)(void*, std::uint64_t) = nullptr) {
    RandomPlayOptions options;
    options.seed = seed;
    options.events = events;
    options.afterEvent = afterEvent;
    return RunRandomPlay(options);
}

TEST(RandomPlay, ASeedReplaysExactlyAndAnotherSeedPlaysDifferently) {
    const RandomPlayResult first = Play(11, 2500);
    ASSERT_TRUE(first.passed) << "seed 11, event " << first.failedEvent << ": " << first.violation
                              << "\n"
                              << first.recentEvents;
    const RandomPlayResult again = Play(11, 2500);
    EXPECT_EQ(FormatStats(again.stats), FormatStats(first.stats));
    const RandomPlayResult other = Play(12, 2500);
    EXPECT_NE(other.stats.digest, first.stats.digest);
    EXPECT_GT(first.stats.scoredRows, 10u);
    EXPECT_GT(first.stats.computerMoves, 5u);
    EXPECT_GT(first.stats.newGames, 0u);
    EXPECT_GT(first.stats.keys, 50u);
    EXPECT_GT(first.stats.focusChanges, 5u);
    EXPECT_GT(first.stats.numberedFrames, 0u);
}

constexpr std::uint64_t kBrokenEvent = 777;

void BreakThePalette(void*, std::uint64_t event) {
    if (event == kBrokenEvent) {
        GameState* game = MainGame();
        game->paletteAvailable[0] = !game->paletteAvailable[0];
    }
}

TEST(RandomPlay, ABrokenRuleNamesItsEventAndTheReplayMeetsItAgain) {
    const RandomPlayResult result = Play(5, 3000, BreakThePalette);
    ASSERT_FALSE(result.passed);
    EXPECT_EQ(result.failedEvent, kBrokenEvent);
    EXPECT_EQ(result.violation.substr(0, 8), "palette:") << result.violation;
    EXPECT_NE(result.recentEvents.find("event 777:"), std::string::npos) << result.recentEvents;

    const RandomPlayResult replay = Play(5, kBrokenEvent, BreakThePalette);
    EXPECT_EQ(replay.failedEvent, kBrokenEvent);
    EXPECT_EQ(replay.violation, result.violation);
    EXPECT_TRUE(Play(5, kBrokenEvent - 1, BreakThePalette).passed);
}

HPEN leakedPen = nullptr;

void LeakAPen(void*, std::uint64_t event) {
    if (event == 300) {
        leakedPen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    }
}

TEST(RandomPlay, AnObjectLeftAliveIsCounted) {
    const RandomPlayResult result = Play(6, 1000, LeakAPen);
    DeleteObject(leakedPen);
    ASSERT_FALSE(result.passed);
    EXPECT_EQ(result.failedEvent, 300u);
    EXPECT_EQ(result.violation.substr(0, 27), "GDI objects between events:") << result.violation;
}

}  // namespace
