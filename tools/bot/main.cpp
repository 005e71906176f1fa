/*
 * Plays the selected levels side by side, one process to a level, and reports how many were won.
 * playAll() keeps up to the wanted number of processes going: startLevel() forks one, playLevel()
 * runs its attempts there, and the exit code carries the verdict back to levelWasWon(). The parent
 * just counts wins, while each child prints its own result.
 */
#include "bot/Attempt.h"
#include "scenes/CommandLine.h"

#include <cstdio>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace Tarvend::Quellmoor;

struct Options {
    std::string levels = "all";
    int attempts = 5;
    std::uint64_t seed = 0;
    bool random = false;
    // hardware_concurrency() may give 0 when it cannot tell, and playAll() needs at least one job
    // to start anything.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
};

/// How a level's process exits.
enum Verdict { Won, Lost = 10, Faulted };

/// "all", "history", "normal:12" or "normal:1-40".
std::vector<LevelChoice> selectLevels(const std::string& selection) {
    // Starts and ends a game in the parent, which has to be over before the children start theirs.
    std::vector<LevelChoice> levels = allLevels();
    if (selection == "all")
        return levels;
    const std::size_t colon = selection.find(':');
    const auto activity = LevelChoice::activityNamed(selection.substr(0, colon));
    int first = 1;
    // The count of all kinds together, so it cuts nothing off a kind that is named without a
    // range.
    int last = static_cast<int>(levels.size());
    if (colon != std::string::npos) {
        const int numbers = std::sscanf(selection.c_str() + colon + 1, "%d-%d", &first, &last);
        // "normal:12" reads one number and means 12 to 12. With no number after the colon, last
        // becomes 0 and nothing is selected.
        last = numbers == 2 ? last : numbers == 1 ? first : 0;
    }
    // An unknown kind has no activity and matches no level, so the list ends up empty and the
    // error below is thrown.
    std::erase_if(levels, [&](LevelChoice level) {
        return level.activity != activity || level.index + 1 < first || level.index + 1 > last;
    });
    if (levels.empty())
        throw std::runtime_error("--levels " + selection + " names no level");
    return levels;
}

Verdict playLevel(LevelChoice level, const Options& options) {
    Attempt attempt{level, options.seed, options.random ? Bot::Aim::Random : Bot::Aim::Careful};
    Attempt::Outcome outcome;
    int attempts = 0;
    // Stops at the first win or fault. From seed 0, two losses and a win use the seeds 0, 1 and 2
    // and report 3 attempts, with the turns and score of the last one.
    for (; attempts < options.attempts && !outcome.won && outcome.failure.empty(); ++attempts, ++attempt.seed)
        outcome = attempt.play();

    const bool faulted = !outcome.failure.empty();
    const std::string result = faulted ? "FAULT (" + outcome.failure + ")" : outcome.won ? "won" : "lost";
    fmt::print("{}: {}, attempts {}, turns {}, score {}\n", level.name(), result, attempts, outcome.turns,
               outcome.score);
    return faulted ? Faulted : outcome.won ? Won : Lost;
}

/// A process runs one game at a time, so each level gets a process of its own.
void startLevel(LevelChoice level, const Options& options) {
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("no process could be started for " + level.name());
    if (child > 0)
        return;
    // Stands when playLevel() throws.
    Verdict verdict = Faulted;
    try {
        verdict = playLevel(level, options);
    } catch (const std::exception& error) {
        fmt::print("{}: FAULT ({})\n", level.name(), error.what());
    }
    // The child has to end here. If it returned, it would go on with the parent's loop and start
    // levels of its own. Exiting this way also flushes the printed result.
    std::exit(verdict);
}

/// Waits for the next level to end.
bool levelWasWon() {
    int status = 0;
    // Takes whichever child ends first, so the answer belongs to no particular level.
    wait(&status);
    if (WIFSIGNALED(status))
        fmt::print(stderr, "a level's process died of signal {}\n", WTERMSIG(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == Won;
}

int playAll(const Options& options) {
    const std::vector<LevelChoice> levels = selectLevels(options.levels);
    std::size_t started = 0;
    std::size_t won = 0;
    for (std::size_t ended = 0; ended < levels.size(); ++ended) {
        // The difference is the number still running. With 3 levels and 2 jobs, two start at once
        // and the third follows when one of them has ended.
        while (started < levels.size() && started - ended < options.jobs)
            startLevel(levels[started++], options);
        won += levelWasWon();
    }
    fmt::print("won {} of {}\n", won, levels.size());
    return won == levels.size() ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

// What may throw before `runProgram` is the building of the options, which is the same on every run.
int main(int argc, char** argv) { // NOLINT(bugprone-exception-escape)
    Options options;
    CLI::App commandLine("Plays levels by aiming and releasing, without a window.", "quellmoor-bot");
    commandLine.add_option("--levels", options.levels, "all, normal, history or event; or a range, as normal:1-40");
    commandLine.add_option("--attempts", options.attempts, "At each level, at most")->check(CLI::PositiveNumber);
    commandLine.add_option("--seed", options.seed, "Of the first attempt; each further one takes the next");
    commandLine.add_flag("--random", options.random, "Shoots at random angles");
    commandLine.add_option("--jobs", options.jobs, "Levels played side by side")->check(CLI::PositiveNumber);
    return runProgram(commandLine, argc, argv, [&] { return playAll(options); });
}
