// The random player: a seeded generator and the choice of the next input event, from aimed
// drags that carry a game forward to noise anywhere on or off the window. The choice reads the
// game state only, so one seed gives one sequence of events against the same program.
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <string>

#include "core/game_state.h"

// splitmix64: small, fast, and the same sequence on every platform.
class PlayRandom {
public:
    explicit PlayRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    // Uniform in lo..hi, both included; lo <= hi.
    int Between(int lo, int hi);
    bool Percent(int percent) { return Between(0, 99) < percent; }
    bool OneIn(int n) { return Between(1, n) == 1; }

private:
    std::uint64_t state_;
};

enum class InputKind {
    Press,
    Move,
    Release,
    Menu,
    ClickRandomButton,
    CloseBox,
    Expose,
    Key,
    Focus
};

// The focus moved to the main window, to the Random button, or away from the program (as
// when another application is activated).
enum FocusTarget { kFocusMain, kFocusRandomButton, kFocusNone };

struct InputEvent {
    InputKind kind;
    int x;         // Key: the virtual-key code; Focus: the FocusTarget
    int y;         // Key: the character it types, 0 for none
    UINT command;  // Menu: the command; Key: 1 when Alt is held
};

std::string DescribeEvent(const InputEvent& event);

// Chooses events as a restless player would: the button goes down only when it is up, and up
// only when it is down, but the menu, the close box, keys, focus changes and exposes come at
// any moment.
class InputChooser {
public:
    explicit InputChooser(PlayRandom* random) : random_(random) {}
    // The next event for the game as it stands.
    InputEvent Next(const GameState& game);
    // A new program instance: the button is up and no gesture is under way.
    void Reset();

private:
    InputEvent StartGesture(const GameState& game);
    void PlanAimedDrag(const GameState& game);
    InputEvent Menu();
    InputEvent Key(const GameState& game);
    POINT AnyPoint(const GameState& game);
    POINT AimedSource(const GameState& game, bool* found);
    POINT AimedTarget(const GameState& game, bool* found);
    InputEvent Planned();

    PlayRandom* random_;
    std::deque<InputEvent> plan_;
    bool buttonDown_ = false;
};
