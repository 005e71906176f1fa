#pragma once

#include "scenes/Application.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <csignal>

namespace Tarvend::Quellmoor {

inline void addLaunchOptions(CLI::App& commandLine, LaunchOptions& options) {
    commandLine.add_option("--data", options.dataFolder, "The folder for the saved game and the logs")
        ->type_name("DIR");
    commandLine.add_option("--settings", options.settingsFile, "JSON that overrides single settings")
        ->type_name("FILE");
    commandLine.add_option("--seed", options.seed, "Where chance starts")->type_name("N");
}

/// Parses the options and runs `program`, which returns the exit code. Whatever goes wrong ends as one line.
template <class Program>
int runProgram(CLI::App& commandLine, int argc, char** argv, Program program) {
    // The game's own server writes to the error output; when whatever read it has gone, the line is lost and the game
    // goes on, as does every socket that finds its peer gone.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        commandLine.parse(argc, argv);
        return program();
    } catch (const CLI::Success& request) {
        return commandLine.exit(request);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", commandLine.get_name(), error.what());
        return EXIT_FAILURE;
    }
}

} // namespace Tarvend::Quellmoor
