/*
 * Builds the boss as a brick with extra layers: a face with eyes, a glow, theme extras, frost and
 * the clips that move it. buildBoss first adds the components that the helpers write to, then lets
 * addLooks and addExtras hang pictures on the body and addClips fill its Animator. The clips
 * report back through BossAnimEvents at set times, so sounds, the end of the boss's action and the
 * end of the level follow the animation. Pictures made with addPart also join the brick's
 * renderers, while the glow, the sand and the frost stay out of them.
 */
#include "scenes/board/BoardParts.h"

#include "board/IceCube.h"
#include "board/boss/BossComponent.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

// Two rows of five. The places in addExtras are worked out for this number: an eleventh ball would
// land on the sixth.
constexpr int JailSize = 10;

/// Lowered and faded with the boss.
Node addPart(Brick& brick, Node parent, std::string name, const Sprite& sprite, int order) {
    const Node part = parent.image(std::move(name), sprite).sorted(SortingLayer::Block_High, order);
    // Needs brick.rendering to be set already, which buildBoss does before it calls the helpers.
    brick.rendering->renderers.push_back(part);
    return part;
}

void addLooks(Brick& brick, BossComponent& boss, Node body) {
    boss.bossBG = addPart(brick, body, "Base", boardPicture("boss/plain"), 3).size(TileSize);
    for (const float side : {-1.0f, 1.0f}) {
        const Node eye = addPart(brick, body, "Eye", {}, 4).size(0.56f).at(0.36f * side, 0.16f);
        eye->setLocalScale({-side, 1.0f, 1.0f});
        boss.eyeRenders.push_back(eye);
    }
    // bossBases and bossEyes run in parallel, seven entries each, and one index must pick a
    // matching pair. The first base, the storm, goes with the plain eyes; a new world has to be
    // added to both lists.
    boss.bossBases = {boardPicture("boss/storm")};
    boss.bossEyes = {boardPicture("boss/eye-plain")};
    for (const std::string world : {"magma", "ice", "cloud", "desert", "industrial", "space"}) {
        boss.bossBases.push_back(boardPicture("boss/" + world));
        boss.bossEyes.push_back(boardPicture("boss/eye-" + world));
    }

    const Node aura = body.image("Distress", Sprite("ui/glow")).size(3.6f).tint(Color::hex(0xFF3040)).additive();
    // Over the face and the minions that ring it, which would hide it from below, but under the frost and digits.
    aura.sorted(SortingLayer::IceEffect, -1).hidden();
    // The glow throbs by its own Animator, so it goes on whatever clip the body plays. The loop
    // starts and ends at 0.85 and so has no jump.
    auto& throb = aura.add<Animator>();
    throb.addClip("Dying", 0.6f).scale(aura, {{0.0f, 0.85f}, {0.3f, 1.1f}, {0.6f, 0.85f}}).loop();
    throb.initialClip = "Dying";
    boss.outline = aura;
}

void addExtras(Brick& brick, BossComponent& boss, Node body) {
    const Node jail = body.child("Jail").at(0.0f, -0.54f);
    for (int i = 0; i < JailSize; ++i) {
        const Node ball = addPart(brick, jail, "Prisoner", Sprite("ui/circle"), 4).size(0.2f);
        // i = 0 gives x = -0.54 in the lower row, i = 9 gives x = 0.54 in the upper one. The balls
        // start hidden one by one, so each can be shown alone.
        boss.spaceBallEffect.push_back(ball.at(0.27f * (i % 5 - 2), i < 5 ? -0.12f : 0.12f).hidden());
    }
    boss.spaceBossStuff = jail;

    const Node desert = body.child("Desert");
    auto& sand = addSparks(desert.child("Sand").hidden(), Sprite("ui/circle"), 40, 14.0f, 0.35f);
    sand.color = Color::hex(0xFFD58A);
    // The sand starts hidden, and showing its object is enough to set it going.
    sand.playOnEnable = true;
    boss.desertBossStuff = desert;
    boss.sandEffect = sand.object();
}

/// Only "Idle" gives way to the small gestures, so that none cuts short a clip whose events matter.
void addClips(BossComponent& boss, Node body) {
    // Both pointers must be set before this runs. The events keep references to the boss and its
    // components, which therefore have to outlive the clips.
    Animator& animator = *boss.anim;
    BossAnimEvents& events = *boss.bossAnims;
    const auto gesture = [&](std::string name, float length) -> Clip& {
        return animator.addClip(std::move(name), length).onlyFrom("Idle").then("Idle");
    };
    // The theme is read when the event fires, not while the boss is built, so it may be set later.
    const Action calmDown{boss, [&boss] {
                              if (boss.levelTheme != LevelTheme::Desert) // Its wind blows until the next turn.
                                  boss.bossAnims->magmaReset();
                          }};

    animator.initialClip = "Idle";
    // Idle also holds the angle at 0, which levels the body if a sway was cut short.
    animator.addClip("Idle", 2.4f)
        .scale(body, {{0.0f, 1.0f}, {1.2f, 0.97f}, {2.4f, 1.0f}})
        .angle(body, Curve::constant(0.0f))
        .loop();
    gesture("GetHit", 0.1f).scale(body, {{0.0f, 1.0f}, {0.04f, 0.94f}, {0.1f, 1.0f}});
    gesture("MoveLeft", 0.5f).angle(body, {{0.0f, 0.0f}, {0.2f, -7.0f}, {0.5f, 0.0f}});
    gesture("MoveRight", 0.5f).angle(body, {{0.0f, 0.0f}, {0.2f, 7.0f}, {0.5f, 0.0f}});
    gesture("CreateShields", 0.4f)
        .scale(body, {{0.0f, 1.0f}, {0.15f, 1.1f}, {0.4f, 1.0f}})
        .event(0.0f, "playShieldSound", {events, &BossAnimEvents::playShieldSound});

    animator.addClip("SpreadMagma", 0.8f)
        .scale(body, {{0.0f, 1.0f}, {0.15f, 0.86f}, {0.32f, 1.16f}, {0.8f, 1.0f}})
        .event(0.0f, "playAttackSound", {events, &BossAnimEvents::playAttackSound})
        .event(0.8f, "magmaReset", calmDown)
        .event(0.8f, "endBossAction", {events, &BossAnimEvents::endBossAction})
        .then("Idle");

    // With no clip to follow, the boss stays in "Vanish" at 0.85 of its size. "Unvanish" relies on
    // both: it may start from that clip alone and its scale begins at 0.85.
    animator.addClip("Vanish", 0.4f)
        .scale(body, {{0.0f, 1.0f}, {0.4f, 0.85f}})
        .event(0.0f, "Vanish", {events, &BossAnimEvents::Vanish});
    animator.addClip("Unvanish", 0.4f)
        .scale(body, {{0.0f, 0.85f}, {0.25f, 1.06f}, {0.4f, 1.0f}})
        .event(0.0f, "Vanish", {events, &BossAnimEvents::Vanish})
        .onlyFrom("Vanish")
        .then("Idle");

    // The shaking widens from 5 to 12 degrees while its beats shorten, then the body swells to
    // 1.25 and collapses within the last 0.2 s. endLevel comes at 1.15 s, during the collapse.
    animator.addClip("Explode", 1.2f)
        .angle(body, {{0.0f, 0},
                      {0.15f, 5},
                      {0.3f, -6},
                      {0.45f, 8},
                      {0.58f, -9},
                      {0.7f, 10},
                      {0.8f, -11},
                      {0.9f, 12},
                      {1.0f, 0}})
        .scale(body, {{0.0f, 1.0f}, {1.0f, 1.25f}, {1.2f, 0.1f}})
        .event(0.0f, "playExplodeSound", {events, &BossAnimEvents::playExplodeSound})
        .event(1.15f, "endLevel", {events, &BossAnimEvents::endLevel});
}

} // namespace

void buildBoss(Node node) {
    Brick& brick = Brick::addTo(node);
    addHitBox(brick, Collider::box(Vec2(TileSize)));
    brick.rendering = node.add<RenderingComponent>();
    node.add<BossTag>();

    auto& boss = node.add<BossComponent>();
    // Two nodes, so that scales do not overwrite each other: the clips write to the inner body,
    // and the outer node stays free for a size of its own.
    const Node base = node.child("Size");
    const Node body = base.child("Body");
    boss.baseTr = base;
    boss.anim = body.add<Animator>();
    boss.bossAnims = body.add<BossAnimEvents>();
    boss.bossAnims->bossShield = soundKey("boss_shield");
    boss.bossAnims->bossAttack = soundKey("boss_attack");
    boss.bossAnims->bossExplode = soundKey("boss_explode");
    addLooks(brick, boss, body);
    addExtras(brick, boss, body);
    addClips(boss, body);

    // Beside "Size" and not under it, so the frost and its number keep still while the clips move
    // the body.
    const Node frost = node.child("Ice");
    brick.ice = node.add<IceCube>(brick);
    brick.ice->shield =
        frost.image("Frost", boardPicture("boss/frost")).size(TileSize).sorted(SortingLayer::IceEffect).hidden();
    brick.ice->iceNumbers = addIceNumber(frost.child("Number Place").at(0.0f, 0.68f).scale(0.5f));
    boss.iceTr = frost;
}

} // namespace Tarvend::Quellmoor::Scenes
