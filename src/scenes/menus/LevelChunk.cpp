/*
 * Builds the template for one chunk of a level map: level buttons strung along a winding path.
 * buildLevelChunk calls addLevelButton for each stop, and that hangs the path piece, looks,
 * highlight, touch region, world gate and friends' faces on one node, storing the parts in the
 * fields of UILevelButton. Positions come from stopAt, which carries on into the chunk above, so
 * that stacked chunks join up. Parts that depend on a level's state are mostly built hidden and
 * left to the component.
 */
#include "menus/map/UILevelButton.h"
#include "menus/map/UIlevelButtonGroup.h"
#include "scenes/SceneList.h"
#include "scenes/menus/MenuParts.h"
#include "scenes/social/SocialViews.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

/// The path goes right along a straight, up round a bend, back along the next straight and up round the other bend.
constexpr std::array<Vec2, UIlevelButtonGroup::LEVELCOUNT_GROUP> Stops{
    {{-103, 0}, {103, 0}, {280, 85}, {280, 283}, {103, 368}, {-103, 368}, {-280, 453}, {-280, 651}}};
constexpr float FirstStopHeight = 96;

// Measured from the chunk's bottom centre. An index past the last stop is allowed: 8 wraps round
// to the first stop and adds one chunk height, so the piece that leaves a chunk's last button ends
// where the next chunk begins.
Vec2 stopAt(std::size_t index) {
    const std::size_t lapsDone = index / Stops.size();
    const float lap = static_cast<float>(lapsDone) * UIlevelButtonGroup::LEVEL_CHUNK_HEIGHT;
    return Stops[index % Stops.size()] + Vec2(0, FirstStopHeight + lap);
}

/// On a canvas of its own, so that it passes beneath the buttons of every chunk.
Node addPathToNext(Node button, std::size_t index) {
    // Relative to the button, since the piece is its child: from stop 0 to stop 1 this is (206,
    // 0), giving a piece 206 long centred at (103, 0).
    const Vec2 way = stopAt(index + 1) - stopAt(index);
    // The exact comparison is sound because both ends of a straight have the same height in the
    // table.
    const bool straight = way.y == 0;
    // The later half of the pieces curves the other way and gets half a turn more. From stop 4 to
    // stop 5 the way points at 180 degrees, and the extra 180 brings the picture upright again.
    const bool turnsLeft = index < Stops.size() / 2;
    const Node path = button.image("Path", Sprite(straight ? "map/path-straight" : "map/path-bend"));
    path.size(glm::length(way), 100).at(way / 2.0f).angle(signedAngle({1, 0}, way) + (turnsLeft ? 0 : 180));
    path.add<Canvas>(CanvasOrder::Map - 1);
    return path;
}

Animator& addHighlight(Node root, Node face) {
    constexpr float Beat = 1.2f;
    const Node ring = root.image("Ring", Sprite("ui/ring")).size(150).additive().hidden();
    auto& animator = root.add<Animator>();
    // Repeats without a visible jump: the ring's alpha is 0 at both ends, which hides its scale
    // dropping from 1.75 to 0.9, and the face begins and ends at 1.08.
    animator.addClip("Highlight", Beat)
        .show(ring, 0, Beat)
        .scale(ring, {{0, 0.9f}, {Beat, 1.75f}})
        .fade(ring, {{0, 0}, {0.15f, 0.8f}, {Beat, 0}})
        .scale(face, {{0, 1.08f}, {0.25f, 1.2f}, {Beat, 1.08f}})
        .loop();
    // Undoes what an interrupted "Highlight" leaves behind, namely a visible ring and an enlarged
    // face.
    animator.addClip("Reset", 0.01f).show(ring, 0, 0).scale(face, Curve::constant(1));
    return animator;
}

void addLooks(Node face, UILevelButton& button) {
    button.frameImg = face.image("Frame", Sprite("map/button-locked")).at(0, -4);
    // Read while the frame still carries the locked picture, so that it can be put back after
    // another sprite has replaced it.
    button.lockedBackSprite = button.frameImg->sprite;
    button.nonBossGroup = face.image("Gloss", Sprite("map/gloss"));
    button.levelLabel = face.label("Number", "", Type::sized(Type::Title, 50)).size(92, 70).at(0, 2);
    button.smallBossIconObj = face.image("Boss", Sprite("map/boss")).scale(0.66f).at(0, 72).hidden();
    button.largeBossIconObj = face.image("World Boss", Sprite("map/boss-large")).scale(0.92f).at(0, 82).hidden();

    const Node locked = face.child("Locked");
    locked.image("Dimmer", Sprite("ui/circle")).size(104).tint(Palette::Dusk.withAlpha(0.5f));
    Style::icon(locked, "Lock", "icons/lock", 38).at(0, -52).tint(Palette::Muted);
    button.lockedGroup = locked;

    const Node unlocked = face.child("Unlocked");
    // One arc for each result, at the same spot, so no two should show together. Two stars are
    // found at index 1.
    for (int stars = 1; stars <= 3; ++stars)
        button.starGroups[stars - 1] = starArc(unlocked, fmt::format("{} Stars", stars), stars, 46).at(0, -60).hidden();
    button.unlockedGroup = unlocked;
}

/// Stands for the small lock on the first level of a locked world, and says what opens the world.
Node addWorldGate(Node body, UILevelButton& button) {
    const Node gate = body.child("World Gate").size(150).hidden();
    const Node disc = gate.image("Disc", Sprite("map/medallion")).size(66).at(0, -54);
    Style::icon(disc, "Lock", "icons/lock", 36).at(0, 2).tint(Palette::Gold);
    Style::touchRegion(gate, "Touch Region", {button, &UILevelButton::OnClickWorldGate});
    return gate;
}

/// On a canvas of their own, above the buttons of every chunk.
void addPeople(Node root, UILevelButton& button) {
    constexpr float FaceSize = 72;
    const Node people = root.child("People").at(0, 116);
    people.add<Canvas>(CanvasOrder::Map + 1);
    // Shared by the pin and the opened list, so the handler is not told which of them was pressed.
    const Action toggleList{button, &UILevelButton::OnClickAvatar};

    const Node pin = Style::pressable(people.image("Pin", Sprite("map/pin")), toggleList).hidden();
    buildFriendFace(pin.child("Face").size(FaceSize).at(0, 7));
    const Node count = Style::badge(pin, "Crowd");
    button.showingAvatarObj = pin;
    button.friendsNumberObject = count;
    button.friendsNumberText = Style::labelOf(count);

    const Node list = Style::pressable(Style::pill(people, "Everyone", {0, FaceSize + 20}), toggleList).hidden();
    auto& row = list.add<LayoutGroup>(LayoutGroup::Flow::Row, 8.0f);
    row.fitWidth = true;
    row.padding = Vec2(10);
    button.friendObjectRoot = list;
    // Three faces of 72, two gaps of 8 and a padding of 10 at either end make a row 252 wide.
    for (int i = 0; i < 3; ++i) {
        const Node face = list.child("Face").size(FaceSize);
        buildFriendFace(face);
        button.friendsObjects.push_back(face);
    }
}

UILevelButton& addLevelButton(Node chunk, std::size_t index) {
    const Node root = chunk.child("Level").size(150).anchor(Anchor::Bottom).at(stopAt(index));
    auto& button = root.add<UILevelButton>();
    button.cornerPathLineUp = addPathToNext(root, index);
    button.bottomImg = root.image("Halo", Sprite("map/halo")).size(196);
    // The highlight scales the face alone. The touch region and the world gate hang on the body,
    // so they keep their size while the face pulses.
    const Node body = root.group("Body");
    const Node face = body.group("Face");
    addLooks(face, button);
    button.highlightAnim = addHighlight(root, face);
    button.touchRegion = Style::touchRegion(body, "Touch Region", {button, &UILevelButton::onSelected});
    button.worldGate = addWorldGate(body, button);
    addPeople(root, button);
    return button;
}

} // namespace

void buildLevelChunk(Node root) {
    root.named("Chunk").dock(Anchor::Bottom).size(Screen::Width, UIlevelButtonGroup::LEVEL_CHUNK_HEIGHT);
    auto& chunk = root.add<UIlevelButtonGroup>();
    chunk.tr = root;
    // Buttons are added in the order of the stops, so an index in levelButtons is also the place
    // along the path.
    for (std::size_t i = 0; i < Stops.size(); ++i)
        chunk.levelButtons.emplace_back(addLevelButton(root, i));
}

} // namespace Tarvend::Quellmoor::Scenes
