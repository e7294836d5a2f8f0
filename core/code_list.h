// The 360 codes of the game as a list, and feedback as a small number: what the expert's table,
// the hint and the analyser count and index with.
#pragma once

#include <array>
#include <cstdint>

#include "core/code.h"

constexpr std::int32_t kCodeCount = 360;

// Every code of four different colours, in increasing order: 1234 first, 6543 last.
const std::array<Code, kCodeCount>& DistinctCodes();

// The feedback's blacks and whites as one number, blacks * 5 + whites (20 is four blacks).
constexpr std::int32_t kFeedbackKinds = 25;
constexpr std::int32_t kFourBlacksKind = 20;
std::int32_t FeedbackKind(const Feedback& feedback);
