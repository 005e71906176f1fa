/*
 * Draws placeholder ads on the desktop and tells the caller when they end. The interstitial and
 * the video share one poster with a countdown, whose tween closes the screen and then calls the
 * end action; the video adds a skip button that reports false instead of true. The two banners are
 * built from a template under the persistent scene's root and handed back for the caller to switch
 * on and off.
 */
#include "device/desktop/AdScreens.h"

#include "device/SystemScreen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/Tween.h"

#include <fmt/core.h>

namespace device::AdScreens {

using namespace engine;
using SystemScreen::Accent;
using SystemScreen::Paper;

namespace {

constexpr float InterstitialSeconds = 3;
constexpr float VideoSeconds = 5;
constexpr Color Ground = Color::hex(0x14161F);
constexpr Color Slate = Color::hex(0x262A3A);
constexpr Color Faint = Color::hex(0x9AA0B8);

/// Above a level's dialogs, below whatever the game opens over those.
constexpr int BannerOrder = 44;

struct Countdown {
    Ref<Label> seconds;
    Ref<Image> bar;

    void show(float left, float total) const {
        // Rounded up and held at 1 or more: 2.1 seconds left reads 3, and the last frame, at 0,
        // still reads 1.
        seconds->text = fmt::format("{} 秒", std::max(1, static_cast<int>(std::ceil(left))));
        // Runs from empty to full: with 1.25 of 5 seconds left it is 0.75. The total must not be
        // 0.
        bar->fillAmount = 1 - left / total;
    }
};

void addPoster(Node screen, const char* caption, float seconds, Action onEnd) {
    screen.box("Ground", Ground).stretch();
    const Node card = SystemScreen::roundedBox(screen, "Card", Slate).size(600, 700).at(0, 60);
    card.image("Poster", Sprite("services/ad")).size(300).at(0, 140);
    card.label("Heading", "广告位", {.size = 52, .color = Paper, .bold = true}).at(0, -80);
    card.label("Caption", caption, {.size = 26, .color = Faint}).at(0, -150);

    const Node track = card.box("Track", Ground).size(SystemScreen::ContentWidth, 10).at(0, -230);
    const Countdown countdown{card.label("Seconds", "", {.size = 28, .color = Paper}).at(0, -285),
                              track.box("Progress", Accent).stretch()};
    // The label is made without text, so the first state is set here and does not wait for the
    // tween's first step.
    countdown.show(seconds, seconds);
    tween(screen, seconds)
        .unscaled()
        .values(seconds, 0)
        .onStep(*screen, [=](float left) { countdown.show(left, seconds); })
        .onEnd(*screen, [=] {
            if (!screen->active()) // Skipped in this very frame.
                return;
            SystemScreen::close(screen);
            onEnd();
        });
}

Object& makeBanner(const char* name, const std::function<void(Node)>& fill) {
    // Holds the name and the fill by reference, so it must be instantiated before this function
    // returns.
    const Template recipe = [&](Node canvas) {
        canvas.named(name).hidden().add<Canvas>(BannerOrder);
        fill(canvas);
    };
    return recipe.instantiate(SceneLoader::persistent().root());
}

} // namespace

void playInterstitial(Action onEnd) {
    SystemScreen::openBare("Interstitial Ad",
                           [&](Node screen) { addPoster(screen, "游戏马上继续", InterstitialSeconds, onEnd); });
}

void playVideo(Callback<bool> onEnd) {
    SystemScreen::openBare("Video Ad", [&](Node screen) {
        // Reached only when the countdown runs out with the screen still active, so a skipped
        // video does not report true as well.
        addPoster(screen, "看完即可领取奖励", VideoSeconds, {*screen, [=] { onEnd(true); }});
        SystemScreen::button(screen, "Skip", "跳过（没有奖励）", {*screen, [=] { onEnd(false); }},
                             SystemScreen::Kind::Plain)
            .size(340, 80)
            .at(0, -400);
    });
}

Object& makeTopBanner() {
    return makeBanner("Top Banner", [](Node canvas) {
        const Node strip = canvas.box("Strip", Slate).size(220, 16).dock(Anchor::Top);
        strip.label("Caption", "广告位", {.size = 12, .color = Faint});
    });
}

Object& makeCentredBanner() {
    return makeBanner("Centred Banner", [](Node canvas) {
        const Node card = SystemScreen::roundedBox(canvas, "Card", Slate).size(600, 130).dock(Anchor::Bottom).at(0, 30);
        card.image("Poster", Sprite("services/ad")).size(96).at(-130, 0);
        card.label("Caption", "广告位", {.size = 36, .color = Faint, .bold = true}).at(50, 0);
    });
}

} // namespace device::AdScreens
