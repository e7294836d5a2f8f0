// Codes, feedback, the one scoring rule and the program's single random source.
// A colour is 1..6, 0 is an empty hole; no code in the game repeats a colour.
#pragma once

#include <array>
#include <cstdint>

// Four colours, hole 0 first (left).
using Code = std::array<std::int32_t, 4>;
// Four pegs: 2 black, 1 white, 0 none; blacks first, then whites, then zeros.
using Feedback = std::array<std::int32_t, 4>;

constexpr std::int32_t kColorCount = 6;
constexpr std::int32_t kBlackPeg = 2;
constexpr std::int32_t kWhitePeg = 1;

// Fills feedback with the blacks and whites of guess against secret. Neither code may repeat a
// colour and at most one may have empty holes; never writes more than four values.
void ScoreGuess(Feedback& feedback, const Code& secret, const Code& guess);

// Number of values equal to `value` in the feedback (2 counts blacks, 1 counts whites).
std::int32_t CountPegs(const Feedback& feedback, std::int32_t value);

// True when all four values are black: the code has been found.
bool IsFourBlacks(const Feedback& feedback);

// The generator: state = state * 214013 + 2531011 (mod 2^32); returns bits 16..30 (0..32767).
// One state for the program, 1 until seeded; in the analyser's build of the core, one per
// thread.
void SeedRandom(std::uint32_t seed);
std::int32_t NextRandom();
// Values drawn since the program (or the thread) started; the analyser and the tests measure
// moves with it.
std::uint64_t RandomDrawCount();

// Draws four different colours, hole by hole, redrawing only the hole at hand on a repeat.
void DrawRandomCode(Code& code);
