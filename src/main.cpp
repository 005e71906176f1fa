#include "engine/audio/Audio.h"
#include "engine/io/Files.h"
#include "engine/render/Window.h"
#include "scenes/CommandLine.h"

#include <random>

// Before `runProgram` only the options and their defaults are made; should that throw, the runtime's report is all
// there is to say.
int main(int argc, char** argv) { // NOLINT(bugprone-exception-escape)
    using namespace engine;
    using namespace Tarvend::Quellmoor;

    LaunchOptions options{.dataFolder = Files::defaultDataFolder("quellmoor"), .seed = std::random_device()()};
    CLI::App commandLine("Aim, fire a volley of balls, and break the bricks before they reach your line.", "quellmoor");
    addLaunchOptions(commandLine, options);

    return runProgram(commandLine, argc, argv, [&] {
        Application application(options);
        Window window(Window::Kind::Desktop, "Quellmoor");
        Audio::openDevice();
        window.run(application.engine());
        return EXIT_SUCCESS;
    });
}
