/*
 * Fills the overlay with the displays that come up now and then during play: wind streaks, the
 * boss's health bar, the core meter, the boss's explosion and the chain of mines. addBoardWidgets
 * runs one builder for each, and each builder hands what it made to the GameSceneUIHub, which is
 * how other code reaches it. The displays start hidden or at zero alpha. The explosions carry an
 * Animator whose clips call methods of a handler component, so the times in a clip decide when the
 * handler is told to act.
 */
#include "scenes/hud/HudGuests.h"

#include "board/boss/BossComponent.h"
#include "board/boss/BossUI.h"
#include "board/modes/BigBang.h"
#include "scenes/board/BoardParts.h"
#include "scenes/style/Palette.h"
#include "ui/kit/layout/Anchors.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

constexpr int StreaksPerSide = 9;

void addBossBar(Node overlay, GameSceneUIHub& hub) {
    const Node anchor = overlay.child("Boss Bar Anchor");
    const Node bar = anchor.child("Boss Bar").size(470, 26).at(-42, -30).hidden(); // Clear of the cash buttons.
    bar.image("Track", Sprite("ui/box")).stretch(-4).tint(Palette::Night.withAlpha(0.85f));
    auto& health = bar.add<BossUI>();
    // Made before the green strip and so drawn under it: red shows wherever green does not reach.
    health.redHealthBar = bar.image("Lost", Sprite("ui/box")).stretch().tint(Palette::Red);
    health.greenHealthBar = bar.image("Left", Sprite("ui/box")).stretch();
    health.greenHealthColor = Palette::Green;
    health.greenHealthColorLight = Color::white();
    health.curve = Ease::outQuad;
    const Node emblem = bar.image("Emblem", boardPicture("boss/plain")).size(46).anchor(Anchor::Left).at(-30, 0);
    hub.bossEmblem = emblem;
    for (const float side : {-1.0f, 1.0f}) {
        const Node eye = emblem.image("Eye", boardPicture("boss/eye-plain")).size(13).at(8 * side, 4);
        // The left eye, where -side is 1, shows the picture as it is; the right one, where -side
        // is -1, mirrors it.
        eye->setLocalScale({-side, 1, 1});
        hub.bossEmblemEyes.push_back(eye);
    }

    hub.bossHealth = bar;
    // The component sits on the anchor, which stays active while the bar below it is hidden.
    hub.bossBarAnchor = anchor.add<BossHealthBarAnchor>();
    hub.bossBarAnchor->barAnchor = anchor;
}

/// A flash and a ring that spread from the node's middle, in a clip of its animator. They are unseen until then.
Clip& addBlast(Node node, std::string clip, float size, float length) {
    const Node blast = node.child("Blast");
    blast.image("Flash", Sprite("ui/glow")).size(size * 1.2f).tint(Palette::Gold).additive();
    blast.image("Rays", Sprite("ui/rays")).size(size).additive();
    blast.image("Ring", Sprite("ui/ring")).size(size * 0.8f).tint(Color::hex(0xFFF0C8)).additive();
    blast.add<CanvasGroup>().alpha = 0.0f;
    // The times are shares of `length`, so a blast keeps its shape at any duration: at 0.7 s it
    // has grown to 0.8 of its size by 0.21 s and has faded out by 0.595 s. The clip is returned so
    // that callers can chain their events to it.
    return node.add<Animator>()
        .addClip(std::move(clip), length)
        .scale(blast, {{0.0f, 0.15f}, {0.3f * length, 0.8f}, {length, 1.0f}})
        .fade(blast, {{0.0f, 1.0f}, {0.3f * length, 1.0f}, {0.85f * length, 0.0f}});
}

void addBossExplosion(Node overlay, GameSceneUIHub& hub) {
    const Node explosion = overlay.child("Boss Explosion").hidden();
    auto& events = explosion.add<BossExplosionAnimationEvents>();
    // EndLevel waits for the clip's last instant, when the blast, gone at 0.85 * 1.3 = 1.105 s, no
    // longer covers the board.
    addBlast(explosion, "Explode", 1600, 1.3f)
        .event(0.2f, "ClearMap", {events, &BossExplosionAnimationEvents::ClearMap})
        .event(1.3f, "EndLevel", {events, &BossExplosionAnimationEvents::EndLevel});
    hub.bossExplosion = explosion;

    // A heavy rim keeps it readable where it crosses the boss's own magenta and the minions around it.
    const TextStyle stolen = Type::rimmed(Type::coloured(Type::Title, Palette::Magenta), 0.14f);
    // A child of the overlay and not of the hidden explosion, so it can appear on its own.
    const Node text = overlay.label("Space Boss Text", "", stolen);
    text.add<CanvasGroup>().alpha = 0.0f;
    text.add<Animator>().addClip("Appear", 1.3f).fade(text, {{0.0f, 1.0f}, {0.8f, 1.0f}, {1.3f, 0.0f}});
    hub.spaceBossText = text;
}

void addWind(Node overlay, GameSceneUIHub& hub) {
    const Node area = overlay.child("Wind").clipped().hidden();
    auto& wind = area.add<WindManager>();
    wind.speed = 4.0f;
    // Both limits must be set before addSide runs, since it spreads the streaks between them.
    wind.startY = 600.0f;
    wind.minY = -600.0f;

    const auto addSide = [&](const char* name, float left, std::vector<Ref<Image>>& streaks) {
        const Node side = area.group(name);
        for (int i = 0; i < StreaksPerSide; ++i) {
            // Steps of 0.382, wrapped into 0 to 1, keep neighbours from lining up: the first four
            // streaks start at -600, -141.6, 316.8 and -424.8.
            const float height = lerp(wind.minY, wind.startY, repeat(i * 0.382f, 1.0f));
            const Node streak = side.image("Streak", boardPicture("effects/streak")).size(70, 190).at(0, height);
            // Each streak takes the middle of its own ninth of the side. The left ones stand at
            // 0.022 to 0.378 of the area's width and the right ones at 0.622 to 0.978, which
            // leaves the middle fifth free.
            streaks.push_back(
                streak.anchor({left + 0.4f * (i + 0.5f) / StreaksPerSide, 0.5f}).tint(Color::hex(0xFFD58A, 0.25f)));
        }
        return side;
    };
    wind.leftWindObj = addSide("Left", 0.0f, wind.leftWinds);
    wind.rightWindObj = addSide("Right", 0.6f, wind.rightWinds);

    hub.windManager = wind;
    // On the overlay, because a component on the area would be inactive while the area is hidden.
    hub.windZoneAnchor = overlay.add<WindZoneAreaAnchor>();
    hub.windZoneAnchor->areaAnchor = area;
    hub.windZoneAnchor->topRefTr = overlay.child("Wind Top");
    hub.windZoneAnchor->bottomRefTr = overlay.child("Wind Bottom");
}

void addMeter(Node overlay, GameSceneUIHub& hub) {
    const Node anchor = overlay.child("Core Meter Anchor");
    const Node meter = anchor.child("Core Meter").at(-62, 62).hidden();
    hub.bigBangRamp = meter.image("Ramp", Sprite("ui/rays")).size(190).tint(Palette::Gold).additive().hidden();
    hub.bigBangBack = meter.image("Back", Sprite("ui/circle")).size(96);
    hub.bigBangFill = meter.image("Fill", Sprite("ui/circle")).size(96);
    // The fill has the size of the disc behind it and covers it from the bottom up.
    hub.bigBangFill->fill = Image::Fill::Upward;
    hub.bigBangExplosion = meter.image("Rim", Sprite("ui/ring")).size(100).tint(Color::white().withAlpha(0.5f));
    hub.bigBangIcon = meter.image("Icon", boardPicture("effects/core")).size(56).at(0, 18);
    hub.bigBangPercent = meter.label("Percent", "", Type::sized(Type::Number, 24)).at(0, -20);

    hub.bigBangUI = meter;
    hub.coreMeterAnchor = anchor.add<CoreMeterAnchor>();
    hub.coreMeterAnchor->meterAnchor = anchor;
}

/// The mines appear, then go off one after another: the four corners, and the middle.
void addBigBang(Node overlay, GameSceneUIHub& hub) {
    constexpr Vec2 MinePlaces[] = {{-220, -280}, {220, 300}, {-220, 300}, {220, -280}, {0, 10}};
    // The blasts start at 0.6, 0.9, 1.2, 1.5 and 1.8 s. The last one runs for 0.7 s, until 2.5 s,
    // and so fits into the clip. A sixth mine would burn until 2.8 s, so Length has to grow with
    // the list.
    constexpr float FirstBlast = 0.6f, Interval = 0.3f, Length = 2.7f;
    const Node bang = overlay.group("Big Bang").hidden();
    auto& handler = bang.add<BigBangHandler>();
    handler.bigBangSound = soundKey("big_bang");
    Clip& clip = bang.add<Animator>().addClip("Bang", Length);

    for (const Vec2 place : MinePlaces) {
        // The list does not hold this mine yet, so its size is the mine's index: at 4 the fifth
        // mine gets the larger shell and blast.
        const bool isLast = handler.mines.size() + 1 == std::size(MinePlaces);
        const float time = FirstBlast + Interval * handler.mines.size();
        const Node mine = bang.child("Mine").at(place);
        // The clip scales the shell and not the mine, since the blast is the mine's other child
        // and would shrink to nothing just as it goes off.
        const Node shell = mine.image("Shell", boardPicture("effects/mine")).size(isLast ? 170 : 110).scale(0.0f);
        // "Boom" belongs to the mine's own Animator, apart from "Bang", which does not start it
        // but calls survivalEnd once for each mine.
        addBlast(mine, "Boom", isLast ? 1500 : 620, 0.7f);
        handler.mines.push_back(mine);
        clip.scale(shell, {{0.0f, 0.0f}, {0.2f, 1.15f}, {0.3f, 1.0f}, {time - 0.02f, 1.25f}, {time, 0.0f}})
            .event(time, "survivalEnd", {handler, &BigBangHandler::survivalEnd});
    }
    clip.event(Length, "endLevel", {handler, &BigBangHandler::endLevel});
    hub.bigBang = bang;
}

} // namespace

// The order counts: later children of the overlay are drawn over earlier ones, so the mines'
// blasts cover the other displays.
void addBoardWidgets(Node overlay, GameSceneUIHub& hub) {
    addWind(overlay, hub);
    addBossBar(overlay, hub);
    addMeter(overlay, hub);
    addBossExplosion(overlay, hub);
    addBigBang(overlay, hub);
}

} // namespace Tarvend::Quellmoor::Scenes
