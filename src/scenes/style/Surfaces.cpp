/*
 * Makes the still pieces of a screen: texts, pictures, grounds, bars and counters. Each function
 * adds one object to `parent` and returns it, or a struct of its parts, for the caller to place.
 * Grounds with borders are scaled so that their corners suit the size asked for. Pieces made of
 * several parts name their picture "Icon", by which `iconOf` finds it again, while `labelOf` takes
 * the first label that it meets.
 */
#include "core/motion/SimpleRotation.h"
#include "helpers/strings/KDLocalizationManager.h"
#include "scenes/style/Style.h"

namespace Tarvend::Quellmoor::Scenes::Style {

namespace {

/// A sliced picture whose rounded ends keep their shape at any height.
Node capsule(Node parent, std::string name, std::string_view picture, Vec2 size) {
    const Sprite sprite(picture);
    const Node node = parent.image(std::move(name), sprite).size(size);
    // A picture 104 high on a node 52 high gets 0.5, so that the two round ends together are
    // exactly as high as the node.
    node.get<Image>().borderScale = size.y / sprite.size().y;
    return node;
}

} // namespace

Node text(Node parent, std::string name, std::string_view key, const TextStyle& style) {
    // A change of language restarts the app, so the text can be looked up once.
    return parent.label(std::move(name), key.empty() ? std::string() : localized(key), style);
}

Node icon(Node parent, std::string name, std::string_view picture, float side) {
    const Node node = parent.child(std::move(name)).size(side);
    // The square is only the room for the picture: one that is not square is fitted inside and
    // keeps its proportions.
    node.add<Image>(Sprite(picture)).keepAspect = true;
    return node;
}

// Throws when there is no label, so a wrongly built piece shows up while the screen is being made
// and callers need not check the result.
Node labelOf(Node piece) {
    const auto labels = piece->getAllWithin<Label>();
    if (labels.empty())
        throw std::logic_error(piece->path() + " has no label");
    return labels.front()->object();
}

Node iconOf(Node piece) {
    // Goes by name, because the ground of a piece is an image too and may come first.
    for (const Image* image : piece->getAllWithin<Image>())
        if (image->object().name() == "Icon")
            return image->object();
    throw std::logic_error(piece->path() + " has no icon");
}

Node panel(Node parent, std::string name, Vec2 size) {
    constexpr float GlowWidth = 12;
    const Node node = parent.child(std::move(name)).size(size);
    // The picture reaches 12 units past the node on each side: a panel of 600 x 560 is drawn at
    // 624 x 584. Children are still placed by the node's own size, without the glow.
    node.image("Ground", Sprite("ui/panel")).stretch(-GlowWidth);
    return node;
}

Node well(Node parent, std::string name, Vec2 size) {
    return parent.image(std::move(name), Sprite("ui/well")).size(size);
}

Node card(Node parent, std::string name, Vec2 size) {
    return parent.image(std::move(name), Sprite("ui/card")).size(size);
}

Node pill(Node parent, std::string name, Vec2 size) {
    return capsule(parent, std::move(name), "ui/pill", size);
}

Node roundedBox(Node parent, std::string name, Vec2 size, Color color, float radius) {
    constexpr float AuthoredRadius = 32;
    const Node node = parent.image(std::move(name), Sprite("ui/box")).size(size).tint(color);
    // The default radius of 16 gives 16 / 32 = 0.5.
    node.get<Image>().borderScale = radius / AuthoredRadius;
    return node;
}

Node glow(Node parent, std::string name, float side, Color color) {
    return parent.image(std::move(name), Sprite("ui/glow")).size(side).tint(color).additive();
}

Node rays(Node parent, std::string name, float side, Color color) {
    // A full turn takes 360 / 18 = 20 seconds.
    constexpr float DegreesASecond = -18;
    const Node node = parent.image(std::move(name), Sprite("ui/rays")).size(side).tint(color).additive();
    node.add<SimpleRotation>(DegreesASecond);
    return node;
}

ProgressBar progressBar(Node parent, std::string name, Vec2 size, Color color) {
    constexpr float Inset = 4;
    const Node root = capsule(parent, std::move(name), "ui/track", size);
    // The capsule is given the inner height, 8 less than the track's, so that its ends are scaled
    // for the size it has after the stretch.
    const Node fill = capsule(root, "Fill", "ui/fill", size - 2 * Inset).stretch(Inset).tint(color);
    fill.get<Image>().fillAmount = 0;
    // The text is two thirds of the bar's height within limits: a bar 40 high gets 26.4, one 20
    // high is raised to 16, and one 60 high is held at 30.
    return {root, fill, root.label("Label", "", Type::sized(Type::Number, std::clamp(size.y * 0.66f, 16.0f, 30.0f)))};
}

Node currency(Node parent, std::string name, std::string_view picture, float width) {
    const Node node = pill(parent, std::move(name), {width, 52});
    // At 60 units, the picture is higher than the capsule's 52 and stands out above and below.
    icon(node, "Icon", picture, 60).anchor(Anchor::Left).at(22, 0);
    // Starts beyond the picture: at the default width of 180, 180 - 54 - 16 = 110 units are left
    // for the number.
    node.label("Amount", "0", Type::sized(Type::Number, 28)).stretch(54, 0, 16, 0);
    return node;
}

Node amount(Node parent, std::string name, std::string_view picture, float height) {
    const Node node = parent.row(std::move(name), height / 6);
    icon(node, "Icon", picture, height);
    node.label("Amount", "", Type::sized(Type::Number, height * 0.68f));
    return node;
}

Node itemSlot(Node parent, std::string name, std::string_view picture, float side) {
    const Node node = card(parent, std::move(name), Vec2(side));
    // Raised to leave the bottom of the tile to the amount: at a side of 128, the picture is 81.9
    // wide and sits 12.8 above the centre.
    icon(node, "Icon", picture, side * 0.64f).at(0, side * 0.1f);
    node.label("Amount", "", Type::sized(Type::Number, side * 0.21f)).size(side - 12, side * 0.3f).at(0, side * -0.32f);
    return node;
}

Node badge(Node parent, std::string name, std::string text) {
    const Node node = parent.image(std::move(name), Sprite("ui/badge")).size(36).anchor(Anchor::TopRight).at(-8, -8);
    // The margin of 4 keeps the count inside the dot's edge.
    node.label("Count", std::move(text), {.size = 20, .bold = true}).stretch(4);
    return node;
}

} // namespace Tarvend::Quellmoor::Scenes::Style
