#include "drive/Driver.h"
#include "drive/TemporaryFolder.h"
#include "engine/io/Files.h"
#include "scenes/CommandLine.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace {

using namespace engine;
using namespace Tarvend::Quellmoor;

std::string readScript(const std::string& file) {
    if (file == "-")
        return {std::istreambuf_iterator<char>(std::cin), {}};
    // A script may come through a pipe, which the game's own reading of files refuses.
    if (std::ifstream script(file); script && !std::filesystem::is_directory(file))
        return {std::istreambuf_iterator<char>(script), {}};
    throw StartupError(file + ": the script cannot be read");
}

/// The game only warns of a text that it lacks, and shows the key instead.
void checkForMissingTexts(const Driver& driver) {
    for (const Log::Entry& entry : driver.log())
        if (entry.message.starts_with("Localization text ") && entry.message.ends_with(" not found"))
            throw DriveFailure(entry.message);
}

int play(const LaunchOptions& options, const std::string& scriptFile) {
    const std::string script = readScript(scriptFile);
    const std::string name = scriptFile == "-" ? "script" : Files::Path(scriptFile).stem().string();
    Driver driver;
    driver.launch(options);
    try {
        driver.run(script);
        driver.quit();
        checkForMissingTexts(driver);
        return EXIT_SUCCESS;
    } catch (const DriveFailure& failure) {
        fmt::print(stderr, "{}: {}\n", name, failure.what());
        if (driver.running()) {
            const Files::Path picture = std::filesystem::temp_directory_path() / (name + "-failure.png");
            driver.screenshot(picture);
            fmt::print(stderr, "The screen at that moment: {}\n", picture.string());
        }
        return EXIT_FAILURE;
    }
}

} // namespace

// What may throw before `runProgram` is the building of the options, which is the same on every run.
int main(int argc, char** argv) { // NOLINT(bugprone-exception-escape)
    LaunchOptions options;
    std::string scriptFile;
    Files::Path startingSave;
    CLI::App commandLine("Plays a script on the game, without a window and on a simulated clock.", "quellmoor-drive");
    addLaunchOptions(commandLine, options);
    commandLine.add_option("--from", startingSave, "A folder whose files are first copied into the data folder")
        ->check(CLI::ExistingDirectory);
    commandLine.add_option("SCRIPT", scriptFile, "The script, or - for standard input")->required();

    return runProgram(commandLine, argc, argv, [&] {
        const TemporaryFolder scratch; // A script never touches the player's own save unless it is told to.
        if (options.dataFolder.empty())
            options.dataFolder = scratch.path();
        if (!startingSave.empty())
            std::filesystem::copy(startingSave, options.dataFolder, std::filesystem::copy_options::recursive);
        return play(options, scriptFile);
    });
}
