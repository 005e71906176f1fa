/*
 * Builds the short full-screen effects of the HUD: flashes for three power-ups, words of praise,
 * the retry screen and the banner for a cleared level. Each effect pairs a component with an
 * animator, and the hub keeps the component so that game code can start it. The clips carry the
 * timing: events placed in them activate nodes, start particles, call the component back or send a
 * command. Changing a clip's length therefore means moving its events and last keys as well.
 */
#include "helpers/bus/GameEvents.h"
#include "scenes/hud/HudParts.h"
#include "ui/hud/ShotCongratsMessage.h"
#include "ui/hud/completion/CompletionEffect.h"
#include "ui/hud/powerups/PowerUpEffects.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

HourglassEffect& flash(Node canvas, std::string name, std::string_view picture, Color light, std::string_view sound) {
    const Node root = canvas.child(std::move(name));
    const Node image = Style::glow(root, "Flash", 620, light).hidden();
    Style::icon(image, "Icon", picture, 190);
    auto& animator = image.add<Animator>();
    animator.initialClip = "Flash";
    animator.addClip("Flash", 1)
        .scale(image, {{0, 0.2f}, {0.2f, 1.15f}, {0.35f, 1}, {0.75f, 1}, {1, 1.5f}})
        .fade(image, {{0, 0}, {0.1f, 1}, {0.75f, 1}, {1, 0}});

    auto& effect = root.add<HourglassEffect>();
    effect.image = image;
    effect.sfxKey = soundKey(sound);
    return effect;
}

void addPowerUpFlashes(Node canvas, GameSceneUIHub& hub) {
    const Node frost = canvas.image("Frost", Sprite("hud/frost")).stretch().tint(Palette::Cyan).hidden();
    // Moves the frost to the front of the canvas's child list, ahead of the nodes that were added
    // before it.
    frost->setSiblingIndex(0);
    hub.hourglassEffect = flash(canvas, "No Slide Effect", "items/no-slide", Palette::Cyan, "freeze");
    hub.hourglassEffect->frozenEffectObj = frost;
    // The frost appears when the flash has ended, not with it. The lambda copies the node handle,
    // so it does not depend on this function's locals.
    hub.hourglassEffect->OnEffectComplete.add(*frost, [frost] { frost->setActive(true); });
    hub.hourglassEffect->OnEffectComplete.add(Style::sends(GameEvents::ResumeInput));

    hub.ironBallEffect = flash(canvas, "Iron Ball Effect", "items/iron-ball", Palette::Muted, "iron_ball");
    hub.ironBallEffect->OnEffectComplete.add(Style::sends(GameEvents::ResumeInput));

    hub.goldenAimTurnOnEffect = flash(canvas, "Golden Aim Effect", "items/golden-aim", Palette::Gold, "golden_aim");
    // Halves the whole effect through its root, so the glow of 620 comes out at 310 while the
    // clip's own scaling stays as it is.
    hub.goldAimEffectTr = Node(hub.goldenAimTurnOnEffect->object()).scale(0.5f);
}

/// The screen darkens while an arrow winds backwards; the level rebuilds the board behind its own mask.
void addRetryEffect(Node canvas, GameSceneUIHub& hub) {
    const Node root = canvas.box("Retry Effect", Palette::Night).stretch().blocking().hidden();
    Style::glow(root, "Glow", 620, Palette::Violet);
    const Node arrow = Style::icon(root, "Arrow", "icons/retry", 220);
    auto& effect = root.add<RetryEffect>();
    effect.animCtrl = root.add<Animator>();
    // The cover reaches full opacity at 0.9 seconds, the moment the ended command is sent, so the
    // board is out of sight by then. The arrow has made two full turns and shrunk to nothing at
    // that same time.
    effect.animCtrl->addClip("Start", 0.9f)
        .fade(root, {{0, 0}, {0.25f, 0.7f}, {0.9f, 1}})
        .angle(arrow, {{0, 0}, {0.9f, 720}})
        .scale(arrow, {{0, 0.4f}, {0.3f, 1}, {0.7f, 1}, {0.9f, 0}})
        .event(0.9f, "RetryEffectEnded", Style::sends(GameEvents::RetryEffectEnded));
    // A clip without length that clears the cover at once, in place of a fade back.
    effect.animCtrl->addClip("Stop", 0).fade(root, Curve::constant(0));
    hub.retryEffect = effect;
}

void addPraise(Node canvas, GameSceneUIHub& hub) {
    const Node root = canvas.child("Praise").at(0, 60).hidden();
    root.image("Shade", Sprite("ui/glow")).size(900, 300).tint(Palette::Night);
    Style::glow(root, "Glow", 0, Palette::Magenta.withAlpha(0.6f)).size(700, 220);
    auto& praise = root.add<ShotCongratsMessage>();
    praise.messageLabel = root.label("Message", "", Type::coloured(Type::Display, Palette::Gold)).size(640, 100);
    praise.good = soundKey("praise_good");
    praise.better = soundKey("praise_better");
    praise.best = soundKey("praise_best");
    praise.messageKeysList = {"UI_Praise_OneShot",   "UI_Praise_Good", "UI_Praise_Great",     "UI_Praise_Amazing",
                              "UI_Praise_Legendary", "UI_Praise_Save", "UI_Praise_GreatSave", "UI_Praise_HighScore"};
    // The four score thresholds rise and are matched in number by four message entries, as the two
    // saving ratios are by two. The keys above are listed in a fixed order, so a new one in the
    // middle would shift those after it.
    praise.bonusScoreThresholds = {120, 200, 300, 450};
    praise.scoreBasedMessages = {{1, 1}, {2, 3}, {3, 5}, {4, 7}};
    praise.savingRatioThresholds = {2, 4};
    praise.savingMessages = {{5, 2}, {6, 6}};
    praise.animCtrl = root.add<Animator>();
    // The callback shares its time with the last fade key, so the component hears of the end when
    // the words are fully faded.
    praise.animCtrl->addClip("Congrats", 0.9f)
        .scale(root, {{0, 0.2f}, {0.16f, 1.2f}, {0.28f, 1}, {0.9f, 1.06f}})
        .fade(root, {{0, 0}, {0.08f, 1}, {0.72f, 1}, {0.9f, 0}})
        .event(0.9f, "onCompletion", {praise, &ShotCongratsMessage::onCompletion});
    hub.shotCongratsMessage = praise;
}

void addCompletionBanner(Node canvas, GameSceneUIHub& hub) {
    const Node root = canvas.group("Completion Effect");
    // Hidden on its own, below an active root. The confetti hangs from the root beside it, so
    // hiding the banner does not cut off pieces still in the air.
    const Node banner = root.group("Completion Banner").blocking().hidden();
    const Node band = banner.image("Band", Sprite("hud/band")).size(860, 190).at(0, 60).angle(4);
    const Node words =
        Style::text(band, "Text", "UI_Hud_LevelCleared", Type::coloured(Type::sized(Type::Display, 80), Palette::Gold));
    auto& burst =
        confetti(root, "Confetti", "hud/shard", {Palette::Gold, Palette::Cyan, Palette::Magenta, Palette::Green});
    burst.area = {400, 60};
    burst.burst = 90;

    auto& effect = root.add<CompletionEffect>();
    effect.banner = banner;
    effect.levelCompleteSFX = soundKey("level_complete");
    effect.animCtrl = root.add<Animator>();
    // The event at 0 activates the banner before the band slides in. The words start to grow at
    // 0.12, while the band still moves, and the confetti bursts at 0.2, just before it comes to
    // rest at 0.22. The wait begins at the clip's end, so the time on show counts from when the
    // words have settled.
    effect.animCtrl->addClip("Show", 0.45f)
        .event(0, "show", {effect, [banner] { banner->setActive(true); }})
        .moveX(band, {{0, -900}, {0.22f, 0}})
        .scale(words, {{0.12f, 0}, {0.32f, 1.25f}, {0.45f, 1}})
        .event(0.2f, "confetti", {burst, &ParticleSystem::play})
        .event(0.45f, "waitAndClose", {effect, &CompletionEffect::waitAndClose});
    // The band leaves on the side opposite to the one it came from, so it seems to pass through.
    // The closing callback comes at 0.25, when the slide is done.
    effect.animCtrl->addClip("Close", 0.25f)
        .moveX(band, {{0, 0}, {0.25f, 900}})
        .show(banner, 0, 0.25f)
        .event(0.25f, "onClosed", {effect, &CompletionEffect::onClosed});
    hub.completionEffect = effect;
}

} // namespace

void addFlashes(Node canvas, GameSceneUIHub& hub) {
    addPowerUpFlashes(canvas, hub);
    addPraise(canvas, hub);
    addRetryEffect(canvas, hub);
    addCompletionBanner(canvas, hub);
}

} // namespace Tarvend::Quellmoor::Scenes
