// The list of the 360 codes, made once on first use, and the feedback's number.
#include "core/code_list.h"

namespace {

std::array<Code, kCodeCount> MakeDistinctCodes() {
    std::array<Code, kCodeCount> codes = {};
    std::int32_t next = 0;
    for (std::int32_t a = 1; a <= kColorCount; ++a) {
        for (std::int32_t b = 1; b <= kColorCount; ++b) {
            for (std::int32_t c = 1; c <= kColorCount; ++c) {
                for (std::int32_t d = 1; d <= kColorCount; ++d) {
                    if (a != b && a != c && a != d && b != c && b != d && c != d) {
                        codes[next++] = Code{a, b, c, d};
                    }
                }
            }
        }
    }
    return codes;
}

}  // namespace

const std::array<Code, kCodeCount>& DistinctCodes() {
    static const std::array<Code, kCodeCount> codes = MakeDistinctCodes();
    return codes;
}

std::int32_t FeedbackKind(const Feedback& feedback) {
    return CountPegs(feedback, kBlackPeg) * 5 + CountPegs(feedback, kWhitePeg);
}
