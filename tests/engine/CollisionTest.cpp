/*
 * Checks circle casts and overlaps against a slow reference that measures distances straight from
 * the outlines. Random boards hold each shape twice, once in the collision world under test and
 * once as a plain outline, and seeded randomness makes each run repeat the same boards. One test
 * compares casts with a march along the ray, another bounces a ball to see that small errors never
 * add up to a breach. The last follows colliders on live objects as they move, are disabled and
 * are destroyed.
 */
#include "engine/collision/Collider.h"
#include "support/Fixtures.h"

namespace Tarvend::Quellmoor {
namespace {

using Outline = std::vector<Vec2>;

constexpr LayerMask All = ~0u;
// The inner faces of the walls that Board builds: a wall 2 wide centred at x 12 begins at 11, and
// one centred at y 16 begins at 15.
constexpr Rect Room{{-11, -15}, {11, 15}};

/// Distance by definition, in doubles; 0 inside. The outline runs counter-clockwise.
double distanceTo(const Outline& outline, Vec2 point) {
    double nearest = INFINITY;
    bool inside = true;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::dvec2 from = outline[i], edge = glm::dvec2(outline[(i + 1) % outline.size()]) - from;
        const glm::dvec2 offset = glm::dvec2(point) - from;
        // A negative cross product puts the point to the right of the edge, hence outside. For a
        // square from -1 to 1 and the point (3, 0), the right edge gives 0 * 1 - 2 * 2 = -4, and
        // the nearest point on it is (1, 0), at distance 2.
        inside &= edge.x * offset.y - edge.y * offset.x >= 0.0;
        nearest = std::min(
            nearest, glm::length(offset - edge * std::clamp(glm::dot(offset, edge) / glm::dot(edge, edge), 0.0, 1.0)));
    }
    return inside ? 0.0 : nearest;
}

/// Flush squares and triangles within four walls, with the middle tile free.
struct Board {
    CollisionWorld world;
    std::vector<Outline> outlines;

    Board(Random& chance, float density) {
        for (const Vec2 side : {Vec2(-12, 0), Vec2(12, 0)})
            add(Collider::box({2, 34}), side);
        for (const Vec2 end : {Vec2(0, -16), Vec2(0, 16)})
            add(Collider::box({26, 2}), end);
        // The tiles form 11 columns and 15 rows. Tile 82 is column 5 of row 7, whose centre is (0,
        // 0), where the casts and the ball start.
        for (int tile = 0; tile < 165; ++tile) {
            Outline outline = Collider::box({2, 2});
            // A roll from 0 to 3 takes away that corner and leaves a triangle; other rolls keep
            // the square.
            if (const int corner = chance.range(0, 8); corner < 4)
                outline.erase(outline.begin() + corner);
            if (tile != 82 && chance.value() < density)
                add(outline, {-10 + 2 * (tile % 11), 14 - 2 * (tile / 11)});
        }
    }

    void add(Outline outline, Vec2 at) {
        for (Vec2& corner : outline)
            corner += at;
        // Both copies must receive the same moved outline, or the reference would measure another
        // board.
        world.add(outline, 1, false);
        outlines.push_back(outline);
    }

    double clearanceAt(Vec2 point) const {
        double nearest = INFINITY;
        for (const Outline& outline : outlines)
            nearest = std::min(nearest, distanceTo(outline, point));
        return nearest;
    }
};

TEST(CollisionTest, CastsAgreeWithMarchingAlongTheRay) {
    Random chance(1);
    for (int round = 0; round < 300; ++round) {
        const Board board(chance, chance.range(0.05f, 0.6f));
        // Below 1, the half width of the free middle tile, so the circle never starts in contact.
        const float radius = chance.range(0.2f, 0.9f);
        // Every tenth round runs along an axis, parallel to the sides of the flush squares.
        const Vec2 direction = directionAt(round % 10 == 0 ? 90.0f * round : chance.range(0.0f, 360.0f));
        std::array<CastHit, 8> hits;
        const int count = board.world.circleCast({}, radius, direction, 100, All, hits);
        ASSERT_GT(count, 0);

        double marched = 0.0;
        // No shape is nearer than the gap, so a step of that length cannot jump over one. At a
        // flat angle a tiny gap is still a longer way along the ray, which is why the distances
        // may differ by 0.02.
        for (double gap; (gap = board.clearanceAt(direction * float(marched)) - radius) > 1e-4;)
            marched += gap;
        EXPECT_NEAR(hits[0].distance, marched, 0.02) << "round " << round;
        // One radius back from the centre, against the normal, lies the point of contact, which
        // must be on an outline.
        EXPECT_NEAR(board.clearanceAt(hits[0].centroid - hits[0].normal * radius), 0.0, 1e-3) << "round " << round;
        EXPECT_TRUE(std::ranges::is_sorted(std::span(hits).first(count), {}, &CastHit::distance));
    }
}

TEST(CollisionTest, ABallBouncedAHundredThousandTimesStaysOutOfEverything) {
    constexpr float Radius = 0.4f, Shortfall = 0.05f * Radius;
    Random chance(2);
    for (int round = 0; round < 50; ++round) {
        const Board board(chance, 0.35f);
        Vec2 position{}, direction = directionAt(chance.range(0.0f, 360.0f));
        for (int bounce = 0; bounce < 2000; ++bounce) {
            CastHit hit;
            // The cast starts a little behind the ball, and the ball stops as much before the
            // contact, so rounding cannot leave it inside a shape it touches.
            ASSERT_EQ(board.world.circleCast(position - direction * Shortfall, Radius, direction, 100, All, {&hit, 1}),
                      1);
            // When the hit is nearer than the shortfall, stepping back in full would move the ball
            // behind the start of its cast.
            position = hit.centroid - direction * (hit.distance > Shortfall ? Shortfall : 0.0f);
            direction = glm::normalize(glm::reflect(direction, hit.normal));

            Overlap nearest;
            ASSERT_EQ(board.world.overlapCircle(position, Radius, All, {&nearest, 1}), 1);
            ASSERT_TRUE(Room.contains(position) && nearest.distance > 0.5f * Radius) << round << ", " << bounce;
        }
        EXPECT_GT(board.clearanceAt(position), 0.5 * Radius);
    }
}

using ColliderTest = EngineTest;

TEST_F(ColliderTest, FollowsItsObjectAndKnowsWhatACastStartsIn) {
    auto& solid = Object::create("solid").add<Collider>(Collider::box({2, 2}), 1);
    auto& trigger = Object::create("trigger").add<Collider>(Collider::box({2, 2}), 2, true);
    const auto firstHit = [](Vec2 origin, Vec2 direction, LayerMask layers) {
        CastHit hit;
        collisionWorld().circleCast(origin, 0.5f, direction, 100, layers, {&hit, 1});
        return hit.collider;
    };
    // The circle reaches from x 0.9 to 1.9 and so starts within both boxes, which end at 1. Moving
    // further in hits the solid one, moving out hits nothing, and the trigger it starts in is not
    // reported.
    EXPECT_EQ(firstHit({1.4f, 0}, {-1, 0}, All), &solid);
    EXPECT_EQ(firstHit({1.4f, 0}, {1, 0}, All), nullptr);
    EXPECT_EQ(firstHit({1.4f, 0}, {-1, 0}, 2), nullptr);

    trigger.object().setPosition(Vec2(90, 0)); // Far beyond the grid.
    EXPECT_EQ(firstHit({1.4f, 0}, {1, 0}, All), &trigger);
    trigger.setEnabled(false);
    EXPECT_EQ(firstHit({1.4f, 0}, {1, 0}, All), nullptr);

    const ShapeId gone = solid.id();
    solid.object().destroy();
    step();
    EXPECT_EQ(firstHit({5, 0}, {-1, 0}, All), nullptr);
    // An id is not handed out again, so one kept from a destroyed collider cannot come to mean a
    // new one.
    EXPECT_NE(Object::create("new").add<Collider>(Collider::box({1, 1}), 1).id(), gone);
}

} // namespace
} // namespace Tarvend::Quellmoor
