// The guesses that do not win and the core's start of a game, shared by the headless tests,
// the end-to-end judge and the frame benchmark.
#include "tests/ui/game_test_data.h"

#include "core/candidate_tree.h"

Code NonWinningGuess(const Code& secret, int k) {
    static const Code kGuesses[] = {{1, 2, 3, 4}, {2, 3, 4, 5}, {3, 4, 5, 6}, {4, 5, 6, 1},
                                    {5, 6, 1, 2}, {6, 1, 2, 3}, {1, 3, 5, 2}, {2, 4, 6, 1},
                                    {3, 5, 1, 4}, {4, 6, 2, 5}, {5, 1, 3, 6}};
    int index = 0;
    for (const Code& guess : kGuesses) {
        if (guess == secret) {
            continue;
        }
        if (index++ == k) {
            return guess;
        }
    }
    return kGuesses[0];
}

CoreGame StartRandomCodeGame(std::uint32_t ticks) {
    CoreGame game{};
    SeedRandom(ticks);
    DrawRandomCode(game.computerCode);
    DrawRandomCode(game.playerCode);
    game.solver.tree = BuildDistinctColorTree();
    game.solver.target = game.playerCode;
    return game;
}
