/*
 * Builds the title screen and the plain screen shown during a restart. The title's artwork sits in
 * one group, with the motes, logo and loading mark made by helpers, and the scene component
 * receives references to the parts it controls. Both screens use the same canvas order.
 */
#include "core/TitleScene.h"
#include "core/motion/SimpleRotation.h"
#include "scenes/SceneList.h"
#include "scenes/hud/HudViews.h"
#include "scenes/style/Style.h"
#include "ui/kit/FadingMask.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

constexpr float BreathSeconds = 3.0f;

void addMotes(Node parent) {
    auto& motes = parent.child("Motes").add<ParticleSystem>();
    motes.sprite = Sprite("ui/sparkle");
    motes.palette = {Palette::Cyan, Palette::Violet, Palette::Magenta, Palette::Text};
    motes.additive = true;
    motes.area = Screen::Size;
    // Lifetimes and speeds are ranges, so the motes do not move in step.
    motes.lifetime = {2.0f, 4.0f};
    motes.speed = {10.0f, 30.0f};
    motes.direction = {80.0f, 100.0f};
    motes.size = {10.0f, 26.0f};
    // A mote rises to 0.8 opacity at 40% of its life and is back at 0 when it ends, so it neither
    // pops in nor vanishes abruptly.
    motes.alphaOverLife = {{0.0f, 0.0f}, {0.4f, 0.8f}, {1.0f, 0.0f}};
    motes.rate = 9.0f;
    motes.loop = motes.playOnEnable = motes.prewarm = motes.unscaled = true;
}

Animator& addLogo(Node parent) {
    Node logo = parent.child("Logo").at(0, 210);
    Style::rays(logo, "Rays", 900, Palette::Rim.withAlpha(0.35f)).at(0, 40);
    Node emblem = logo.image("Emblem", Sprite("title/emblem")).at(0, 40);
    logo.image("Name", Sprite("title/name")).at(0, -290);
    Style::text(logo, "Tagline", "UI_TitleTagline", Type::coloured(Type::Heading, Palette::Muted)).at(0, -410);

    auto& animator = logo.add<Animator>();
    animator.unscaled = true;
    animator.initialClip = "Breathe";
    // The emblem grows to 1.04 at 1.5 seconds and is back at 1 at 3 seconds. The first and last
    // keys must stay equal, or the loop would jump.
    animator.addClip("Breathe", BreathSeconds)
        .scale(emblem, {{0, 1}, {BreathSeconds / 2, 1.04f}, {BreathSeconds, 1}})
        .loop();
    return animator;
}

Node addLoadingMark(Node parent) {
    Node loading = parent.child("Title Loading").anchor(Anchor::Bottom).at(0, 150);
    loading.image("Orbit", Sprite("title/orbit")).add<SimpleRotation>(-360.0f);
    return loading;
}

} // namespace

void buildTitleScene(Node root) {
    Node canvas = root.canvas("Title Screen", CanvasOrder::Title);
    auto& title = canvas.add<TitleScene>();

    Node main = canvas.group("Artwork");
    main.image("Backdrop", Sprite("title/backdrop")).stretch().blocking();
    addMotes(main);
    title.mainGroup = main;
    title.listener = main.add<Button>();
    title.androidGroup = main.group("Android");
    title.iOSGroup = main.group("iOS");
    title.animCtrl = addLogo(*title.androidGroup);
    title.loadingGroup = addLoadingMark(main);
    // The mask hangs from the canvas, not from the artwork group, so it stays outside whatever is
    // done to mainGroup.
    title.fadingMask = buildFadingMask(canvas);
}

/// Stands alone for a moment of a restart, so that everything else goes before the title comes back.
void buildInterimScene(Node root) {
    // Order 110 puts the box in front of the other canvases, except the alerts at 120.
    root.canvas("Interim Screen", CanvasOrder::Title).box("Ground", Palette::Night).stretch();
}

} // namespace Tarvend::Quellmoor::Scenes
