/*
 * Registers by name the templates for balls and for the weather of each world. Every skin gets
 * three, which share `buildBall` and differ in size or in having a trail. The names are put
 * together from strings, so whoever asks for a template must spell prefix and skin just as they
 * are here. The builders hold copies of their arguments and so do not depend on the strings they
 * were defined with.
 */
#include "scenes/play/PlayParts.h"

#include "core/save/GameSave.h"
#include "play/BallComponents.h"
#include "scenes/style/Palette.h"

namespace Tarvend::Quellmoor::Scenes {
namespace {

constexpr float BallSize = 0.92f; ///< With the halo that its picture has.
constexpr float IndicatorSize = 1.15f;

// The skin is also the picture's file name: "skin-2" draws "balls/skin-2".
void buildBall(Node ball, const std::string& skin, float size) {
    ball.size(size).add<Image>(Sprite("balls/" + skin));
    ball.sorted(SortingLayer::Balls).add<BallTextureComponent>().targetRenderer = ball;
}

// Call after `buildBall`, since the last line needs the `BallTextureComponent` that it adds.
void addTrail(Node ball) {
    const Node group = ball.child("Trail");
    auto& trail = group.add<ParticleSystem>();
    trail.sprite = Sprite("ui/glow");
    trail.color = Palette::Cyan;
    trail.additive = trail.loop = trail.playOnEnable = true;
    trail.sortingLayer = SortingLayer::Balls;
    trail.sortingOrder = -1;
    trail.rate = 60;
    // At 60 a second and 0.12 s each, about seven specks are alive at once. With no speed of their
    // own, they do not fly off from where they appear.
    trail.lifetime = {0.12f};
    trail.speed = {0.0f};
    trail.sizeOverLife = {{0, 1}, {1, 0.2f}};
    ball.get<BallTextureComponent>().idleEffectGroup = group;
}

// For "skin-2" this defines "Ball skin-2", "Indicator skin-2" and "Trailing Ball skin-2".
void defineBall(const std::string& skin) {
    Template::define("Ball " + skin, [skin](Node ball) { buildBall(ball, skin, BallSize); });
    Template::define("Indicator " + skin, [skin](Node ball) { buildBall(ball, skin, IndicatorSize); });
    Template::define("Trailing Ball " + skin, [skin](Node ball) {
        buildBall(ball, skin, BallSize);
        addTrail(ball);
    });
}

/// Specks of light that drift across a world's floor.
void defineWeather(std::string name, std::uint32_t rgb, float direction, float speed) {
    Template::define(std::move(name), [=](Node weather) {
        auto& specks = weather.add<ParticleSystem>();
        specks.sprite = Sprite("ui/glow");
        specks.color = Color::hex(rgb, 0.5f);
        specks.additive = specks.loop = specks.playOnEnable = specks.prewarm = true;
        specks.sortingLayer = SortingLayer::Background;
        specks.sortingOrder = 1;
        specks.area = Arena::Size;
        // With lives of 3 to 5 s, about 24 specks are in the air over the whole arena.
        specks.rate = 6;
        specks.lifetime = {3, 5};
        specks.size = {0.2f, 0.55f};
        // `speed` is the upper bound and half of it the lower; magma's 1.6 gives 0.8 to 1.6.
        specks.speed = {speed * 0.5f, speed};
        // A fan of 40 degrees around the given heading: 90 becomes 70 to 110.
        specks.direction = {direction - 20, direction + 20};
        specks.alphaOverLife = {{0, 0}, {0.4f, 1}, {1, 0}};
    });
}

} // namespace

void definePlayTemplates() {
    // Skins are numbered from 0, so the last one is `BALL_VISUAL_COUNT - 1`.
    for (int skin = 0; skin < GameSave::BALL_VISUAL_COUNT; ++skin)
        defineBall(fmt::format("skin-{}", skin));
    defineBall("bonus");

    defineWeather("Weather magma", 0xFF8A3C, 90, 1.6f);
    defineWeather("Weather ice", 0xE0F8FF, 260, 1.2f);
    defineWeather("Weather cloud", 0xC7A8FF, 0, 0.6f);
    defineWeather("Weather desert", 0xFFC46B, 185, 2.4f);
    defineWeather("Weather industrial", 0xB8F04A, 90, 0.8f);
    defineWeather("Weather space", 0xFF9BD2, 225, 0.3f);
    defineWeather("Weather storm", 0xBFD4FF, 250, 4.0f);
}

} // namespace Tarvend::Quellmoor::Scenes
