// The scoring rule shared by both boards and the pruning, and the program's one random source:
// a 32-bit linear congruential generator whose state lives here for the whole run, with a
// counter of the values drawn so that moves can be measured.
#include "core/code.h"

namespace {

struct Generator {
    std::uint32_t state = 1;
    std::uint64_t draws = 0;
};
// The game has one thread and one plain generator. The analyser, which plays games on several
// threads at once, builds the core with one generator per thread (VEXAPEG_GENERATOR_STORAGE
// thread_local); its draws cost a little more, so the game keeps the plain one.
#ifndef VEXAPEG_GENERATOR_STORAGE
#define VEXAPEG_GENERATOR_STORAGE
#endif
VEXAPEG_GENERATOR_STORAGE Generator generator;

// One colour from one value; the 15-bit value is taken modulo 6 without correcting its bias.
std::int32_t DrawColor() {
    return NextRandom() % kColorCount + 1;
}

}  // namespace

void ScoreGuess(Feedback& feedback, const Code& secret, const Code& guess) {
    feedback = {0, 0, 0, 0};
    int next = 0;
    for (int j = 0; j < 4; ++j) {
        if (secret[j] == guess[j]) {
            feedback[next++] = kBlackPeg;
        }
    }
    // Whites compare every colour of the secret with every other hole of the guess; the blacks
    // are not consulted, which gives the usual count when neither code repeats a colour. The
    // bound keeps codes outside that domain from writing past the fourth value.
    for (int j = 0; j < 4; ++j) {
        for (int k = 0; k < 4; ++k) {
            if (j != k && secret[j] == guess[k] && next < 4) {
                feedback[next++] = kWhitePeg;
            }
        }
    }
}

std::int32_t CountPegs(const Feedback& feedback, std::int32_t value) {
    std::int32_t count = 0;
    for (std::int32_t peg : feedback) {
        if (peg == value) {
            ++count;
        }
    }
    return count;
}

bool IsFourBlacks(const Feedback& feedback) {
    return CountPegs(feedback, kBlackPeg) == 4;
}

void SeedRandom(std::uint32_t seed) {
    generator.state = seed;
}

std::int32_t NextRandom() {
    // Unsigned arithmetic wraps modulo 2^32 by definition.
    Generator& g = generator;
    g.state = g.state * 214013u + 2531011u;
    ++g.draws;
    return static_cast<std::int32_t>((g.state >> 16) & 32767u);
}

std::uint64_t RandomDrawCount() {
    return generator.draws;
}

void DrawRandomCode(Code& code) {
    // A repeat redraws only the hole at hand; the holes before it keep their colours.
    code[0] = DrawColor();
    do {
        code[1] = DrawColor();
    } while (code[1] == code[0]);
    do {
        code[2] = DrawColor();
    } while (code[2] == code[1] || code[2] == code[0]);
    do {
        code[3] = DrawColor();
    } while (code[3] == code[2] || code[3] == code[1] || code[3] == code[0]);
}
