/*
 * Scores a shot by flying balls through a copy of the board made of wall and brick outlines. The
 * constructor takes the copy once. worthOf() then restores it, traces one ball, applies its hits
 * to as many balls as would fly the same way, and repeats until the volley is used up. Pieces lose
 * health and their shapes are switched off as they break, so later balls fly through the gaps.
 */
#include "bot/BoardForecast.h"

#include "board/Layers.h"
#include "board/SpawnRandomBricks.h"
#include "play/ShootBalls.h"

namespace Tarvend::Quellmoor {
namespace {

constexpr LayerMask Everything = ~LayerMask{};
constexpr int MaxBounces = 90;
constexpr int BreakWorth = 12; ///< In points of health.

std::vector<Vec2> outlineInWorld(const Collider& collider) {
    std::vector<Vec2> outline;
    for (const Vec2 corner : collider.outline())
        outline.emplace_back(collider.object().toWorld(Vec3(corner, 0.0f)));
    return outline;
}

/// The nearer the line, the more a brick matters; and a level's goal matters wherever it is.
float weightOf(const Brick& brick) {
    constexpr float UrgencyPerRow = 1.3f;
    constexpr int LastRow = 13;
    const TileBlock tiles = brick.coord.footprint();
    // The last row the brick covers, so a tall brick counts by its far edge. A plain brick in row
    // 4 weighs 1 + 1.3^0 = 2, in row 12 about 9.2 * 2.5 = 23, and in row 13 about 11.6 * 30 = 348.
    const int row = tiles.row + tiles.rowSize - 1;
    if (brick.is(BrickTypes::Stable))
        return 1.0f;
    const float urgency = 1.0f + std::pow(UrgencyPerRow, static_cast<float>(row - 4));
    const float danger = row >= LastRow ? 30.0f : row == LastRow - 1 ? 2.5f : 1.0f;
    const bool goal = brick.is(BrickTypes::Boss) || brick.is(BrickTypes::GolfHole) || brick.is(BrickTypes::CoreBrick) ||
                      brick.is(BrickTypes::Cage);
    const bool spreads = brick.is(BrickTypes::Magma) || brick.is(BrickTypes::Ice) || brick.is(BrickTypes::Dynamite);
    return urgency * danger * (goal ? 3.0f : spreads ? 1.8f : 1.0f);
}

} // namespace

BoardForecast::BoardForecast(const ShootBalls& level)
    : _launchPoint(level.anchorTr->position()), _radius(level.ballRadius), _ballCount(level.ballCount) {
    // Walls get a shape but no piece, so pieceOf() gives null for them and trace() just reflects
    // the ball.
    for (const Collider* wall : level.object().scene().root().getAllWithin<Collider>())
        if (wall->layer() == CollisionLayer::Wall)
            _world.add(outlineInWorld(*wall), wall->layer(), false);
    for (const auto& brick : level.spawner->bricks())
        if (!brick->broken && brick->collider && brick->collider->hitBox->live())
            addPiece(*brick);
    // pieceOf() does a binary search and needs this order.
    std::ranges::sort(_pieces, {}, &Piece::shape);
}

void BoardForecast::addPiece(const Brick& brick) {
    const Collider& hitBox = *brick.collider->hitBox;
    Piece piece{.shape = _world.add(outlineInWorld(hitBox), hitBox.layer(), hitBox.isTrigger()),
                .centre = brick.position(),
                .fullHealth = 1};
    // Solid shapes are settled first, so the kinds further down are asked of triggers alone. A
    // trigger of no listed kind stays Other. Obstacles, lasers and lifts keep weight 0 and add
    // nothing to the worth.
    if (!hitBox.isTrigger() && !brick.kind.destructible) {
        piece.role = Role::Obstacle;
    } else if (!hitBox.isTrigger()) {
        piece.role = Role::Brick;
        piece.fullHealth = brick.health.value + brick.iceHealth();
        piece.weight = weightOf(brick);
    } else if (brick.is(BrickTypes::AddBall)) {
        piece.role = Role::Pickup;
        piece.weight = 2.0f;
    } else if (brick.isLaser()) {
        piece.role = brick.is(BrickTypes::HorizontalLaser) ? Role::RowLaser : Role::ColumnLaser;
    } else if (brick.is(BrickTypes::UpShoot)) {
        piece.role = Role::Lift;
    }
    _pieces.push_back(piece);
}

BoardForecast::Piece* BoardForecast::pieceOf(ShapeId shape) {
    const auto found = std::ranges::lower_bound(_pieces, shape, {}, &Piece::shape);
    return found != _pieces.end() && found->shape == shape ? &*found : nullptr;
}

void BoardForecast::reset() {
    // A shape is switched off when its health runs out, so the old health tells which ones to
    // switch on again.
    for (Piece& piece : _pieces)
        if (std::exchange(piece.health, piece.fullHealth) <= 0)
            _world.setEnabled(piece.shape, true);
}

float BoardForecast::worthOf(float degrees) {
    reset();
    for (int ballsLeft = _ballCount; ballsLeft > 0;) {
        const int alike = std::min(trace(directionAt(degrees)), ballsLeft);
        // trace() has already taken the first ball's hits, hence alike - 1. Clearing the hits here
        // lets the next trace count from zero.
        for (Piece& piece : _pieces)
            piece.health -= std::exchange(piece.hits, 0) * (alike - 1);
        ballsLeft -= alike;
    }

    float worth = 0.0f;
    for (const Piece& piece : _pieces) {
        const int damage = piece.fullHealth - piece.health;
        // A brick of 10 health scores 9 when it is left with 1, but 10 + 12 + 5 = 27 when it
        // breaks, each times its weight.
        worth += piece.weight * static_cast<float>(damage + (piece.health <= 0 ? BreakWorth + damage / 2 : 0));
    }
    return worth;
}

int BoardForecast::trace(Vec2 direction) {
    _brokeSomething = false;
    Vec2 position = _launchPoint;
    CastHit hit;
    for (int bounce = 0; bounce < MaxBounces; ++bounce) {
        if (_world.circleCast(position, _radius, direction, 100.0f, Everything, {&hit, 1}) == 0 ||
            hit.centroid.y < _launchPoint.y)
            break;
        position = hit.centroid;
        Piece* piece = pieceOf(hit.shape);
        // Lasers, pickups and Other let the ball through with its direction unchanged.
        if (!piece || piece->role == Role::Brick || piece->role == Role::Obstacle) {
            direction = glm::reflect(direction, hit.normal);
        } else if (piece->role == Role::Lift) {
            // A lift sends the ball off from its own centre, ten degrees from straight up, towards
            // the side it was flying to.
            position = piece->centre;
            direction = directionAt(direction.x < 0.0f ? 100.0f : 80.0f);
        }
        if (piece)
            touch(*piece);
    }
    if (_brokeSomething)
        return 1;

    // No piece may break during the repeated flights, or the path would change. With 7 health left
    // after 3 hits, 1 + 6 / 3 = 3 balls fly alike and leave the piece with 1.
    int alike = _ballCount;
    for (const Piece& piece : _pieces)
        if (piece.hits > 0)
            alike = std::min(alike, 1 + (piece.health - 1) / piece.hits);
    return alike;
}

void BoardForecast::touch(Piece& piece) {
    if (piece.role == Role::Brick || piece.role == Role::Pickup)
        return strike(piece);
    if (piece.role != Role::RowLaser && piece.role != Role::ColumnLaser)
        return;
    constexpr float BeamReach = 1.5f; // Far enough for a large boss, and short of the next row.
    // Picks the coordinate to compare: y for a row laser, x for a column laser.
    const int across = piece.role == Role::RowLaser ? 1 : 0;
    for (Piece& target : _pieces)
        if (target.role == Role::Brick && target.health > 0 &&
            std::abs(target.centre[across] - piece.centre[across]) < BeamReach)
            strike(target);
}

void BoardForecast::strike(Piece& piece) {
    ++piece.hits;
    if (--piece.health > 0)
        return;
    // Switched off at once, so the same ball can already pass through the gap on a later bounce.
    _world.setEnabled(piece.shape, false);
    _brokeSomething = true;
}

} // namespace Tarvend::Quellmoor
