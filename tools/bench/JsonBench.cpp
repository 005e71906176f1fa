// Reading outside JSON against the library's own parse of the same text.

#include "engine/io/JsonRecord.h"

#include <benchmark/benchmark.h>

namespace engine {
namespace {

/// A megabyte of entries such as a ranking or a list of friends brings.
const std::string& aMegabyteList() {
    static const std::string text = [] {
        constexpr std::size_t Megabyte = 1 << 20;
        std::string list = "[";
        for (int entry = 0; list.size() < Megabyte; ++entry)
            list += fmt::format(R"({{"id":"{}","name":"Ann","score":{},"stars":[1,2,3],"friend":true}},)", entry,
                                entry * 7);
        list.back() = ']';
        return list;
    }();
    return text;
}

void libraryParseOfAMegabyteList(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(aMegabyteList()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * aMegabyteList().size()));
}
BENCHMARK(libraryParseOfAMegabyteList)->Unit(benchmark::kMillisecond);

void guardedParseOfAMegabyteList(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(parseJson(aMegabyteList()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * aMegabyteList().size()));
}
BENCHMARK(guardedParseOfAMegabyteList)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace engine
