// quellmoor-fuzz --subject=NAME [libFuzzer's options]

#include "fuzz/Subjects.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>
#include <map>

namespace {

using namespace Tarvend::Quellmoor::Fuzz;

Subject subject;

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
    constexpr unsigned Rarity = 20;
    if (size < 2 || seed % Rarity == 0)
        return subject.samples[seed / Rarity % subject.samples.size()].copy(reinterpret_cast<char*>(data), maxSize);
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    subject.feed({reinterpret_cast<const char*>(data), size});
    return 0;
}
