/*
 * Times circle casts against a collision world filled once, before the timed loop. The fixed seed
 * gives the same boxes and rays on each run, and the loop cycles through those rays.
 */
#include "engine/base/Random.h"
#include "engine/collision/Collider.h"

#include <benchmark/benchmark.h>

namespace engine {
namespace {

/// Casts for up to eight hits, from the free tiles of a walled board that is 60% full.
void circleCastOnABusyBoard(benchmark::State& state) {
    Random chance(1);
    CollisionWorld world;
    const auto addBox = [&](Vec2 centre, Vec2 size) {
        std::vector<Vec2> outline = Collider::box(size);
        for (Vec2& corner : outline)
            corner += centre;
        world.add(outline, 1, false);
    };
    for (const float side : {-1.0f, 1.0f}) {
        addBox({12 * side, 0}, {2, 34});
        addBox({0, 16 * side}, {26, 2});
    }

    std::vector<std::pair<Vec2, Vec2>> rays;
    // Eleven columns by fifteen rows, from (-10, 14) to (10, -14). A tile gets either a box or
    // sixteen rays from its centre, so no ray starts inside a box.
    for (int tile = 0; tile < 165; ++tile) {
        const Vec2 centre(-10 + 2 * (tile % 11), 14 - 2 * (tile / 11));
        if (chance.value() < 0.6f)
            addBox(centre, {2, 2});
        else
            for (int i = 0; i < 16; ++i)
                rays.emplace_back(centre, directionAt(chance.range(0.0f, 360.0f)));
    }

    std::array<CastHit, 8> hits;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& [origin, direction] = rays[next++ % rays.size()];
        benchmark::DoNotOptimize(world.circleCast(origin, 0.4f, direction, 100.0f, 1, hits));
    }
}
BENCHMARK(circleCastOnABusyBoard);

} // namespace
} // namespace engine
