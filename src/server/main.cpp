#include "engine/base/Log.h"
#include "engine/io/Settings.h"
#include "server/Report.h"
#include "server/Server.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <charconv>
#include <csignal>
#include <limits>

namespace {

/// Call it before any thread starts, so that none of them takes the signals.
sigset_t holdStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP); // The terminal that started it has gone.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // And so has the reader of its log, maybe: a line written there is lost, and the server goes on.
    std::signal(SIGPIPE, SIG_IGN);
    // Beyond a file-size limit a write fails, as on a full disk, rather than end the server, as the game's own does.
    std::signal(SIGXFSZ, SIG_IGN);
    return signals;
}

/// From 0 to the largest that the server counts, and refused past it rather than taken as the largest.
CLI::Validator wholeMiB() {
    return {[](const std::string& text) {
                std::int64_t value = 0;
                const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
                if (error == std::errc() && end == text.data() + text.size() && value >= 0)
                    return std::string();
                return fmt::format("{} is no whole number of MiB from 0 to {}", text,
                                   std::numeric_limits<std::int64_t>::max());
            },
            "MIB"};
}

} // namespace

// What may throw outside the `try` is the building of the options, which is the same on every run.
int main(int argc, char** argv) { // NOLINT(bugprone-exception-escape)
    std::filesystem::path folder;
    std::optional<std::filesystem::path> settings;
    int port = 0;
    std::int64_t storeLimit = server::Options::DefaultStoreLimit;

    CLI::App program("Quellmoor's server, for several games to share. Give each its address as \"server.address\".");
    program.add_option("--data", folder, "Where everything is kept")->required();
    program.add_option("--port", port, "On the loopback interface; any free one when 0")->check(CLI::Range(0, 65535));
    program.add_option("--settings", settings, "A file that overrides single settings");
    program
        .add_option("--store-limit", storeLimit,
                    "In MiB, what the files that games keep here may come to hold in all (each counts as the "
                    "largest it may be); a new one past it is refused")
        ->check(wholeMiB())
        ->capture_default_str();
    CLI11_PARSE(program, argc, argv);

    try {
        const sigset_t signals = holdStopSignals();
        // What is told on this thread, as the server is made: a damaged database moved aside, say.
        engine::Log::listeners().add(engine::Callback<const engine::Log::Entry&>::unowned(
            [](const engine::Log::Entry& entry) { server::report("{}", entry.message); }));
        engine::Settings::load(settings);
        server::Options options = server::Options::fromSettings(folder, port);
        options.storeLimit = storeLimit;
        const server::Server server(std::move(options));
        fmt::print("Listening on {}\n", server.origin());
        std::fflush(stdout);
        int received = 0;
        sigwait(&signals, &received);
    } catch (const std::exception& error) {
        fmt::print(stderr, "quellmoor-server: {}\n", error.what());
        return 1;
    }
}
