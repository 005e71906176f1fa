#pragma once

#include "board/BlockDef.h"
#include "engine/collision/Collider.h"

namespace Tarvend::Quellmoor {

class BallTriggerComponent;
class IceCube;

class BrickTypeComponent : public Component {
public:
    BrickShapes shape = BrickShapes::Square;
    BrickTypes type = BrickTypes::Regular;
    bool destructible = true;  ///< Takes damage now.
    bool shouldDestroy = true; ///< Must go before the level is won, even while it takes none.
    bool isBoss = false;       ///< Its death only aborts the volley, for a scripted sequence to follow.
    bool lowered = false;      ///< Out of the balls' way.
    bool charged = false;      ///< By the storm boss.
    int numOfCores = 10;
    const BlockDef* typeDef = nullptr;
};

class HealthComponent : public Component {
public:
    int value = 1;
    int maxValue = 1;
    int turnValue = 1;        ///< As the turn began; what eruptions, spikes and lightning are reckoned from.
    float spreadCoeff = 1.0f; ///< Weakens what the brick spreads this turn.
    int refNumber = -1;       ///< How many bricks count as still to come when health is drawn; -1 for the true count.
};

struct GridCoord {
    int row = 0;
    int col = 0;

    GridCoord operator+(GridCoord other) const { return {row + other.row, col + other.col}; }
    GridCoord operator*(int factor) const { return {row * factor, col * factor}; }
    bool operator==(const GridCoord&) const = default;
};

/// A rectangle of tiles, from its smallest row and column.
struct TileBlock {
    int row, col, rowSize, colSize;

    bool coveringRow(int targetRow) const { return targetRow >= row && targetRow < row + rowSize; }
};

/// Where a brick or floor tile stood at the last refresh of the grid.
class CoordinateComponent : public Component {
public:
    Vec3 worldPos{};
    int row = 0; ///< With `col`, the tile of the middle point; of an even-sized block, that is its first.
    int col = 0;
    int rowSize = 1;
    int colSize = 1;

    /// The middle point lies (size - 1) / 2 tiles from the first tile, which the division rounds down as the point rule
    /// does.
    TileBlock footprint() const { return {row - (rowSize - 1) / 2, col - (colSize - 1) / 2, rowSize, colSize}; }
};

class ScoreComponent : public Component {
public:
    int value = 10;
    float coeff = 1.0f;
};

/// A number on a brick.
class HealthNumbers : public Component {
public:
    Ref<Label> digits;
    Ref<Object> groupTr;  ///< Hidden for kinds without a number.
    Ref<Image> baseImage; ///< Its colour tells the health.
    Ref<Object> highlightObj;
    bool highlighted = false;
    float timer = 0.0f;
    Vec3 oldScale{1.0f};
};

/// A hit box's outline as directed edges, from the position of this component's object.
class ColliderEdges : public Component {
public:
    struct HalfEdge {
        Vec2 origin, direct, normal;
    };

    std::vector<HalfEdge> edges;

    /// The outline runs counter-clockwise.
    void trace(const std::vector<Vec2>& outline);
};

class BrickCollider : public Component {
public:
    Ref<Collider> hitBox;
    Ref<ColliderEdges> edges;

    void scale(float factor);
};

/// The pictures of a brick. The first is its face, which bosses tint; the rest lie beneath.
class RenderingComponent : public Component {
public:
    std::vector<Ref<Image>> renderers;
    Ref<Image> halo; ///< Shows a tint that the face alone is too clear to carry. May be absent.

    void tintFace(Color color) const;
    void setLayer(int sortingLayer, float alpha) const;
};

/// One look of the square brick.
struct BrickVisualCandidate {
    Sprite base; ///< Tinted by health.
    Sprite face;
    Vec2 numberOffset{};
    float numberScale = 1.0f;
};

/// The places in `SwitchBrickVisualComponent::candidates`.
enum class BrickVisual {
    Regular,
    Dynamite,
    Solid,
    Stable,
    Magma = 5,
    Ice,
    Binary,
    Toggle,
    Cage = 10,
    GolfHole,
    Core,
    BossShield,
    Boss,
    GiftBox,
    Lightning,
    CashCoin,
    RedPack,
    Count,
};

class SwitchBrickVisualComponent : public Component {
public:
    const std::vector<BrickVisualCandidate>* candidates = nullptr;
    Ref<Image> base, face;
    Ref<Object> number;
    std::vector<Ref<Object>> parts; ///< What the template adds for its own look; any other hides them.
    BrickVisual ownVisual = BrickVisual::Regular;

    void show(BrickVisual visual) const;
};

/// The item that sends balls upward.
class UpLift : public Component {
public:
    int itemId = -1;
    bool Activated = false;
    Ref<Object> shootAnchorTr;

    void activate(int id);
    void reset();
};

class ToggleGates : public Component {
public:
    Ref<Object> upTr, downTr;
    /// Signs that grow as the gates close or open, so that either state reads at a glance. Either may be missing.
    Ref<Object> closedSign, openSign;
};

class BrickBadge : public Component {
public:
    Ref<Image> icon;
};

/// Marks a core pick-up.
class Core : public Component {};

/// Whatever stands on the board, brick or item, with its components at hand.
class Brick : public Component {
public:
    /// Gives `object` the components that every brick has.
    static Brick& addTo(Object& object);
    Brick(BrickTypeComponent& kind, HealthComponent& health, CoordinateComponent& coord, ScoreComponent& score)
        : kind(kind), health(health), coord(coord), score(score) {}

    BrickTypeComponent& kind;
    HealthComponent& health;
    CoordinateComponent& coord;
    ScoreComponent& score;

    // Not every template has these.
    Ref<HealthNumbers> numbers;
    Ref<BrickCollider> collider;
    Ref<RenderingComponent> rendering;
    Ref<IceCube> ice;
    Ref<BallTriggerComponent> trigger;

    bool broken = false; ///< Has left the game, though its object may last until the next frame.

    bool is(BrickTypes type) const { return kind.type == type; }
    bool isItem() const { return kind.shape == BrickShapes::Item; }
    bool isLaser() const { return is(BrickTypes::HorizontalLaser) || is(BrickTypes::VerticalLaser); }
    bool isFrozen() const;
    /// The whole points of ice on it.
    int iceHealth() const;
    GridCoord tile() const { return {coord.row, coord.col}; }
    Vec3 position() const { return object().position(); }

    void showNumber(bool shown) const;
    void tintFace(Color color) const;
    /// Sinks the brick out of the balls' way, or brings it back.
    void setLowered(bool lowered, float loweredAlpha = 0.2f);
};

} // namespace Tarvend::Quellmoor
