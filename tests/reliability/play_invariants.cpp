// The rules of play checked between events. Each group reads the view only and returns the
// first rule it finds broken, named so that a failure says which rule and which row.
#include "tests/reliability/play_invariants.h"

#include <algorithm>
#include <cstdio>

#include "res/resource.h"
#include "ui/board_row_window.h"
#include "ui/colour_numbers.h"
#include "ui/computer_row_window.h"
#include "ui/layout.h"
#include "ui/main_window.h"

namespace {

constexpr Code kNoCode = {0, 0, 0, 0};
constexpr Feedback kNoFeedback = {0, 0, 0, 0};
constexpr Feedback kMarker = {kCodeSettingMarker, 0, 0, 0};
constexpr std::size_t kFullTreeNodes = 1555;

std::string Fail(const char* rule, const std::string& detail) {
    return std::string(rule) + ": " + detail;
}

std::string Format(const char* pattern, int a, int b = 0, int c = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

std::string FormatFeedback(const Feedback& f) {
    return Format("%d%d", f[0], f[1]) + Format("%d%d", f[2], f[3]);
}

bool HasColor(const Code& code, std::int32_t color) {
    return std::find(code.begin(), code.end(), color) != code.end();
}

bool IsFull(const Code& code) {
    return !HasColor(code, 0);
}

bool IsEmpty(const RowState& row) {
    return row.holes == kNoCode && row.feedback == kNoFeedback;
}

// Colours 0..6, and no colour other than 0 twice.
bool IsWellFormed(const Code& code) {
    for (int i = 0; i < 4; ++i) {
        if (code[i] < 0 || code[i] > kColorCount) {
            return false;
        }
        for (int j = i + 1; j < 4; ++j) {
            if (code[i] != 0 && code[i] == code[j]) {
                return false;
            }
        }
    }
    return true;
}

Feedback Score(const Code& secret, const Code& guess) {
    Feedback feedback;
    ScoreGuess(feedback, secret, guess);
    return feedback;
}

bool SameColorSet(const Code& a, const Code& b) {
    return std::all_of(a.begin(), a.end(), [&b](std::int32_t c) { return HasColor(b, c); });
}

int ScoredRows(const PlayView& v) {
    return std::max(v.game.currentRow, 0);
}

const RowState* ActiveRow(const PlayView& v) {
    if (v.game.currentRow == -1) {
        return &v.codeSettingRow;
    }
    if (v.game.currentRow >= 0 && v.game.currentRow < kBoardRows) {
        return &v.playerRows[v.game.currentRow];
    }
    return nullptr;
}

std::string CheckRanges(const PlayView& v) {
    const GameState& g = v.game;
    if (g.currentRow < -1 || g.currentRow > kBoardRows) {
        return Fail("currentRow", Format("%d is not in -1..10", g.currentRow));
    }
    if (g.currentRow == -1 && !g.playVsComputer) {
        return Fail("code-setting phase", "currentRow -1 without the computer");
    }
    if (g.dragColor < 0 || g.dragColor > kColorCount) {
        return Fail("dragColor", Format("%d is not in 0..6", g.dragColor));
    }
    if (v.solver.historyCount < 0 || v.solver.historyCount > kBoardRows) {
        return Fail("history", Format("historyCount %d is not in 0..10", v.solver.historyCount));
    }
    if (!IsFull(g.computerCode) || !IsWellFormed(g.computerCode)) {
        return Fail("computerCode", FormatCode(g.computerCode) + " is not four different colours");
    }
    for (int r = 0; r < kBoardRows; ++r) {
        if (!IsWellFormed(v.playerRows[r].holes)) {
            return Fail("row colours",
                        Format("player row %d holds ", r) + FormatCode(v.playerRows[r].holes));
        }
        if (!IsWellFormed(v.computerRows[r].holes)) {
            return Fail("row colours",
                        Format("computer row %d holds ", r) + FormatCode(v.computerRows[r].holes));
        }
    }
    if (!IsWellFormed(v.codeSettingRow.holes)) {
        return Fail("row colours", "code-setting row holds " + FormatCode(v.codeSettingRow.holes));
    }
    return {};
}

std::string CheckDragAndCapture(const PlayView& v) {
    const bool dragging = v.game.dragColor != 0;
    const bool mainCaptures = v.capture == CaptureHolder::Main;
    if (v.capture == CaptureHolder::Other) {
        return Fail("capture", "held by a window other than the main window or the button");
    }
    if (dragging != mainCaptures) {
        return Fail("drag and capture",
                    Format("dragColor %d while the main window ", v.game.dragColor) +
                        (mainCaptures ? "holds" : "does not hold") + " the capture");
    }
    return {};
}

std::string CheckPalette(const PlayView& v) {
    const RowState* active = ActiveRow(v);
    for (std::int32_t c = 1; c <= kColorCount; ++c) {
        const bool inRow = active != nullptr && HasColor(active->holes, c);
        if (v.game.paletteAvailable[c - 1] == inRow) {
            return Fail("palette", Format("colour %d is ", c) + (inRow ? "" : "not ") +
                                       "available while the active row " +
                                       (inRow ? "holds it" : "lacks it"));
        }
    }
    return {};
}

std::string CheckPlayerRows(const PlayView& v) {
    const int scored = ScoredRows(v);
    for (int r = 0; r < kBoardRows; ++r) {
        const RowState& row = v.playerRows[r];
        if (r < scored) {
            if (!IsFull(row.holes) || row.active) {
                return Fail("scored row", Format("player row %d is not full or still active", r));
            }
            const Feedback want = Score(v.game.computerCode, row.holes);
            if (row.feedback != want) {
                return Fail("scored row", Format("player row %d: ", r) + FormatCode(row.holes) +
                                              " shows " + FormatFeedback(row.feedback) +
                                              " against " + FormatCode(v.game.computerCode) +
                                              ", ScoreGuess gives " + FormatFeedback(want));
            }
        } else if (r == v.game.currentRow) {
            if (row.active != 1 || row.feedback != kNoFeedback) {
                return Fail("active row", Format("player row %d is not active and unscored", r));
            }
        } else if (!IsEmpty(row) || row.active) {
            return Fail("rows ahead",
                        Format("player row %d is not empty (currentRow %d)", r, v.game.currentRow));
        }
    }
    const Code held = v.game.currentRow >= 0 ? v.game.computerCode : kNoCode;
    if (v.heldCode != held) {
        return Fail("held code", "board rows score against " + FormatCode(v.heldCode) +
                                     ", expected " + FormatCode(held));
    }
    return {};
}

std::string CheckCodeSettingRow(const PlayView& v) {
    const RowState& row = v.codeSettingRow;
    if (row.feedback != kMarker) {
        return Fail("code-setting marker", "feedback is " + FormatFeedback(row.feedback));
    }
    if (!v.game.playVsComputer) {
        if (row.holes != kNoCode || v.game.playerCode != kNoCode) {
            return Fail("code-setting row", "holds a code without the computer");
        }
    } else if (v.game.currentRow == -1) {
        if (row.active != 1 || v.game.playerCode != kNoCode) {
            return Fail("code-setting row", "inactive, or playerCode set, in the code phase");
        }
    } else if (row.active || !IsFull(row.holes) || row.holes != v.game.playerCode) {
        return Fail("code-setting row", "shows " + FormatCode(row.holes) + " but playerCode is " +
                                            FormatCode(v.game.playerCode));
    }
    return {};
}

// Computer rows hold guesses in row order, each scored against playerCode; the rows filled
// so far are exactly the solver's history.
std::string CheckComputerRows(const PlayView& v) {
    const bool computer = v.game.playVsComputer;
    std::vector<Code> shown;
    for (int r = 0; r < kBoardRows; ++r) {
        const RowState& row = v.computerRows[r];
        const bool active0 = computer && r == 0 && v.game.currentRow >= 0 && IsEmpty(row);
        if (row.active != (active0 ? 1 : 0)) {
            return Fail("computer row active", Format("computer row %d active=%d", r, row.active));
        }
        if (IsEmpty(row)) {
            if (computer && !v.game.gameOver && r < v.game.currentRow) {
                return Fail("computer rows", Format("computer row %d has no guess", r));
            }
            continue;
        }
        if (!computer || r >= ScoredRows(v) || !IsFull(row.holes)) {
            return Fail("computer rows", Format("computer row %d holds ", r) +
                                             FormatCode(row.holes) + " out of turn");
        }
        const Feedback want = Score(v.game.playerCode, row.holes);
        if (row.feedback != want) {
            return Fail("computer feedback",
                        Format("computer row %d: ", r) + FormatCode(row.holes) + " shows " +
                            FormatFeedback(row.feedback) + ", expected " + FormatFeedback(want));
        }
        shown.push_back(row.holes);
    }
    const std::vector<Code> history(v.solver.history, v.solver.history + v.solver.historyCount);
    if (shown != history) {
        return Fail("computer rows", Format("%d rows shown, history holds %d guesses",
                                            static_cast<int>(shown.size()), v.solver.historyCount));
    }
    return {};
}

std::string CheckHistory(const PlayView& v) {
    const SolverState& s = v.solver;
    if (s.historyCount > ScoredRows(v)) {
        return Fail("history",
                    Format("%d guesses after %d scored rows", s.historyCount, ScoredRows(v)));
    }
    if (v.game.playVsComputer && v.game.currentRow >= 0 && s.target != v.game.playerCode) {
        return Fail("solver target",
                    FormatCode(s.target) + " is not playerCode " + FormatCode(v.game.playerCode));
    }
    for (int i = 0; i < s.historyCount; ++i) {
        if (!IsFull(s.history[i]) || !IsWellFormed(s.history[i])) {
            return Fail("history", Format("guess %d is ", i) + FormatCode(s.history[i]));
        }
        const Feedback before = i > 0 ? Score(s.target, s.history[i - 1]) : kNoFeedback;
        for (int j = 0; j < i; ++j) {
            if (s.history[i] == s.history[j]) {
                return Fail("repeated guess",
                            Format("guess %d repeats guess %d: ", i, j) + FormatCode(s.history[i]));
            }
            if (SameColorSet(s.history[i], s.history[j]) && CountPegs(before, 0) != 0) {
                return Fail("repeated colours",
                            Format("guess %d uses the colours of guess %d", i, j));
            }
        }
    }
    const Feedback last =
        s.historyCount > 0 ? Score(s.target, s.history[s.historyCount - 1]) : kNoFeedback;
    if (s.lastFeedback != last) {
        return Fail("solver feedback", "lastFeedback " + FormatFeedback(s.lastFeedback) +
                                           ", expected " + FormatFeedback(last));
    }
    return {};
}

bool SamePegCounts(const Feedback& a, const Feedback& b) {
    return CountPegs(a, kBlackPeg) == CountPegs(b, kBlackPeg) &&
           CountPegs(a, kWhitePeg) == CountPegs(b, kWhitePeg);
}

// The candidates are exactly the codes of four different colours that would have earned every
// guess of the game the feedback it got.
std::vector<Code> ConsistentCodes(const SolverState& s) {
    std::vector<Code> codes;
    for (int n = 0; n < 6 * 6 * 6 * 6; ++n) {
        const Code code = {n / 216 + 1, n / 36 % 6 + 1, n / 6 % 6 + 1, n % 6 + 1};
        if (!IsWellFormed(code)) {
            continue;
        }
        bool consistent = true;
        for (int i = 0; i < s.historyCount && consistent; ++i) {
            consistent = SamePegCounts(Score(s.history[i], code), Score(s.target, s.history[i]));
        }
        if (consistent) {
            codes.push_back(code);
        }
    }
    return codes;
}

std::string CheckTree(const PlayView& v) {
    const std::string shape = CheckTreeShape(v.solver.tree);
    if (!shape.empty()) {
        return Fail("candidate tree", shape);
    }
    const std::vector<Code> leaves = LeafCodes(v.solver.tree);
    const std::vector<Code> expected = ConsistentCodes(v.solver);
    if (leaves != expected) {
        auto diff = std::mismatch(leaves.begin(), leaves.end(), expected.begin(), expected.end());
        const std::string where = diff.first != leaves.end()
                                      ? " first differing leaf " + FormatCode(*diff.first)
                                      : std::string();
        return Fail("candidates",
                    Format("%d leaves, %d codes fit the feedback", static_cast<int>(leaves.size()),
                           static_cast<int>(expected.size())) +
                        where);
    }
    return {};
}

std::string CheckGameOver(const PlayView& v) {
    bool ended = v.game.currentRow == kBoardRows;
    for (int r = 0; r < ScoredRows(v) && r < kBoardRows; ++r) {
        ended = ended || IsFourBlacks(v.playerRows[r].feedback);
    }
    for (const RowState& row : v.computerRows) {
        ended = ended || IsFourBlacks(row.feedback);
    }
    if (v.game.gameOver != ended) {
        return Fail("gameOver", std::string(v.game.gameOver ? "set" : "clear") +
                                    " but the boards say the game has " +
                                    (ended ? "ended" : "not ended"));
    }
    if (v.atMessageLoop && v.game.gameOver) {
        return Fail("game end", "an ended game is still on when the program waits for input");
    }
    return {};
}

std::string CheckOptionsAndWindow(const PlayView& v) {
    const GameState& g = v.game;
    if (v.playChecked != g.playVsComputer || v.autoChecked != g.autoRandomCode ||
        v.autoGrayed == g.playVsComputer) {
        return Fail("option menu", Format("marks play=%d auto=%d grey=%d", v.playChecked,
                                          v.autoChecked, v.autoGrayed) +
                                       Format(" for playVsComputer=%d autoRandomCode=%d",
                                              g.playVsComputer, g.autoRandomCode));
    }
    if (v.numbersChecked != v.numbersShown) {
        return Fail("option menu", Format("Show Colour Numbers marked %d, shown %d",
                                          v.numbersChecked, v.numbersShown));
    }
    const int width = g.playVsComputer ? kOuterWidthWithComputer : kOuterWidthAlone;
    if (v.outer.left != 0 || v.outer.top != 0 || v.outer.right != width ||
        v.outer.bottom != kOuterHeight) {
        return Fail("window placement",
                    Format("outer %d x %d at x %d", v.outer.right - v.outer.left,
                           v.outer.bottom - v.outer.top, v.outer.left));
    }
    if (v.atMessageLoop && !v.mainEnabled) {
        return Fail("window enabled", "the main window is disabled with no modal UI open");
    }
    return {};
}

void FeedDigest(std::uint64_t* hash, std::int64_t value) {
    for (int i = 0; i < 8; ++i) {
        *hash ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xFF;
        *hash *= 1099511628211ull;
    }
}

void FeedRow(std::uint64_t* hash, const RowState& row) {
    FeedDigest(hash, row.active);
    for (int i = 0; i < 4; ++i) {
        FeedDigest(hash, row.holes[i]);
        FeedDigest(hash, row.feedback[i]);
    }
}

}  // namespace

std::string FormatCode(const Code& code) {
    return Format("%d%d", code[0], code[1]) + Format("%d%d", code[2], code[3]);
}

PlayView CapturePlayView(bool atMessageLoop) {
    PlayView v{};
    static_cast<GameRecords&>(v) = CopyGameRecords();
    const MainWindowState* parts = MainWindow();
    v.heldCode = BoardRowClass().heldCode;
    v.solver = ComputerRowClass().solver;
    const HWND capture = GetCapture();
    v.capture = capture == nullptr               ? CaptureHolder::None
                : capture == parts->window       ? CaptureHolder::Main
                : capture == parts->randomButton ? CaptureHolder::RandomButton
                                                 : CaptureHolder::Other;
    const HMENU menu = GetMenu(parts->window);
    const UINT play = GetMenuState(menu, IDM_PLAY_VS_COMPUTER, MF_BYCOMMAND);
    const UINT autoCode = GetMenuState(menu, IDM_AUTO_RANDOM_CODE, MF_BYCOMMAND);
    v.playChecked = play != static_cast<UINT>(-1) && (play & MF_CHECKED) != 0;
    v.autoChecked = autoCode != static_cast<UINT>(-1) && (autoCode & MF_CHECKED) != 0;
    v.autoGrayed = autoCode != static_cast<UINT>(-1) && (autoCode & MF_GRAYED) != 0;
    const UINT numbers = GetMenuState(menu, IDM_SHOW_COLOUR_NUMBERS, MF_BYCOMMAND);
    v.numbersChecked = numbers != static_cast<UINT>(-1) && (numbers & MF_CHECKED) != 0;
    v.numbersShown = ColourNumbersShown();
    GetWindowRect(parts->window, &v.outer);
    v.mainEnabled = IsWindowEnabled(parts->window) != FALSE;
    v.atMessageLoop = atMessageLoop;
    return v;
}

std::string CheckPlayInvariants(const PlayView& view) {
    using Check = std::string (*)(const PlayView&);
    static const Check checks[] = {
        CheckRanges,         CheckDragAndCapture,   CheckPalette, CheckPlayerRows,
        CheckCodeSettingRow, CheckComputerRows,     CheckHistory, CheckTree,
        CheckGameOver,       CheckOptionsAndWindow,
    };
    for (Check check : checks) {
        std::string broken = check(view);
        if (!broken.empty()) {
            return broken;
        }
    }
    return {};
}

std::string CheckTreeShape(const CandidateNode* root) {
    if (root == nullptr) {
        return "no tree";
    }
    if (root->parent != nullptr || root->depth != 0 || root->value != 0) {
        return "the root has a parent, a depth or a value";
    }
    std::vector<const CandidateNode*> stack = {root};
    std::size_t visited = 0;
    while (!stack.empty()) {
        const CandidateNode* node = stack.back();
        stack.pop_back();
        if (++visited > kFullTreeNodes) {
            return "more nodes than a full tree holds (a cycle?)";
        }
        int children = 0;
        for (int i = 0; i < 6; ++i) {
            const CandidateNode* child = node->children[i];
            if (child == nullptr) {
                continue;
            }
            ++children;
            if (child->parent != node || child->value != i + 1 || child->depth != node->depth + 1) {
                return Format("a node of depth %d in slot %d has a wrong parent, value or depth",
                              child->depth, i);
            }
            stack.push_back(child);
        }
        if (node->depth == kLeafDepth && children != 0) {
            return "a leaf has children";
        }
        if (node->depth > 0 && node->depth < kLeafDepth && children == 0) {
            return Format("a childless inner node at depth %d", node->depth);
        }
    }
    return {};
}

std::vector<Code> LeafCodes(const CandidateNode* root, std::size_t limit) {
    std::vector<Code> codes;
    Code path = kNoCode;
    struct Frame {
        const CandidateNode* node;
        int nextSlot;
    };
    std::vector<Frame> stack;
    if (root != nullptr) {
        stack.push_back({root, 0});
    }
    while (!stack.empty() && codes.size() < limit) {
        Frame& top = stack.back();
        if (top.node->depth == kLeafDepth || stack.size() > kLeafDepth) {
            codes.push_back(path);
            stack.pop_back();
            continue;
        }
        if (top.nextSlot == 6) {
            stack.pop_back();
            continue;
        }
        const CandidateNode* child = top.node->children[top.nextSlot++];
        if (child != nullptr) {
            path[stack.size() - 1] = child->value;
            stack.push_back({child, 0});
        }
    }
    return codes;
}

std::uint64_t DigestPlayView(const PlayView& v) {
    std::uint64_t hash = 14695981039346656037ull;
    const GameState& g = v.game;
    for (int i = 0; i < 4; ++i) {
        FeedDigest(&hash, g.computerCode[i]);
        FeedDigest(&hash, g.playerCode[i]);
    }
    for (std::int64_t value :
         {std::int64_t{g.currentRow}, std::int64_t{g.playVsComputer},
          std::int64_t{g.autoRandomCode}, std::int64_t{g.gameOver}, std::int64_t{g.dragColor},
          std::int64_t{g.dragX}, std::int64_t{g.dragY}, std::int64_t{g.dragOffsetX},
          std::int64_t{g.dragOffsetY}}) {
        FeedDigest(&hash, value);
    }
    for (bool available : g.paletteAvailable) {
        FeedDigest(&hash, available);
    }
    for (int r = 0; r < kBoardRows; ++r) {
        FeedRow(&hash, v.playerRows[r]);
        FeedRow(&hash, v.computerRows[r]);
    }
    FeedRow(&hash, v.codeSettingRow);
    FeedDigest(&hash, v.solver.historyCount);
    for (int i = 0; i < 4; ++i) {
        FeedDigest(&hash, v.solver.target[i]);
        FeedDigest(&hash, v.heldCode[i]);
    }
    return hash;
}
