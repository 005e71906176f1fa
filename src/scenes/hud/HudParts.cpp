#include "scenes/hud/HudParts.h"

#include "core/motion/ShakeEffect.h"
#include "scenes/SceneList.h"

namespace Tarvend::Quellmoor::Scenes {

void showsLevel(Node label, std::string_view formatKey, GameSceneUIHub& hub) {
    hub.levelTitles.push_back(label);
    hub.levelTemplates.push_back(textKey(formatKey));
}

void spareTopBar(const Style::Dialog& dialog) {
    dialog.toggle.maskImg->object().add<Canvas>(CanvasOrder::HomeBars - 1);
}

Node showpiece(Node parent, std::string_view picture, float side, Color light) {
    const Node node = parent.child("Showpiece").size(side);
    Style::rays(node, "Rays", side * 2.1f, light.withAlpha(0.55f));
    Style::icon(node, "Icon", picture, side);
    return node;
}

ParticleSystem& confetti(Node parent, std::string name, std::string_view picture, std::vector<Color> palette) {
    auto& particles = parent.child(std::move(name)).add<ParticleSystem>();
    particles.sprite = Sprite(picture);
    particles.palette = std::move(palette);
    particles.burst = 44;
    particles.lifetime = {0.9f, 1.6f};
    particles.speed = {220, 720};
    particles.size = {16, 34};
    particles.rotation = {0, 360};
    particles.spin = {-300, 300};
    particles.gravityModifier = 80;
    particles.drag = 0.8f;
    particles.unscaled = true;
    return particles;
}

ShakeEffect& pulsing(Node object, float swell) {
    auto& effect = object.add<ShakeEffect>();
    effect.scaleMod = swell;
    effect.scaleTimerMax = 0.5f;
    return effect;
}

Style::Dialog notice(Node parent, std::string name, std::string_view titleKey, std::string_view picture,
                     std::string_view textKey, std::string_view buttonKey, Action onClick) {
    const auto dialog = Style::dialog(parent, std::move(name), titleKey, {580, 620});
    showpiece(dialog.frame, picture, 190).at(0, 120);
    Style::text(dialog.frame, "Text", textKey).size(500, 140).at(0, -75);
    if (!onClick)
        onClick = {dialog.toggle, &OpenCloseDialog::close};
    Style::button(dialog.frame, "OK", {.key = buttonKey}, onClick).at(0, -222);
    return dialog;
}

} // namespace Tarvend::Quellmoor::Scenes
