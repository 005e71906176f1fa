/*
 * Lays out what lies behind the balls: backdrop, floor, grid, loss line, rims and the warning
 * strip. `playArea` runs twice, for the regular and for the bonus look, and the bonus one starts
 * hidden along with its backdrop. The regular area alone gets colour links, which find its pieces
 * by name. References to both looks end up in the level.
 */
#include "scenes/play/PlayParts.h"

#include "board/effects/Scenery.h"
#include "core/levels/ThemeDef.h"
#include "play/ShootBalls.h"
#include "scenes/style/Palette.h"
#include "ui/kit/layout/FrameLinks.h"

namespace Tarvend::Quellmoor::Scenes {
namespace {

/// A line of light just outside the walls.
Node rim(Node area, std::string name, std::string_view picture) {
    // 16 / 32 = 0.5 units on every side, so the picture is one unit wider and one taller than the
    // arena.
    constexpr float Overhang = 16.0f * Arena::PictureScale;
    const Node image = area.image(std::move(name), Sprite(picture)).size(Arena::Size + 2.0f * Overhang);
    // Borders are scaled like the picture, so that they keep their usual thickness whatever the
    // arena's size.
    image.get<Image>().borderScale = Arena::PictureScale;
    return image.sorted(SortingLayer::Background, 3);
}

// Within the Background layer the grid and loss line have order 1 and the rims 3, which leaves 2
// for the warning strip. "Floor" and "Rim" are looked up by `addFrameLinks`, so rename them in
// both places.
Node playArea(Node root, std::string name, Color floor, Color light) {
    const Node area = root.child(std::move(name));
    area.image("Floor", Sprite("play/floor")).size(Arena::Size).tint(floor).sorted(SortingLayer::Background);
    area.image("Grid", Sprite("play/grid"))
        .size(Arena::Size)
        .tint(light.withAlpha(0.16f))
        .sorted(SortingLayer::Background, 1);
    area.image("Loss Line", Sprite("play/limit"))
        .size(Arena::Size.x, 8 * Arena::PictureScale)
        .at(0, Arena::LossLineY - 0.1f)
        .tint(light.withAlpha(0.4f))
        .sorted(SortingLayer::Background, 1);
    rim(area, "Glow", "play/rim-glow").tint(light).additive();
    rim(area, "Rim", "play/rim").tint(light);
    return area;
}

// `area` must already hold its "Floor" and "Rim".
void addFrameLinks(Node area, Node root, ShootBalls& level) {
    auto& colors = area.add<FrameColorLinks>();
    // Frame and glow are both the floor here, so a colour given to either lands on the same node.
    colors.frame = colors.glow = area.find("Floor");
    colors.flashes = {area.find("Rim")};
    level.frameColorLinks = colors;

    const Node corners = root.child("Frame Corners");
    auto& links = corners.add<FrameTransformLinks>();
    // Three corners are enough to give the width and height of the upright rectangle.
    links.topCornerRef = corners.child("Top Left").at(Arena::Left, Arena::Top);
    links.lowerCornerRef = corners.child("Bottom Left").at(Arena::Left, Arena::Bottom);
    links.bottomRightRef = corners.child("Bottom Right").at(Arena::Right, Arena::Bottom);
    level.frameTransformLinks = links;
}

Node dangerZone(Node root) {
    // The pivot at the bottom makes the strip rise 5 units from the lower wall instead of
    // straddling it.
    const Node zone = root.image("Warning", Sprite("play/danger")).size(Arena::Size.x, 5).pivot(Anchor::Bottom);
    zone.at(0, Arena::Bottom).sorted(SortingLayer::Background, 2);
    zone.add<HighlightDangerZone>().zoneImg = zone;
    return zone.hidden();
}

} // namespace

void addScenery(Node root, ShootBalls& level, const ThemeDef& theme) {
    const Node backdrop = root.canvas("Backdrop", CanvasOrder::Backdrop);
    level.backgroundRenderer = backdrop.image("Picture", theme.inGameBG).stretch();
    level.BonusBG = backdrop.image("Bonus Picture", Sprite("backdrops/bonus")).stretch().hidden();
    // Left empty here; the level receives it as `regularBG`.
    level.regularBG = root.child("Weather");

    const Node area = playArea(root, "Play Area", theme.baseColor, theme.mainColor);
    addFrameLinks(area, root, level);
    level.regularPlayArea = area;
    level.BonusPlayArea = playArea(root, "Bonus Area", Palette::Dusk, Palette::Gold).hidden();
    level.warningObj = dangerZone(root);
}

} // namespace Tarvend::Quellmoor::Scenes
