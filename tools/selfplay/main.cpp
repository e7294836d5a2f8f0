// vexapeg-selfplay: plays the computer opponent, standard or expert, against a given secret, or
// against all 360 secrets over a range of seeds spread over threads, with no window, using the
// game core as the game does, and prints each move or the distribution of moves needed.
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>
#ifndef VEXAPEG_SELFPLAY_NO_THREADS
#include <functional>
#include <thread>
#endif

#include "core/candidate_tree.h"
#include "core/code.h"
#include "core/code_list.h"
#include "core/expert_player.h"
#include "core/guess_selection.h"

namespace {

constexpr int kWriteError = 1;
constexpr int kUsageError = 2;
constexpr int kMaxMoves = 10;
constexpr std::uint64_t kMaxSeed = 4294967295u;
constexpr std::uint64_t kMaxJobs = 1024;

const char kHelp[] =
    "Usage:\n"
    "  vexapeg-selfplay [--computer standard|expert] --seed S --secret DDDD\n"
    "      Seeds the generator with S, lets the computer guess the secret DDDD (four different\n"
    "      digits 1 to 6, hole 0 first) until four blacks or ten moves, and prints one line\n"
    "      per move:\n"
    "        move=N guess=DDDD feedback=FFFF passes=P draws=R candidates=C\n"
    "      (feedback blacks first, P the passes the choice took, R the random values the move\n"
    "      drew, C the candidates left after pruning), then solved=N or solved=no.\n"
    "      The expert draws its renaming of colours and holes before its first move and\n"
    "      looks each guess up, so its moves show passes=0 draws=0.\n"
    "  vexapeg-selfplay [--computer standard|expert] --all --seeds N [--seed0 S] [--jobs J]\n"
    "      Plays each of the 360 secrets with each of the N seeds S..S+N-1 (S defaults to 1)\n"
    "      and prints how many games needed 1 to 10 moves or were not solved, the mean number\n"
    "      of moves of the solved games, the worst single move by passes and by draws, and the\n"
    "      games per second. J threads share the games (default: one per core); the output\n"
    "      is the same for any J but the games per second.\n"
    "  --computer standard (the default) plays the standard computer, expert the expert.\n"
    "  vexapeg-selfplay --help\n"
    "      Prints this text.\n"
    "Seeds are whole numbers from 0 to 4294967295. Errors in the command line exit with\n"
    "status 2, output that cannot be written with status 1.\n";

struct Options {
    bool help = false;
    bool all = false;
    bool haveSeed = false;
    bool haveSecret = false;
    bool haveSeeds = false;
    bool haveSeed0 = false;
    std::uint32_t seed = 0;
    Code secret = {0, 0, 0, 0};
    std::uint64_t seeds = 0;
    std::uint32_t seed0 = 1;
    bool expert = false;
    bool haveJobs = false;
    std::uint64_t jobs = 0;  // 0: one per core
};

struct MoveRecord {
    ComputerMove move;
    std::uint64_t draws;
    std::int32_t candidates;
};

struct GameRecord {
    int moveCount;
    bool solved;
    MoveRecord moves[kMaxMoves];
};

struct WorstMove {
    std::uint64_t value = 0;
    std::uint32_t seed = 0;
    Code secret = {0, 0, 0, 0};
    int move = 0;
};

int UsageError(const char* format, const char* detail) {
    std::fputs("vexapeg-selfplay: ", stderr);
    std::fprintf(stderr, format, detail);
    std::fputs("\n", stderr);
    return kUsageError;
}

// Whole decimal numbers only: no sign, no blanks, at most `limit`.
bool ParseNumber(const char* text, std::uint64_t limit, std::uint64_t* value) {
    if (*text == '\0') {
        return false;
    }
    std::uint64_t result = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') {
            return false;
        }
        result = result * 10 + static_cast<std::uint64_t>(*c - '0');
        if (result > limit) {
            return false;
        }
    }
    *value = result;
    return true;
}

bool ParseSecret(const char* text, Code* secret) {
    if (std::strlen(text) != 4) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (text[i] < '1' || text[i] > '6' || std::strchr(text + i + 1, text[i]) != nullptr) {
            return false;
        }
        (*secret)[i] = text[i] - '0';
    }
    return true;
}

bool ParseSeed(const char* text, std::uint32_t* seed) {
    std::uint64_t value = 0;
    if (!ParseNumber(text, kMaxSeed, &value)) {
        return false;
    }
    *seed = static_cast<std::uint32_t>(value);
    return true;
}

// Reads one option and its value; returns 0 or the usage error's status.
int ParseOption(int argc, char** argv, int* index, Options* options) {
    const char* name = argv[*index];
    if (std::strcmp(name, "--help") == 0) {
        options->help = true;
        return 0;
    }
    if (std::strcmp(name, "--all") == 0) {
        options->all = true;
        return 0;
    }
    const bool takesValue =
        std::strcmp(name, "--seed") == 0 || std::strcmp(name, "--secret") == 0 ||
        std::strcmp(name, "--seeds") == 0 || std::strcmp(name, "--seed0") == 0 ||
        std::strcmp(name, "--computer") == 0 || std::strcmp(name, "--jobs") == 0;
    if (!takesValue) {
        return UsageError("unknown option '%s' (try --help)", name);
    }
    if (*index + 1 >= argc || std::strncmp(argv[*index + 1], "--", 2) == 0) {
        return UsageError("option %s needs a value (try --help)", name);
    }
    const char* value = argv[++*index];
    if (std::strcmp(name, "--secret") == 0) {
        options->haveSecret = true;
        if (!ParseSecret(value, &options->secret)) {
            return UsageError("secret '%s' is not four different digits 1 to 6", value);
        }
    } else if (std::strcmp(name, "--computer") == 0) {
        options->expert = std::strcmp(value, "expert") == 0;
        if (!options->expert && std::strcmp(value, "standard") != 0) {
            return UsageError("--computer '%s' is not standard or expert", value);
        }
    } else if (std::strcmp(name, "--jobs") == 0) {
        options->haveJobs = true;
        if (!ParseNumber(value, kMaxJobs, &options->jobs) || options->jobs == 0) {
            return UsageError("--jobs '%s' is not a count from 1 to 1024", value);
        }
    } else if (std::strcmp(name, "--seeds") == 0) {
        options->haveSeeds = true;
        if (!ParseNumber(value, kMaxSeed + 1, &options->seeds) || options->seeds == 0) {
            return UsageError("--seeds '%s' is not a count from 1 to 4294967296", value);
        }
    } else {
        const bool first = std::strcmp(name, "--seed0") == 0;
        (first ? options->haveSeed0 : options->haveSeed) = true;
        if (!ParseSeed(value, first ? &options->seed0 : &options->seed)) {
            return UsageError("seed '%s' is not a whole number from 0 to 4294967295", value);
        }
    }
    return 0;
}

// Parses the command line and checks that the options make one of the two runs.
int ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const int status = ParseOption(argc, argv, &i, options);
        if (status != 0) {
            return status;
        }
    }
    if (options->help) {
        return 0;
    }
    if (options->all) {
        if (options->haveSeed || options->haveSecret) {
            return UsageError("%s", "--all takes --seeds and --seed0, not --seed or --secret");
        }
        if (!options->haveSeeds) {
            return UsageError("%s", "--all needs --seeds N (try --help)");
        }
        if (options->seed0 + (options->seeds - 1) > kMaxSeed) {
            return UsageError("%s", "--seeds N from --seed0 S would go past seed 4294967295");
        }
        return 0;
    }
    if (options->haveSeeds || options->haveSeed0 || options->haveJobs) {
        return UsageError("%s", "--seeds, --seed0 and --jobs go with --all (try --help)");
    }
    if (!options->haveSeed || !options->haveSecret) {
        return UsageError("%s", "give --seed S and --secret DDDD, or --all --seeds N (try --help)");
    }
    return 0;
}

std::int32_t CountRemaining(const CandidateNode* tree) {
    std::int32_t total = 0;
    for (std::int32_t colour = 1; colour <= kColorCount; ++colour) {
        total += CountCandidates(tree, 1, colour);
    }
    return total;
}

// The codes that would have given every move so far its feedback: the expert keeps no tree.
std::int32_t CountFitting(const GameRecord& game) {
    std::int32_t total = 0;
    for (const Code& code : DistinctCodes()) {
        bool fits = true;
        for (int i = 0; i < game.moveCount && fits; ++i) {
            Feedback feedback;
            ScoreGuess(feedback, code, game.moves[i].move.guess);
            fits = FeedbackKind(feedback) == FeedbackKind(game.moves[i].move.feedback);
        }
        total += fits ? 1 : 0;
    }
    return total;
}

// One computer of each kind, as the computer rows keep them from game to game.
struct Player {
    bool expert;
    SolverState solver;
    ExpertState expertState;
};

// One game as the computer rows play it: a fresh solver (or the expert with its renaming),
// then moves until four blacks or ten.
void PlayGame(Player* player, std::uint32_t seed, const Code& secret, bool countRemaining,
              GameRecord* game) {
    SeedRandom(seed);
    if (player->expert) {
        ResetExpert(&player->expertState);
        player->expertState.target = secret;
    } else {
        ResetSolver(&player->solver);
        player->solver.target = secret;
    }
    game->moveCount = 0;
    game->solved = false;
    while (game->moveCount < kMaxMoves && !game->solved) {
        MoveRecord& record = game->moves[game->moveCount++];
        const std::uint64_t drawsBefore = RandomDrawCount();
        record.move = player->expert ? MakeExpertGuess(&player->expertState)
                                     : MakeComputerGuess(&player->solver);
        record.draws = RandomDrawCount() - drawsBefore;
        if (countRemaining) {
            record.candidates =
                player->expert ? CountFitting(*game) : CountRemaining(player->solver.tree);
        }
        game->solved = IsFourBlacks(record.move.feedback);
    }
}

void PrintDigits(const char* label, const std::array<std::int32_t, 4>& values) {
    std::printf("%s=%d%d%d%d", label, values[0], values[1], values[2], values[3]);
}

void RunSingle(Player* player, const Options& options) {
    GameRecord game;
    PlayGame(player, options.seed, options.secret, true, &game);
    for (int i = 0; i < game.moveCount; ++i) {
        const MoveRecord& record = game.moves[i];
        std::printf("move=%d ", i + 1);
        PrintDigits("guess", record.move.guess);
        PrintDigits(" feedback", record.move.feedback);
        std::printf(" passes=%d draws=%" PRIu64 " candidates=%d\n", record.move.passes,
                    record.draws, record.candidates);
    }
    if (game.solved) {
        std::printf("solved=%d\n", game.moveCount);
    } else {
        std::printf("solved=no\n");
    }
}

void NoteWorst(WorstMove* worst, std::uint64_t value, std::uint32_t seed, const Code& secret,
               int move) {
    if (value > worst->value) {
        *worst = WorstMove{value, seed, secret, move};
    }
}

void PrintWorst(const char* label, const WorstMove& worst) {
    std::printf("%s=%" PRIu64 " seed=%" PRIu32 " ", label, worst.value, worst.seed);
    PrintDigits("secret", worst.secret);
    std::printf(" move=%d\n", worst.move);
}

// What the run over all secrets gathers, game by game.
struct Summary {
    std::uint64_t byMoves[kMaxMoves + 1] = {};  // index 0 counts the unsolved games
    std::uint64_t games = 0;
    std::uint64_t solvedMoves = 0;
    WorstMove worstPasses;
    WorstMove worstDraws;
};

void AddGame(Summary* summary, std::uint32_t seed, const Code& secret, const GameRecord& game) {
    ++summary->games;
    ++summary->byMoves[game.solved ? game.moveCount : 0];
    summary->solvedMoves += game.solved ? game.moveCount : 0;
    for (int i = 0; i < game.moveCount; ++i) {
        const MoveRecord& record = game.moves[i];
        NoteWorst(&summary->worstPasses, static_cast<std::uint64_t>(record.move.passes), seed,
                  secret, i + 1);
        NoteWorst(&summary->worstDraws, record.draws, seed, secret, i + 1);
    }
}

void PrintSummary(const Summary& summary, const Options& options, double seconds) {
    const std::uint64_t solved = summary.games - summary.byMoves[0];
    std::printf("games=%" PRIu64 " seeds=%" PRIu32 "..%" PRIu64 "\n", summary.games, options.seed0,
                options.seed0 + options.seeds - 1);
    for (int moves = 1; moves <= kMaxMoves; ++moves) {
        std::printf("moves=%d games=%" PRIu64 "\n", moves, summary.byMoves[moves]);
    }
    std::printf("unsolved games=%" PRIu64 "\n", summary.byMoves[0]);
    std::printf(
        "mean=%.3f moves per solved game\n",
        solved == 0 ? 0.0 : static_cast<double>(summary.solvedMoves) / static_cast<double>(solved));
    PrintWorst("worst_passes", summary.worstPasses);
    PrintWorst("worst_draws", summary.worstDraws);
    std::printf("games_per_second=%.0f\n",
                seconds > 0.0 ? static_cast<double>(summary.games) / seconds : 0.0);
}

// A player with its own tree, freed with it.
struct OwnedPlayer {
    Player player = {};
    explicit OwnedPlayer(bool expert) {
        player.expert = expert;
        player.solver.tree = BuildDistinctColorTree();
    }
    OwnedPlayer(const OwnedPlayer&) = delete;
    OwnedPlayer& operator=(const OwnedPlayer&) = delete;
    ~OwnedPlayer() { player.solver.tree = FreeCandidateNode(player.solver.tree); }
};

// Games first..last-1 of the run, game k being secret k / seeds (in increasing order) with
// seed seed0 + k % seeds, on the calling thread with a player of its own.
void PlayGames(const Options& options, std::uint64_t first, std::uint64_t last, Summary* summary) {
    OwnedPlayer owned(options.expert);
    for (std::uint64_t k = first; k < last; ++k) {
        const Code& secret = DistinctCodes()[k / options.seeds];
        const auto seed = static_cast<std::uint32_t>(options.seed0 + k % options.seeds);
        GameRecord game;
        PlayGame(&owned.player, seed, secret, false, &game);
        AddGame(summary, seed, secret, game);
    }
}

// The summaries of consecutive parts of the run, in order: the worst moves keep the first of
// equal values, as one pass over all games would.
void MergeSummary(Summary* into, const Summary& part) {
    for (int moves = 0; moves <= kMaxMoves; ++moves) {
        into->byMoves[moves] += part.byMoves[moves];
    }
    into->games += part.games;
    into->solvedMoves += part.solvedMoves;
    NoteWorst(&into->worstPasses, part.worstPasses.value, part.worstPasses.seed,
              part.worstPasses.secret, part.worstPasses.move);
    NoteWorst(&into->worstDraws, part.worstDraws.value, part.worstDraws.seed,
              part.worstDraws.secret, part.worstDraws.move);
}

std::uint64_t JobCount(const Options& options, std::uint64_t games) {
    std::uint64_t jobs = options.jobs;
#ifdef VEXAPEG_SELFPLAY_NO_THREADS
    jobs = jobs == 0 ? 1 : jobs;
#else
    jobs = jobs == 0 ? std::thread::hardware_concurrency() : jobs;
#endif
    jobs = jobs == 0 ? 1 : jobs;
    return jobs < games ? jobs : games;
}

// Part j of the run on a thread of its own, part 0 on the calling one; without threads, the
// parts one after another.
void PlayParts(const Options& options, std::uint64_t games, std::vector<Summary>* parts) {
    const std::uint64_t jobs = parts->size();
#ifdef VEXAPEG_SELFPLAY_NO_THREADS
    for (std::uint64_t j = 0; j < jobs; ++j) {
        PlayGames(options, games * j / jobs, games * (j + 1) / jobs, &(*parts)[j]);
    }
#else
    std::vector<std::thread> threads;
    for (std::uint64_t j = 1; j < jobs; ++j) {
        threads.emplace_back(PlayGames, std::cref(options), games * j / jobs,
                             games * (j + 1) / jobs, &(*parts)[j]);
    }
    PlayGames(options, 0, games / jobs, &(*parts)[0]);
    for (std::thread& thread : threads) {
        thread.join();
    }
#endif
}

// Every secret of four different colours, in increasing order, with every seed of the range,
// cut into one consecutive part per thread.
void RunAll(const Options& options) {
    const std::uint64_t games = static_cast<std::uint64_t>(kCodeCount) * options.seeds;
    const std::uint64_t jobs = JobCount(options, games);
    std::vector<Summary> parts(jobs);
    const auto start = std::chrono::steady_clock::now();
    PlayParts(options, games, &parts);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    Summary summary;
    for (const Summary& part : parts) {
        MergeSummary(&summary, part);
    }
    PrintSummary(summary, options, elapsed.count());
}

// Every run ends here: output that did not reach its file (a full disk, a closed pipe) is a
// failure with a message, never a quiet success.
int FinishOutput() {
    const bool flushed = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    const int error = errno;
    if (std::fclose(stdout) != 0 || !flushed) {
        std::fprintf(stderr, "vexapeg-selfplay: cannot write the output: %s\n",
                     std::strerror(flushed ? errno : error));
        return kWriteError;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    const int status = ParseOptions(argc, argv, &options);
    if (status != 0) {
        return status;
    }
    if (options.help) {
        std::fputs(kHelp, stdout);
        return FinishOutput();
    }
    // The game builds its tree once and resets it at every new game; the analyser does the same,
    // once per thread.
    if (options.all) {
        RunAll(options);
    } else {
        OwnedPlayer owned(options.expert);
        RunSingle(&owned.player, options);
    }
    return FinishOutput();
}
