// The rules of play that must hold whenever the program waits for input: the game state, the
// 21 row records, the computer's solver and candidate tree, the drag and the capture, the
// option menu and the window's size. A view copies what the checks read from the live program
// so that tests can corrupt it; the tree is read through the view's link, never changed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/candidate_tree.h"
#include "core/game_state.h"
#include "core/guess_selection.h"
#include "tests/support/game_view.h"

// Who holds the mouse capture.
enum class CaptureHolder { None, Main, RandomButton, Other };

// The game's records (its row links are not followed, the copies are used) and what else the
// rules read.
struct PlayView : GameRecords {
    Code heldCode;       // what the board rows score against
    SolverState solver;  // by value; solver.tree is the live tree (or a test's own)
    CaptureHolder capture;
    bool playChecked;  // the option menu's marks
    bool autoChecked;
    bool autoGrayed;
    bool numbersChecked;  // Show Colour Numbers' mark, and whether the option is on
    bool numbersShown;
    RECT outer;  // the main window's outer rectangle
    bool mainEnabled;
    bool atMessageLoop;  // waiting in the message loop, not inside a modal box or dialog
};

// Copies the live program's state; the main window must exist.
PlayView CapturePlayView(bool atMessageLoop);

// The first rule the view breaks, as "name: detail"; empty when every rule holds.
std::string CheckPlayInvariants(const PlayView& view);

// The tree's own rules: parent links, depths, leaves at depth 4 and nowhere else, no childless
// node between the root and the leaves. Empty when they hold.
std::string CheckTreeShape(const CandidateNode* root);
// The codes the leaves spell, in slot order; stops after `limit` leaves.
std::vector<Code> LeafCodes(const CandidateNode* root, std::size_t limit = 4096);

// A stable hash of the view's game values (no handles, no addresses), for replay checks.
std::uint64_t DigestPlayView(const PlayView& view);

std::string FormatCode(const Code& code);
