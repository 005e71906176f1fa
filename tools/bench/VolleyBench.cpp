/*
 * Times the ball simulation on a BareBoard packed with bricks that do not break, first as whole
 * volleys and then step by step with 500 balls in the air. The replaced operator new counts
 * allocations for the entire program, so the second benchmark can report how many its steps make.
 */
#include "bench/BareBoard.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>

namespace {
// Atomic because any thread in the program may allocate.
std::atomic<std::int64_t> allocations;
}

// Replaced for the whole program, only to be counted.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}

namespace Tarvend::Quellmoor {
namespace {

/// Every row is full, but for a shaft up the left wall and the room above the bricks.
void fill(BareBoard& board) {
    // Column 0 stays free and its centre is x = -10, which is where ShaftX launches from.
    for (int row = 1; row < 13; ++row)
        for (int column = 1; column < 11; ++column)
            board.addBrick(row, column, BareBoard::Unbreakable);
}

constexpr float ShaftX = -10.0f;
constexpr float UpTheShaft = 110.0f;

void wholeVolley(benchmark::State& state) {
    Engine engine(1);
    BareBoard board;
    fill(board);
    for (auto _ : state) {
        board.launch(ShaftX, UpTheShaft, static_cast<int>(state.range()));
        while (!board.volleyIsOver())
            board.simulation.step(Time::FixedStep);
    }
    state.counters["casts"] = board.simulation.castCount();
}
BENCHMARK(wholeVolley)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void stepWith500BallsInFlight(benchmark::State& state) {
    constexpr std::size_t Balls = 500;
    Engine engine(1);
    BareBoard board;
    fill(board);
    const auto getAllInFlight = [&] {
        board.simulation.launch({{ShaftX, Scenes::Arena::LaunchY},
                                 directionAt(UpTheShaft),
                                 Balls,
                                 BareBoard::Radius,
                                 BareBoard::Speed,
                                 0.1f});
        while (board.simulation.waitingCount() > 0)
            board.simulation.step(Time::FixedStep);
    };
    getAllInFlight();
    // Checked once before timing: if balls returned during the launch, 500 would never be in
    // flight together and the loop would measure something else.
    if (board.simulation.flyingBalls().size() < Balls)
        return state.SkipWithError("balls came back before the last had left");
    while (!board.volleyIsOver()) // Warms the lists.
        board.simulation.step(Time::FixedStep);

    std::int64_t allocated = 0;
    for (auto _ : state) {
        // Refilling runs with the timer paused, so only the step is measured.
        if (board.simulation.flyingBalls().size() < Balls) {
            state.PauseTiming();
            getAllInFlight();
            state.ResumeTiming();
        }
        // The count is taken around the step alone, which leaves out what a refill allocates.
        const std::int64_t before = allocations;
        board.simulation.step(Time::FixedStep);
        allocated += allocations - before;
    }
    state.counters["allocations"] = static_cast<double>(allocated);
    state.counters["in flight"] = static_cast<double>(board.simulation.flyingBalls().size());
}
BENCHMARK(stepWith500BallsInFlight)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Tarvend::Quellmoor
