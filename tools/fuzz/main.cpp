// quellmoor-fuzz --subject=NAME [libFuzzer's options]

#include "engine/io/Json.h"
#include "fuzz/Subjects.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace {

using namespace Tarvend::Quellmoor::Fuzz;

Subject subject;

/// Of the custom mutations, one in this many starts from a sample, and one in this many stretches the input.
constexpr unsigned Rarity = 20;

/// An input that takes longer than this is a finding: the game would stall on it.
constexpr int SecondsAnInputMayTake = 10;
/// Long enough to pass the longest text that a reader takes, and so to show one that slows down with length.
constexpr std::size_t LongestInput = engine::LongestJsonText + 1;

/// What libFuzzer is told unless the command line says otherwise: later options override earlier ones.
std::vector<std::string> defaultOptions() {
    return {fmt::format("-timeout={}", SecondsAnInputMayTake), fmt::format("-max_len={}", LongestInput),
            "-len_control=0"};
}

/// Puts the defaults just after the program's name. The strings live as long as the process.
void addDefaultOptions(int& argc, char**& argv) {
    static std::vector<std::string> defaults = defaultOptions();
    static std::vector<char*> options(argv, argv + argc);
    for (std::string& option : defaults)
        options.insert(options.begin() + 1, option.data());
    options.push_back(nullptr);
    argc = static_cast<int>(options.size()) - 1;
    argv = options.data();
}

/// Repeats a piece of the input many times over. A reader that slows down with length shows only on long input,
/// which mutations that add a few bytes at a time are slow to reach.
std::size_t stretch(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    constexpr unsigned Lengths = 8;
    const std::string input(data, data + size);
    const std::size_t begin = seed % size;
    const std::size_t length = 1 + seed / Rarity % (size - begin);
    const std::size_t room = std::max(size, maxSize >> (seed % Lengths));
    std::string stretched = input.substr(0, begin);
    for (std::size_t copies = (room - (size - length)) / length; copies > 0; --copies)
        stretched.append(input, begin, length);
    stretched.append(input, begin + length);
    return stretched.copy(reinterpret_cast<char*>(data), maxSize);
}

} // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const std::map<std::string, Subject (*)()> makers{{"save", save},
                                                      {"preferences", preferences},
                                                      {"hotfix", hotfixList},
                                                      {"patch", levelPatch},
                                                      {"transfer", transferText},
                                                      {"reply", serverReply},
                                                      {"request", serverRequest}};
    for (const auto& [name, make] : makers)
        if (*argc > 1 && (*argv)[1] == "--subject=" + name) {
            addDefaultOptions(*argc, *argv);
            subject = make();
            return 0;
        }
    for (const auto& [name, make] : makers)
        fmt::print(stderr, "usage: quellmoor-fuzz --subject={}\n", name);
    std::exit(EXIT_FAILURE);
}

/// Starts afresh from a sample now and then, so that no corpus has to be kept.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    if (size < 2 || seed % Rarity == 0)
        return subject.samples[seed / Rarity % subject.samples.size()].copy(reinterpret_cast<char*>(data), maxSize);
    if (seed % Rarity == 1)
        return stretch(data, size, maxSize, seed);
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    subject.feed({reinterpret_cast<const char*>(data), size});
    return 0;
}
