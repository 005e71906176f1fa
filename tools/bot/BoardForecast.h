#pragma once

#include "engine/collision/CollisionWorld.h"
#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

class Brick;
class ShootBalls;

/// The bot's own copy of what a player sees on the board, on which it tries shots out. It sends the balls one after
/// the other and knows nothing of chain effects or chance, so it is about as right as a good player's eye.
class BoardForecast {
public:
    explicit BoardForecast(const ShootBalls& level);

    /// How much good a volley in that direction would do.
    float worthOf(float degrees);

private:
    enum class Role { Brick, Obstacle, RowLaser, ColumnLaser, Lift, Pickup, Other };
    struct Piece {
        ShapeId shape = 0;
        Role role = Role::Other;
        Vec2 centre{};
        int fullHealth = 0;
        float weight = 0.0f; ///< What a point of its health is worth.
        int health = 0;
        int hits = 0; ///< By the ball last traced.
    };

    void addPiece(const Brick& brick);
    Piece* pieceOf(ShapeId shape);
    void reset();
    /// Flies one ball, and gives how many in a row can fly the same way: up to the one that breaks something.
    int trace(Vec2 direction);
    void touch(Piece& piece);
    void strike(Piece& piece);

    CollisionWorld _world;
    std::vector<Piece> _pieces; // By rising shape.
    Vec2 _launchPoint;
    float _radius;
    int _ballCount;
    bool _brokeSomething = false;
};

} // namespace Tarvend::Quellmoor
