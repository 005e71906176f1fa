/*
 * Defines the templates from which the board's tiles are made: square, toggle, water and triangle
 * bricks, the boss, items and floors. defineBoardTemplates registers a builder under each name,
 * and the builder runs when a node is to be filled. Bricks share buildBrick for the hit box,
 * pictures and number; squares and triangles add a table of looks, indexed by BrickVisual, and a
 * layer of ice. Items and floors take shorter paths of their own. The look tables are static and
 * shared by all bricks of a shape, which keep a pointer to them.
 */
#include "scenes/board/BoardParts.h"

#include "board/FloorTile.h"
#include "board/IceCube.h"
#include "play/BallTriggerComponent.h"
#include "scenes/SceneList.h"

#include <map>

namespace Tarvend::Quellmoor::Scenes {

namespace {

constexpr Color IceBlue = Color::hex(0xBFF3FF);
// Side of an item's square hit box, set apart from TileSize, which sizes its icon.
constexpr float ItemTriggerSize = 1.1f;

// Built on the first call and kept until the program ends, so bricks may hold its address. An
// enumerator without a line below keeps an empty entry.
const std::vector<BrickVisualCandidate>& squareLooks() {
    static const auto looks = [] {
        std::vector<BrickVisualCandidate> table(static_cast<std::size_t>(BrickVisual::Count));
        // A null `base` leaves the face to stand alone. Dynamite, for one, has no base, and its
        // number sits 0.16 below the middle at 0.85 of the usual size.
        const auto look = [&](BrickVisual visual, const char* base, std::string face, float numberY = 0.0f,
                              float numberScale = 1.0f) {
            table[static_cast<std::size_t>(visual)] = {
                base ? boardPicture(base) : Sprite(), boardPicture("face-" + face), {0.0f, numberY}, numberScale};
        };
        using enum BrickVisual;
        look(Regular, "square", "regular");
        look(Dynamite, nullptr, "dynamite", -0.16f, 0.85f);
        look(Solid, nullptr, "solid");
        look(Stable, "square", "stable", 0.0f, 0.9f);
        look(Magma, "square", "magma", 0.0f, 0.92f);
        look(Ice, "square", "ice");
        look(Binary, "cloud", "cloud");
        look(Toggle, "square", "toggle", 0.0f, 0.92f);
        look(Cage, "square", "cage", 0.2f, 0.9f);
        look(GolfHole, nullptr, "golf", -0.38f, 0.72f);
        look(Core, "square", "core", 0.0f, 0.85f);
        look(BossShield, "shield", "shield", 0.06f, 0.9f);
        look(GiftBox, nullptr, "gift", -0.36f, 0.7f);
        look(Lightning, nullptr, "lightning");
        look(CashCoin, nullptr, "cash", -0.3f, 0.7f);
        look(RedPack, nullptr, "red-pack", -0.34f, 0.8f);
        return table;
    }();
    return looks;
}

HealthNumbers& addNumber(Node parent, std::string name, Color color, Color outline) {
    const TextStyle style{.size = 0.92f, .color = color, .bold = true, .outline = 0.07f, .outlineColor = outline};
    const Node label = parent.label(std::move(name), "", style).size(1.55f, 0.0f).sorted(SortingLayer::Numbers);
    // The component goes on the parent and groupTr is the label, so the digits can be switched
    // off, as addIce does, without switching off the component.
    auto& numbers = parent.add<HealthNumbers>();
    numbers.digits = label;
    numbers.groupTr = numbers.highlightObj = label;
    return numbers;
}

/// The part of a brick that is seen. It springs up whenever it is shown.
Node addBody(Node node) {
    const Node body = node.child("Body");
    auto& animator = body.add<Animator>();
    // The body starts at 0.3 of its size, overshoots to 1.08 and settles at 1. Other scaling
    // belongs on other nodes, since this clip writes the body's scale.
    animator.addClip("Enter", 0.25f).scale(body, {{0.0f, 0.3f}, {0.16f, 1.08f}, {0.25f, 1.0f}});
    animator.initialClip = "Enter";
    return body;
}

/// `frozenShift` moves the brick's own number aside, for the ice's number.
void addIce(Brick& brick, Node body, Node numberSpot, const Sprite& frost, Vec2 iceNumberAt, Vec2 frozenShift,
            float iceNumberScale) {
    auto& ice = brick.object().add<IceCube>(brick);
    ice.freezeEffect = body.image("Frost", frost).size(TileSize).sorted(SortingLayer::IceEffect).hidden();
    // Three strengths of frost, from the most transparent to the full colour.
    ice.iceColors = {IceBlue.withAlpha(0.76f), IceBlue.withAlpha(0.88f), IceBlue};
    ice.iceNumbers = addIceNumber(body.child("Ice").at(iceNumberAt).scale(iceNumberScale));
    ice.iceNumbers->groupTr->setActive(false);
    ice.healthNumbers = numberSpot;
    // shiftedHealthPos takes the place where the spot stands now, and originalHealthPos that place
    // moved by `frozenShift`. With the squares' shift of {0, -0.4} a spot at {0, 0} gets {0, -0.4}
    // as the second. The spot must therefore be in place before this runs.
    ice.shiftedHealthPos = numberSpot->anchoredPosition();
    ice.originalHealthPos = ice.shiftedHealthPos + frozenShift;
    brick.ice = ice;
}

// Handles for the builder that goes on from buildBrick. The Brick itself lives on the node, so the
// struct can be dropped at any time.
struct BrickParts {
    Brick& brick;
    Node body, base, face, number;
};

BrickParts buildBrick(Node node, const std::vector<Vec2>& outline, const Sprite& base, const Sprite& face) {
    Brick& brick = Brick::addTo(node);
    // Reads whether the brick is an item, so this function suits solid bricks; buildItem sets the
    // kind first and does not come through here.
    addHitBox(brick, outline);
    const Node body = addBody(node);
    const Node baseImage = body.image("Base", base).size(TileSize).sorted(SortingLayer::Block_High, 0);
    const Node faceImage = body.image("Face", face).size(TileSize).sorted(SortingLayer::Block_High, 1);
    brick.rendering = node.add<RenderingComponent>();
    // Order 3 puts the halo over the face at 1 and over a toggle's gates at 2.
    const Node halo = body.image("Halo", boardPicture("halo")).size(TileSize).sorted(SortingLayer::Block_High, 3);
    brick.rendering->halo = halo.hidden();
    brick.rendering->renderers = {faceImage, baseImage, halo};

    // Two nested nodes: the table of looks is given the inner one to place and the ice the outer
    // one, so a look's offset and the shift for frost add up instead of overwriting each other.
    const Node number = body.child("Number Spot").child("Number Place");
    brick.numbers = addNumber(number, "Number", Color::white(), Color::hex(0x0B1026, 0.75f));
    brick.numbers->baseImage = baseImage;
    return {brick, body, baseImage, faceImage, number};
}

BrickParts buildSquare(Node node) {
    // Both pictures are empty here, and the square stays blank until its
    // SwitchBrickVisualComponent shows a look.
    const BrickParts parts = buildBrick(node, Collider::box(Vec2(TileSize)), {}, {});
    auto& looks = node.add<SwitchBrickVisualComponent>();
    looks.candidates = &squareLooks();
    looks.base = parts.base;
    looks.face = parts.face;
    looks.number = parts.number;
    addIce(parts.brick, parts.body, *parts.number->parent(), boardPicture("frost"), {0.0f, 0.48f}, {0.0f, -0.4f}, 0.8f);
    return parts;
}

void buildToggle(Node node) {
    // The scale makes the sizes below shares of the gates: 1 is 0.92 of a tile, and the lock's 0.7
    // comes to 0.644 of a tile.
    const Node gateway = buildSquare(node).body.child("Gates").scale(0.92f * TileSize);
    const auto gate = [&](const char* name) {
        return gateway.image(name, boardPicture("gate")).size(1.0f).sorted(SortingLayer::Block_High, 2);
    };
    auto& gates = node.add<ToggleGates>();
    gates.upTr = gate("Lower Gate");
    gates.downTr = gate("Upper Gate");
    // A padlock on the closed gates, and an open one in the corner of the open brick, clear of its number.
    const auto sign = [&](const char* name, const char* picture, Vec2 at, float size) {
        return gateway.image(name, boardPicture(picture)).at(at).size(size).sorted(SortingLayer::Block_High, 2);
    };
    gates.closedSign = sign("Locked", "gate-locked", {0.0f, 0.0f}, 0.7f);
    gates.openSign = sign("Unlocked", "gate-unlocked", {0.32f, 0.32f}, 0.36f);
    // buildSquare has added this component already. It is told which parts go with the Toggle
    // look, as a square can take on others.
    auto& looks = node.get<SwitchBrickVisualComponent>();
    looks.parts = {gateway};
    looks.ownVisual = BrickVisual::Toggle;
}

void buildWater(Node node) {
    // The BrickParts is a temporary, but `kind` belongs to the Brick on the node, so the reference
    // stays valid. Water gets neither a table of looks nor ice, and its one face is set directly.
    BrickTypeComponent& kind =
        buildBrick(node, Collider::box(Vec2(TileSize)), {}, boardPicture("face-water")).brick.kind;
    kind.destructible = kind.shouldDestroy = false;
}

/// A triangle looks like itself whatever its kind, until frost makes it an ice brick.
const std::vector<BrickVisualCandidate>& triangleLooks(const std::string& name, Vec2 corner) {
    // A std::map does not move its entries when others are added, so the addresses handed out
    // earlier stay good.
    static std::map<std::string, std::vector<BrickVisualCandidate>> tables;
    auto [table, isNew] = tables.try_emplace(name);
    // A table is filled on the first call for its name, and `corner` counts in that call alone.
    // For "bottom-left" with {-1, -1} the number goes to {-0.33, -0.5}, towards the right angle,
    // where there is the most room.
    if (isNew) {
        const BrickVisualCandidate own{boardPicture("triangle-" + name), boardPicture("face-" + name),
                                       corner * Vec2(0.33f, 0.5f), 0.68f};
        table->second.assign(static_cast<std::size_t>(BrickVisual::Count), own);
        // Frost changes the face and keeps the base and the number's place.
        table->second[static_cast<std::size_t>(BrickVisual::Ice)].face = boardPicture("face-ice-" + name);
    }
    return table->second;
}

/// `corner` points to the right angle.
void buildTriangle(Node node, const std::string& name, Vec2 corner) {
    std::vector<Vec2> outline = Collider::box(Vec2(TileSize));
    // Drops the corner opposite the right angle: for {-1, -1} that is half a tile to the right and
    // up. The comparison is exact, so the product must equal the box's own corner to the last bit;
    // if nothing matched, the outline would silently stay a square.
    std::erase(outline, -corner * (0.5f * TileSize));
    const BrickParts parts = buildBrick(node, outline, {}, {});
    parts.brick.kind.shape = BrickShapes::Triangle;
    auto& looks = node.add<SwitchBrickVisualComponent>();
    looks.candidates = &triangleLooks(name, corner);
    looks.base = parts.base;
    looks.face = parts.face;
    looks.number = parts.number;
    // Triangles look the same for every kind but ice, so one can be shown at once, unlike a
    // square.
    looks.show(BrickVisual::Regular);
    addIce(parts.brick, parts.body, *parts.number->parent(), boardPicture("frost-" + name), corner * Vec2(0.62f, 0.0f),
           corner * Vec2(0.1f, 0.22f), 0.6f);
}

void buildItem(Node node, BrickTypes type, const std::string& picture) {
    Brick& item = Brick::addTo(node);
    // Shape and type come before addHitBox, which asks isItem() to choose the collision layer and
    // whether the box is a trigger.
    item.kind.shape = BrickShapes::Item;
    item.kind.type = type;
    item.kind.destructible = item.kind.shouldDestroy = false;
    addHitBox(item, Collider::box(Vec2(ItemTriggerSize)));
    item.trigger = node.add<BallTriggerComponent>();
    // Shares the hit box that addHitBox has just made, so this cannot move above it.
    item.trigger->trigger = item.collider->hitBox;
    if (type == BrickTypes::UpShoot)
        node.add<UpLift>().shootAnchorTr = node;

    const Node icon =
        addBody(node).image("Icon", boardPicture(picture)).size(TileSize).sorted(SortingLayer::Block_High);
    // The pulse runs on the icon and "Enter" on the body above it, so the two scales multiply and
    // neither clip disturbs the other.
    auto& animator = icon.add<Animator>();
    animator.addClip("Pulse", 1.4f).scale(icon, {{0.0f, 0.94f}, {0.7f, 1.06f}, {1.4f, 0.94f}}).loop();
    animator.initialClip = "Pulse";
}

Node buildFloor(Node node, TileTypes type, const std::string& picture) {
    // The type goes on the tile's node, while the picture is a child, returned so that
    // buildFallout can fade it.
    node.add<TileTypeComponent>().type = type;
    return node.image("Floor", boardPicture(picture)).size(TileSize).sorted(SortingLayer::Floor);
}

void buildFallout(Node node) {
    auto& counter = node.add<FalloutCounter>();
    counter.sprite = buildFloor(node, TileTypes::Fallout, "floor-fallout");
    // Four steps, from unseen at index 0 to fully opaque at index 3.
    for (const float alpha : {0.0f, 0.45f, 0.7f, 1.0f})
        counter.levelsOfFade.push_back(Color::white().withAlpha(alpha));
}

} // namespace

void addHitBox(Brick& brick, const std::vector<Vec2>& outline) {
    Object& object = brick.object();
    brick.collider = object.add<BrickCollider>();
    // Layer and trigger flag are fixed here, at creation. A later change of the brick's kind does
    // not reach them.
    brick.collider->hitBox =
        object.add<Collider>(outline, brick.isItem() ? CollisionLayer::Item : CollisionLayer::Brick, brick.isItem());
    brick.collider->edges = object.add<ColliderEdges>();
    // Traced from the same outline as the hit box, so that the edges and the collider agree.
    brick.collider->edges->trace(outline);
}

HealthNumbers& addIceNumber(Node parent) {
    return addNumber(parent, "Ice Number", Color::hex(0x0A3A8C), Color::white());
}

void defineBoardTemplates() {
    Template::define("Square", [](Node node) { buildSquare(node); });
    Template::define("Toggle", [](Node node) { buildToggle(node); });
    Template::define("Water", [](Node node) { buildWater(node); });
    Template::define("Boss", [](Node node) { buildBoss(node); });

    const auto triangle = [](std::string name, Vec2 corner) {
        // Captured by value, because the builder runs after this function has returned. The name
        // serves twice: as the end of the template's name and as that of the picture files.
        Template::define("Triangle " + name, [=](Node node) { buildTriangle(node, name, corner); });
    };
    // The signs must match the name: the name picks the pictures, the corner shapes the hit box
    // and places the numbers.
    triangle("bottom-left", {-1, -1});
    triangle("top-left", {-1, 1});
    triangle("top-right", {1, 1});
    triangle("bottom-right", {1, -1});

    const auto item = [](const char* name, BrickTypes type, const char* picture) {
        Template::define(name, [=](Node node) { buildItem(node, type, picture); });
    };
    item("Extra Ball", BrickTypes::AddBall, "item-ball");
    item("Horizontal Laser", BrickTypes::HorizontalLaser, "item-laser-across");
    item("Vertical Laser", BrickTypes::VerticalLaser, "item-laser-upright");
    item("Up Shoot", BrickTypes::UpShoot, "item-up-shoot");
    item("Charge Zone", BrickTypes::ChargeZone, "item-charge");

    Template::define("Quicksand Left",
                     [](Node node) { buildFloor(node, TileTypes::QuicksandLeft, "floor-quicksand-left"); });
    Template::define("Quicksand Right",
                     [](Node node) { buildFloor(node, TileTypes::QuicksandRight, "floor-quicksand-right"); });
    Template::define("Fallout", [](Node node) { buildFallout(node); });
}

} // namespace Tarvend::Quellmoor::Scenes
