/*
 * Writes a WAV file for each score of the given recipes, mixing them in parallel jobs.
 */
#include "Mixdown.h"
#include "Recipe.h"

#include <fmt/core.h>

#include <future>
#include <span>

int main(int argc, char** argv) try {
    if (argc < 3)
        throw std::runtime_error("give the folder for the WAV files, and then the recipe files");
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    const auto make = [&](const sounds::Score& score) {
        sounds::writeWave(folder / (score.name + ".wav"), mixDown(score));
    };
    // A job gets its own copy of the score, as the list from `readRecipes` is gone after its loop.
    std::vector<std::future<void>> jobs;
    for (const char* file : std::span(argv + 2, argv + argc))
        for (const sounds::Score& score : sounds::readRecipes(file))
            jobs.push_back(std::async(std::launch::async, make, score));
    // `get` rethrows what a job threw, which leads to the handler below.
    for (auto& job : jobs)
        job.get();
} catch (const std::exception& error) {
    fmt::print(stderr, "quellmoor-sounds: {}\n", error.what());
    return EXIT_FAILURE;
}
