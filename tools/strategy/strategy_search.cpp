// Branch and bound over sets of codes. The cost of a set is the number of guesses its codes
// need in all; a guess splits the set by feedback, and the cost is the set's size plus the
// cost of every class but the one of four blacks. Lower bounds from the class sizes alone cut
// most guesses before any class is searched; a table keeps every set's result.
#include "tools/strategy/strategy_search.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_map>

#include "core/code_list.h"

namespace {

using CodeSet = std::vector<std::uint16_t>;  // indices into DistinctCodes, increasing

constexpr std::int64_t kInfinite = 1LL << 40;
// Feedback kinds that leave codes to find: every kind but four blacks.
constexpr std::int32_t kMaxClasses = 10;
// Sets at least this large have their symmetries looked for, to try one guess per orbit.
constexpr std::size_t kSymmetryFrom = 24;

std::array<std::array<std::uint8_t, kCodeCount>, kCodeCount> feedbackOf;  // [guess][secret]

struct Symmetry {
    std::array<std::uint16_t, kCodeCount> image;  // code index to code index
};
std::vector<Symmetry> symmetries;  // every renaming of colours with every order of holes

struct Entry {
    std::int64_t value;  // exact when `exact`, else a lower bound
    bool exact;
    std::int32_t guess;
};

struct SetHash {
    std::size_t operator()(const CodeSet& set) const {
        std::size_t hash = set.size();
        for (std::uint16_t code : set) {
            hash = hash * 1000003u ^ code;
        }
        return hash;
    }
};

struct Key {
    CodeSet set;
    std::int32_t depth;
    bool operator==(const Key& other) const { return depth == other.depth && set == other.set; }
};

struct KeyHash {
    std::size_t operator()(const Key& key) const {
        return SetHash{}(key.set) * 31u + static_cast<std::size_t>(key.depth);
    }
};

std::unordered_map<Key, Entry, KeyHash> results;

std::int32_t IndexOf(const Code& code) {
    const auto& codes = DistinctCodes();
    return static_cast<std::int32_t>(std::lower_bound(codes.begin(), codes.end(), code) -
                                     codes.begin());
}

void PrepareTables() {
    const auto& codes = DistinctCodes();
    for (std::int32_t g = 0; g < kCodeCount; ++g) {
        for (std::int32_t s = 0; s < kCodeCount; ++s) {
            Feedback feedback;
            ScoreGuess(feedback, codes[s], codes[g]);
            feedbackOf[g][s] = static_cast<std::uint8_t>(FeedbackKind(feedback));
        }
    }
    std::array<std::int32_t, kColorCount> colours = {1, 2, 3, 4, 5, 6};
    symmetries.clear();
    do {
        std::array<std::int32_t, 4> holes = {0, 1, 2, 3};
        do {
            Symmetry symmetry;
            for (std::int32_t i = 0; i < kCodeCount; ++i) {
                Code image;
                for (std::int32_t h = 0; h < 4; ++h) {
                    image[holes[h]] = colours[codes[i][h] - 1];
                }
                symmetry.image[i] = static_cast<std::uint16_t>(IndexOf(image));
            }
            symmetries.push_back(symmetry);
        } while (std::next_permutation(holes.begin(), holes.end()));
    } while (std::next_permutation(colours.begin(), colours.end()));
}

// The least cost of `count` codes with at most `depth` guesses, from the class sizes alone:
// one code can be found with the first guess, ten with the second (one per feedback kind), and
// so on by tens.
std::int64_t LowerBound(std::int64_t count, std::int32_t depth) {
    std::int64_t cost = 0;
    std::int64_t level = 1;
    for (std::int32_t guesses = 1; count > 0; ++guesses) {
        if (guesses > depth) {
            return kInfinite;
        }
        const std::int64_t found = std::min(count, level);
        cost += found * guesses;
        count -= found;
        level *= kMaxClasses;
    }
    return cost;
}

struct Candidate {
    std::int64_t bound;
    std::int32_t guess;
};

// The symmetries that map the set onto itself, then the first guess of each of their orbits.
std::vector<std::int32_t> GuessesUpToSymmetry(const CodeSet& set) {
    std::array<bool, kCodeCount> inSet = {};
    for (std::uint16_t code : set) {
        inSet[code] = true;
    }
    std::vector<const Symmetry*> fixing;
    for (const Symmetry& symmetry : symmetries) {
        bool keeps = true;
        for (std::size_t i = 0; i < set.size() && keeps; ++i) {
            keeps = inSet[symmetry.image[set[i]]];
        }
        if (keeps) {
            fixing.push_back(&symmetry);
        }
    }
    std::vector<std::int32_t> guesses;
    for (std::int32_t g = 0; g < kCodeCount; ++g) {
        bool first = true;
        for (std::size_t i = 0; i < fixing.size() && first; ++i) {
            first = fixing[i]->image[g] >= g;
        }
        if (first) {
            guesses.push_back(g);
        }
    }
    return guesses;
}

std::int64_t Solve(const CodeSet& set, std::int32_t depth, std::int64_t beta);

// The cost of the set when `guess` comes first, or a value of at least `beta` once it is
// clear that the guess cannot beat it.
std::int64_t CostOfGuess(const CodeSet& set, std::int32_t depth, std::int32_t guess,
                         std::int64_t bound, std::int64_t beta) {
    std::array<CodeSet, kFeedbackKinds> classes;
    for (std::uint16_t code : set) {
        classes[feedbackOf[guess][code]].push_back(code);
    }
    std::int64_t total = bound;
    for (std::int32_t kind = 0; kind < kFeedbackKinds; ++kind) {
        const CodeSet& part = classes[kind];
        if (kind == kFourBlacksKind || part.empty()) {
            continue;
        }
        const std::int64_t least = LowerBound(static_cast<std::int64_t>(part.size()), depth - 1);
        total -= least;
        total += Solve(part, depth - 1, beta - total);
        if (total >= beta) {
            return total;
        }
    }
    return total;
}

std::int64_t Search(const CodeSet& set, std::int32_t depth, std::int64_t beta, Entry* entry) {
    const std::int64_t size = static_cast<std::int64_t>(set.size());
    std::vector<std::int32_t> guesses;
    if (size == kCodeCount) {
        guesses.push_back(0);
    } else if (set.size() >= kSymmetryFrom) {
        guesses = GuessesUpToSymmetry(set);
    } else {
        for (std::int32_t g = 0; g < kCodeCount; ++g) {
            guesses.push_back(g);
        }
    }
    std::vector<Candidate> candidates;
    for (std::int32_t guess : guesses) {
        std::array<std::int32_t, kFeedbackKinds> counts = {};
        for (std::uint16_t code : set) {
            ++counts[feedbackOf[guess][code]];
        }
        // A guess that leaves the whole set in one class and cannot win tells nothing.
        if (*std::max_element(counts.begin(), counts.end()) == size &&
            counts[kFourBlacksKind] == 0) {
            continue;
        }
        std::int64_t bound = size;
        for (std::int32_t kind = 0; kind < kFeedbackKinds; ++kind) {
            if (kind != kFourBlacksKind) {
                bound += LowerBound(counts[kind], depth - 1);
            }
        }
        if (bound < kInfinite) {
            candidates.push_back(Candidate{bound, guess});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.bound < b.bound; });
    std::int64_t best = beta;
    std::int32_t bestGuess = -1;
    for (const Candidate& candidate : candidates) {
        if (candidate.bound >= best) {
            break;
        }
        const std::int64_t cost = CostOfGuess(set, depth, candidate.guess, candidate.bound, best);
        if (cost < best) {
            best = cost;
            bestGuess = candidate.guess;
        }
    }
    entry->exact = bestGuess >= 0;
    entry->value = best;
    entry->guess = bestGuess;
    return best;
}

// The set's cost with at most `depth` guesses when it is below `beta`; otherwise a value of at
// least `beta`, a lower bound.
std::int64_t Solve(const CodeSet& set, std::int32_t depth, std::int64_t beta) {
    const std::int64_t size = static_cast<std::int64_t>(set.size());
    if (size == 1) {
        return depth >= 1 ? 1 : kInfinite;
    }
    // Every guess that helps makes each class smaller, so more guesses than codes never help.
    depth = std::min<std::int32_t>(depth, static_cast<std::int32_t>(size));
    const std::int64_t least = LowerBound(size, depth);
    if (least >= beta) {
        return least;
    }
    Key key{set, depth};
    auto found = results.find(key);
    if (found != results.end() && (found->second.exact || found->second.value >= beta)) {
        return found->second.value;
    }
    Entry entry{};
    const std::int64_t value = Search(set, depth, beta, &entry);
    if (!entry.exact) {
        entry.value = std::max(value, found != results.end() ? found->second.value : least);
    }
    results[key] = entry;
    return value;
}

// The decisions of the strategy found, from the exact results of the sets it reaches.
std::int32_t Extract(const CodeSet& set, std::int32_t depth, std::int32_t deepest,
                     StrategyResult* result) {
    const auto index = static_cast<std::int32_t>(result->nodes.size());
    result->nodes.push_back(StrategyNode{});
    std::int32_t guess = set[0];
    if (set.size() > 1) {
        depth = std::min<std::int32_t>(depth, static_cast<std::int32_t>(set.size()));
        guess = results.at(Key{set, depth}).guess;
    }
    result->deepest = std::max(result->deepest, deepest);
    std::array<CodeSet, kFeedbackKinds> classes;
    for (std::uint16_t code : set) {
        classes[feedbackOf[guess][code]].push_back(code);
    }
    std::array<std::int32_t, kFeedbackKinds> next;
    next.fill(-1);
    for (std::int32_t kind = 0; kind < kFeedbackKinds; ++kind) {
        if (kind != kFourBlacksKind && !classes[kind].empty()) {
            next[kind] = Extract(classes[kind], depth - 1, deepest + 1, result);
        }
    }
    result->nodes[index].guess = guess;
    std::copy(next.begin(), next.end(), result->nodes[index].next);
    return index;
}

}  // namespace

StrategyResult SearchBestStrategy(std::int32_t maxGuesses) {
    PrepareTables();
    results.clear();
    CodeSet all;
    for (std::int32_t i = 0; i < kCodeCount; ++i) {
        all.push_back(static_cast<std::uint16_t>(i));
    }
    StrategyResult result{};
    result.total = Solve(all, maxGuesses, kInfinite);
    if (result.total >= kInfinite) {
        return result;
    }
    Extract(all, maxGuesses, 1, &result);
    return result;
}
