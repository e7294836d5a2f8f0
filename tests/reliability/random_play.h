// Random play of the real program on the headless layer: WinMain runs its own message loop,
// and each time the loop would wait for input the driver checks the rules of play and the
// GDI accounting, then injects the next random event. Boxes and dialogs are answered from
// inside them, with more random input there. Exit ends a program instance; the next one
// starts fresh with a new tick count. One seed gives one run, event for event.
#pragma once

#include <cstdint>
#include <string>

struct RandomPlayOptions {
    std::uint64_t seed = 1;
    std::uint64_t events = 10000;
    bool trace = false;  // print every event as it is injected
    // For the driver's own tests: runs after each event, before the checks, and may break
    // the game's state to see that the checks notice.
    void (*afterEvent)(void* context, std::uint64_t event) = nullptr;
    void* afterEventContext = nullptr;
};

struct RandomPlayStats {
    std::uint64_t events;
    std::uint64_t instances;  // program runs from WinMain to its return
    std::uint64_t drops;      // UM_DROP_PEG delivered
    std::uint64_t pickUps;
    std::uint64_t scoredRows;
    std::uint64_t computerMoves;
    std::uint64_t fullBoards;  // games that went past the tenth row
    std::uint64_t newGames;
    std::uint64_t gameOverBoxes;
    std::uint64_t dialogs;
    std::uint64_t eventsInsideModal;
    std::uint64_t exitsInsideModal;  // the main window destroyed under an open box
    std::uint64_t frames;            // WM_PAINT handled by the main window
    std::uint64_t numberedFrames;    // of them, with Show Colour Numbers on
    std::uint64_t keys;              // keys typed, each down, character and up
    std::uint64_t focusChanges;
    std::uint64_t digest;  // of every state seen after an event
};

struct RandomPlayResult {
    bool passed;
    std::uint64_t failedEvent;  // the event after which a rule was broken; 0 when passed
    std::string violation;
    std::string recentEvents;  // the last events before the failure, one a line
    RandomPlayStats stats;
};

// Runs the program through `events` random events. Leaves the layer reset.
RandomPlayResult RunRandomPlay(const RandomPlayOptions& options);

// One line of figures for a report.
std::string FormatStats(const RandomPlayStats& stats);
