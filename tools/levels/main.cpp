/*
 * Composes the campaign's levels and then, by the subcommand given, writes their files, draws them
 * on a contact sheet or has them played to find their tunings. Tunings are only printed here,
 * while writing reads them from the tuning file, so new lines count once they have been put there.
 */
#include "engine/io/Files.h"
#include "levels/ContactSheet.h"
#include "levels/LevelText.h"
#include "levels/Tuner.h"
#include "scenes/CommandLine.h"

namespace {

using namespace Tarvend::Quellmoor;
using namespace Tarvend::Quellmoor::Levels;

constexpr std::string_view MotifFile = "tools/levels/motifs.txt";
constexpr std::string_view TuningFile = "tools/levels/tuning.txt";

void save(const std::filesystem::path& file, std::string_view text) {
    if (const auto outcome = engine::Files::writeAtomically(file, text); !outcome)
        throw std::runtime_error(outcome.error);
}

// The whole campaign is composed before the filter runs, so the prefix has no part in what
// `compose` is given. An empty prefix keeps every level.
std::vector<Design> designsNamed(const std::string& prefix) {
    std::vector<Design> designs = compose(planCampaign(), readMotifs(MotifFile));
    std::erase_if(designs, [&](const Design& design) { return !design.brief.name().starts_with(prefix); });
    if (designs.empty())
        throw std::runtime_error("no level's name begins with " + prefix);
    return designs;
}

void writeLevels(const std::vector<Design>& designs) {
    auto tunings = readTunings(TuningFile);
    for (const Design& design : designs) {
        // A level without a line in the file gets a default `Tuning` from `operator[]`: strength
        // 10 and a bot score of 3000.
        const Tuning& tuning = tunings[design.brief.name()];
        save(fmt::format("assets/levels/{}/{}.level", design.brief.pack, design.brief.name()),
             levelText(design, tuning.strength, tuning.botScore, tuning.randomScore));
    }
}

// With an empty map each lookup gives a default `Tuning`, whose `botLimit` of 0 makes `tune`
// search for both limits. The same happens to a level that the file lacks, even when limits are
// kept.
void printTunings(const std::vector<Design>& designs, bool keepLimits) {
    auto known = keepLimits ? readTunings(TuningFile) : std::map<std::string, Tuning>();
    for (const Design& design : designs)
        fmt::print("{}", tuningLine(design.brief.name(), tune(design, known[design.brief.name()])));
}

} // namespace

// What may throw before `runProgram` is the building of the options, which is the same on every run.
int main(int argc, char** argv) { // NOLINT(bugprone-exception-escape)
    std::string prefix;
    std::string sheetFile;
    bool keepLimits = false;

    CLI::App commandLine("Makes the levels from their motifs. Run it in the project's folder.", "quellmoor-levels");
    // Fallthrough lets "--only" stand after the subcommand too. Subcommands inherit it when they
    // are added, so it has to be set before them.
    commandLine.require_subcommand(1)->fallthrough();
    commandLine.add_option("--only", prefix, "The levels whose names begin so")->type_name("NAME");
    const CLI::App* write = commandLine.add_subcommand("write", "Writes the level files, as tuning.txt says");
    CLI::App* sheet = commandLine.add_subcommand("sheet", "Draws a contact sheet");
    sheet->add_option("file", sheetFile, "The PNG file to make")->required();
    commandLine.add_subcommand("tune", "Has the bot play, and prints new lines for tuning.txt")
        ->add_flag("--keep-limits", keepLimits, "Enough when only the difficulties have changed");

    return runProgram(commandLine, argc, argv, [&] {
        const std::vector<Design> designs = designsNamed(prefix);
        // A subcommand tests true when it was on the command line. Exactly one is required, so the
        // last branch is "tune".
        if (*write)
            writeLevels(designs);
        else if (*sheet)
            save(std::filesystem::absolute(sheetFile), contactSheet(designs));
        else
            printTunings(designs, keepLimits);
        return EXIT_SUCCESS;
    });
}
