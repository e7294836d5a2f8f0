// The end-to-end run's planner and judge, from the game core and the compiled resources:
//   plan --code DDDD --win-row K    picks a tick count whose computer does not win in its
//                                   first K moves and prints it with the player's K + 1 rows
//                                   (the last one the computer's code)
//   verify --ticks T --code DDDD --guesses G,G,... --screenshot FILE.ppm --phase ended|new
//                                   finds the game's client area in the screenshot and checks
//                                   the pegs and feedback that the core gives for that game
// Exit code 0 when every check holds, 1 otherwise, 2 for bad arguments.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/candidate_tree.h"
#include "core/code.h"
#include "core/guess_selection.h"
#include "platform/resources.h"
#include "res/resource.h"
#include "tests/support/pictures.h"
#include "tests/ui/game_test_data.h"
#include "ui/layout.h"

namespace {

Code ParseCode(const std::string& text) {
    Code code = {0, 0, 0, 0};
    for (int i = 0; i < 4 && i < static_cast<int>(text.size()); ++i) {
        code[i] = text[i] - '0';
    }
    return code;
}

std::string CodeText(const Code& code) {
    std::string text;
    for (std::int32_t c : code)
        text += static_cast<char>('0' + c);
    return text;
}

// The game as the program plays it: the computer's code drawn at creation, the player's code
// set by dragging (no draw), one computer move after each of the player's rows but the last.
struct ExpectedGame {
    Code computerCode;
    std::vector<ComputerMove> moves;
};

ExpectedGame PlayWithCore(std::uint32_t ticks, const Code& playerCode, int computerMoves) {
    ExpectedGame game;
    SeedRandom(ticks);
    DrawRandomCode(game.computerCode);
    SolverState solver{};
    solver.tree = BuildDistinctColorTree();
    solver.target = playerCode;
    for (int k = 0; k < computerMoves; ++k) {
        game.moves.push_back(MakeComputerGuess(&solver));
    }
    FreeCandidateNode(solver.tree);
    return game;
}

int Plan(const Code& code, int winRow) {
    for (std::uint32_t ticks = 1000;; ++ticks) {
        ExpectedGame game = PlayWithCore(ticks, code, winRow);
        bool computerWon = false;
        for (const ComputerMove& move : game.moves)
            computerWon |= IsFourBlacks(move.feedback);
        if (computerWon)
            continue;
        std::printf("ticks %u\nguesses", ticks);
        for (int row = 0; row < winRow; ++row) {
            std::printf(" %s", CodeText(NonWinningGuess(game.computerCode, row)).c_str());
        }
        std::printf(" %s\n", CodeText(game.computerCode).c_str());
        return 0;
    }
}

std::uint32_t PegCentre(int color) {
    const BitmapResource* peg = FindBitmapResource(IDB_PEG1 - 1 + color);
    return peg ? peg->pixels[16 * peg->width + 16] & 0xFFFFFF : 0xFFFFFFFF;
}

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kGrey = 0x808080;

class Judge {
public:
    Judge(const Picture& image, int x, int y) : image_(image), ox_(x), oy_(y) {}
    void Expect(const char* what, int row, int x, int y, std::uint32_t rgb) {
        std::uint32_t got = image_.At(ox_ + x, oy_ + y);
        ++checks_;
        if (got != rgb) {
            ++failures_;
            std::printf("FAIL %s %d at (%d, %d): %06X, wanted %06X\n", what, row, x, y,
                        static_cast<unsigned>(got), static_cast<unsigned>(rgb));
        }
    }
    // Holes of a row whose left edge is `left`: pegs where the code has a colour, the hole's
    // black dot where it has none.
    void Holes(const char* what, int row, int left, int top, const Code& holes) {
        for (int q = 0; q < kHoleCount; ++q) {
            const POINT centre = HolePegCentre(left, top, q);
            Expect(what, row, centre.x, centre.y, holes[q] ? PegCentre(holes[q]) : kBlack);
        }
    }
    // Slot j in the order upper left, upper right, lower left, lower right: black or white peg,
    // or the empty slot's grey, read beside its dot.
    void Feedback4(const char* what, int row, int right, int top, const Feedback& feedback) {
        for (int j = 0; j < kHoleCount; ++j) {
            std::uint32_t want = feedback[j] == 2 ? kBlack : feedback[j] == 1 ? kWhite : kGrey;
            const SlotBox& slot = kFeedbackSlots[j];
            Expect(what, row, right - slot.fromRightL + 2, top + slot.fromTopT + 7, want);
        }
    }
    int checks() const { return checks_; }
    int failures() const { return failures_; }

private:
    const Picture& image_;
    int ox_, oy_;
    int checks_ = 0;
    int failures_ = 0;
};

// The client area's origin on the screen: where the layout's fixed landmarks (row bodies,
// dividers, right edges) all stand.
bool FindOrigin(const Picture& image, int* ox, int* oy) {
    struct Landmark {
        int x, y;
        std::uint32_t rgb;
    };
    static const Landmark kLandmarks[] = {
        {65, 70, kGrey},   {65, 150, kGrey},   {65, 430, kGrey},  {260, 70, kBlack},
        {261, 70, kWhite}, {330, 70, kBlack},  {331, 70, kWhite}, {360, 70, kGrey},
        {555, 70, kBlack}, {556, 70, kWhite},  {65, 50, kWhite},  {65, 89, kBlack},
        {360, 430, kGrey}, {624, 430, kBlack}, {625, 430, kWhite}};
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 100; ++x) {
            bool all = true;
            for (const Landmark& l : kLandmarks) {
                if (image.At(x + l.x, y + l.y) != l.rgb) {
                    all = false;
                    break;
                }
            }
            if (all) {
                *ox = x;
                *oy = y;
                return true;
            }
        }
    }
    return false;
}

int Verify(std::uint32_t ticks, const Code& code, const std::vector<Code>& guesses,
           const Picture& image, bool ended) {
    int ox = 0;
    int oy = 0;
    if (!FindOrigin(image, &ox, &oy)) {
        std::printf("FAIL no game frame found in the screenshot\n");
        return 1;
    }
    std::printf("client origin on the screen: %d,%d\n", ox, oy);
    const int rows = static_cast<int>(guesses.size());
    ExpectedGame game = PlayWithCore(ticks, code, rows - 1);
    Judge judge(image, ox, oy);
    const Code empty = {0, 0, 0, 0};
    judge.Holes("code-setting row", 0, kCodeSettingRowLeft, kCodeSettingRowTop,
                ended ? code : empty);
    for (int c = 1; c <= kColorCount; ++c) {
        const POINT centre = PalettePegCentre(c);
        judge.Expect("palette colour", c, centre.x, centre.y, PegCentre(c));
    }
    for (int i = 0; i < kHoleCount; ++i) {
        judge.Expect("revealed code hole", i, kRevealedCodeLeft + kHolePitch * i + kPegSize / 2,
                     kRevealedCodeTop + kPegSize / 2,
                     ended ? PegCentre(game.computerCode[i]) : kWhite);
    }
    for (int row = 0; row < kBoardRows; ++row) {
        int top = BoardRowTop(row);
        bool played = ended && row < rows;
        Feedback feedback = {0, 0, 0, 0};
        if (played)
            ScoreGuess(feedback, game.computerCode, guesses[row]);
        judge.Holes("player row", row, kPlayerRowLeft, top, played ? guesses[row] : empty);
        judge.Feedback4("player row feedback", row, kPlayerRowLeft + kRowWidth, top, feedback);
        bool moved = ended && row < rows - 1;
        judge.Holes("computer row", row, kComputerRowLeft, top,
                    moved ? game.moves[row].guess : empty);
        judge.Feedback4("computer row feedback", row, kComputerRowLeft + kRowWidth, top,
                        moved ? game.moves[row].feedback : Feedback{0, 0, 0, 0});
    }
    std::printf("%d of %d pixel checks failed\n", judge.failures(), judge.checks());
    if (ended) {
        for (int k = 0; k < rows - 1; ++k) {
            std::printf("computer row %d: %s feedback %s\n", k,
                        CodeText(game.moves[k].guess).c_str(),
                        CodeText(game.moves[k].feedback).c_str());
        }
    }
    return judge.failures() == 0 ? 0 : 1;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: game_check plan --code DDDD --win-row K\n"
                 "       game_check verify --ticks T --code DDDD --guesses G,G,... "
                 "--screenshot FILE.ppm --phase ended|new\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    std::string mode = argv[1];
    std::string codeText, guessesText, screenshot, phase = "ended";
    std::uint32_t ticks = 0;
    int winRow = 3;
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        std::string value = argv[i + 1];
        if (option == "--code")
            codeText = value;
        else if (option == "--win-row")
            winRow = std::atoi(value.c_str());
        else if (option == "--ticks")
            ticks = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        else if (option == "--guesses")
            guessesText = value;
        else if (option == "--screenshot")
            screenshot = value;
        else if (option == "--phase")
            phase = value;
        else
            return Usage();
    }
    if (codeText.size() != 4)
        return Usage();
    Code code = ParseCode(codeText);
    if (mode == "plan") {
        return winRow >= 1 && winRow <= 8 ? Plan(code, winRow) : Usage();
    }
    if (mode != "verify" || screenshot.empty())
        return Usage();
    std::vector<Code> guesses;
    for (std::size_t at = 0; at + 4 <= guessesText.size(); at += 5) {
        guesses.push_back(ParseCode(guessesText.substr(at, 4)));
    }
    if (guesses.empty())
        return Usage();
    Picture image;
    std::string error;
    if (!ReadPicture(screenshot, &image, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    return Verify(ticks, code, guesses, image, phase == "ended");
}
