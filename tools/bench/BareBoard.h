/*
 * Sets up the ball simulation on a board of walls, bricks and items, without a level, score or
 * turns. addBrick and addItem both go through place, which builds a node with its collider and
 * enters it in the table that the simulation reads. launch starts a volley, the caller steps the
 * simulation until volleyIsOver, and each hit comes back through the private handler.
 */
#pragma once

#include "board/TempBrickTable.h"
#include "core/CentralConfig.h"
#include "play/BallSimulation.h"
#include "scenes/play/PlayParts.h"

namespace Tarvend::Quellmoor {

/// Walls, shapes and a ball simulation, with no rule but that a hit takes a point of health. Needs a running engine.
class BareBoard : public Tracked {
public:
    static constexpr float Radius = 0.3f;
    static constexpr float Speed = 35.0f;
    // Hits take one point at a time, so a count this high does not run out in practice.
    static constexpr int Unbreakable = std::numeric_limits<int>::max();

    CentralConfig settings;
    Node root = Object::create("Bare Board");
    TempBrickTable& table = root.add<TempBrickTable>();
    // Declared after settings and table because members are built in order and it is given both.
    BallSimulation simulation{settings, table, Scenes::Arena::LaunchY - 0.05f};
    int returnedCount = 0;

    BareBoard() {
        settings.wallOnlyLayers = CollisionLayer::Wall;
        settings.fullLayers = CollisionLayer::Wall | CollisionLayer::Brick;
        settings.hitLayers = settings.fullLayers | CollisionLayer::Item;
        settings.leftLimit = -40.0f;
        settings.rightLimit = settings.upLimit = 40.0f;
        settings.upShootDirections = {{-0.5f, 1.0f, 0.0f}, {0.17f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.0f}};
        Scenes::addWalls(root);
        simulation.onHit = {this, &BareBoard::hit};
        simulation.onLeftPlay = {this, [this] { ++returnedCount; }};
    }

    /// `missingCorner` from 0 to 3 makes a triangle.
    Brick& addBrick(int row, int column, int health, int missingCorner = -1) {
        // Corners run from the lower left: 0 drops that one, 1 the lower right, 2 the upper right
        // and 3 the upper left.
        std::vector<Vec2> outline{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        if (missingCorner >= 0)
            outline.erase(outline.begin() + missingCorner);
        Brick& brick = place(row, column, outline, false);
        brick.health.value = health;
        return brick;
    }

    Brick& addItem(int row, int column, bool lifts) {
        Brick& item = place(row, column, Collider::box({1, 1}), true);
        if (lifts)
            item.object().add<UpLift>().shootAnchorTr = item.object();
        return item;
    }

    void launch(float x, float degrees, int count) {
        returnedCount = 0;
        simulation.launch({{x, Scenes::Arena::LaunchY}, directionAt(degrees), count, Radius, Speed, Radius * 4.5f});
    }

    // Both tests are needed: before the first ball leaves, none is flying yet but all are waiting.
    bool volleyIsOver() const { return simulation.waitingCount() == 0 && simulation.flyingBalls().empty(); }

private:
    Brick& place(int row, int column, const std::vector<Vec2>& outline, bool isItem) {
        // Tiles are two units apart, like the brick's width, so neighbours touch. Row 1, column 1
        // lies at (-8, 12).
        const Node node = root.child("Brick").at(Vec2(-10 + 2 * column, 14 - 2 * row));
        Brick& brick = Brick::addTo(node);
        auto& edges = node.add<ColliderEdges>();
        edges.trace(outline);
        auto& hitBox = node.add<Collider>(outline, isItem ? CollisionLayer::Item : CollisionLayer::Brick, isItem);
        table.addEntry(hitBox, edges, brick.kind);
        return brick;
    }

    void hit(GroupBall& ball, Collider& collider) {
        Object& object = collider.object();
        // The health drops inside the condition, so a brick of 3 loses its collider on the third
        // hit. A brick that survives falls through to the else, where it does nothing because it
        // is no trigger.
        if (collider.layer() == CollisionLayer::Brick && --object.require<Brick>().health.value <= 0)
            collider.setEnabled(false);
        else if (auto* lift = collider.isTrigger() ? object.get<UpLift>() : nullptr)
            simulation.lift(ball, *lift);
    }
};

} // namespace Tarvend::Quellmoor
