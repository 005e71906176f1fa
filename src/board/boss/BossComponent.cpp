/*
 * Runs the boss's look and answers the events of its animation clips. `InitBossComponent` ties the
 * boss, its health and the board together, and until then `onUpdate` does nothing. From there each
 * frame reads the live health and the number of prisoners, while the clips report back through
 * `bossActionOver` and the explosion's trigger. The explosion has its own events, which clear the
 * board and end the level.
 */
#include "board/boss/BossComponent.h"

#include "board/SpawnRandomBricks.h"
#include "board/modes/BigBang.h"
#include "core/App.h"
#include "play/ShootBalls.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr float CriticalHealth = 0.25f;
constexpr float VanishedAlpha = 0.4f;

AudioPlayer& sound() {
    return *QuellmoorGame::Instance->audioPlayer;
}

} // namespace

void BossAnimEvents::magmaReset() const {
    spawner->resetMagma();
}

void BossAnimEvents::Vanish() const {
    // One clip event serves both ways, since it flips the present state.
    bossObj->setLowered(!bossObj->kind.lowered, VanishedAlpha);
    endBossAction();
}

void BossAnimEvents::endBossAction() const {
    spawner->control->bossActionOver = true;
}

void BossAnimEvents::endLevel() const {
    bossExplosion->require<Animator>().setTrigger("Explode");
}

void BossAnimEvents::playShieldSound() const {
    sound().playOnce(bossShield);
}

void BossAnimEvents::playAttackSound() const {
    sound().playOnce(bossAttack);
}

void BossAnimEvents::playExplodeSound() const {
    // Pausing comes first, so that the explosion is not among the sounds it silences.
    sound().pauseAll();
    sound().playOnce(bossExplode);
}

void BossComponent::InitBossComponent(Brick& boss, const LevelConfig& config, SpawnRandomBricks& board) {
    hc = boss.health;
    startingHeath = static_cast<float>(boss.health.maxValue);
    levelTheme = config.bossType;
    // A configured 0 or less becomes 1, so a descent takes at least one turn.
    turnsPerDescent = std::max(1, config.turnsPerBossDescent);
    bossAnims->spawner = spawner = board;
    bossAnims->bossObj = boss;

    // Wraps kinds past the last body to the start: with five bodies, kind 5 takes index 0.
    // `bossBases` must not be empty, and `bossEyes` needs as many sprites, as it shares the index.
    const auto visualIdx = static_cast<std::size_t>(levelTheme) % bossBases.size();
    if (config.areaBoss)
        bossBG->sprite = bossBases[visualIdx];
    spaceBossStuff->setActive(config.areaBoss && levelTheme == LevelTheme::Space);
    desertBossStuff->setActive(config.areaBoss && levelTheme == LevelTheme::Desert);
    for (const Ref<Image>& eye : eyeRenders)
        eye->sprite = bossEyes[visualIdx];
}

bool BossComponent::critical() const {
    // Measured against the maximum, with the limit included: a boss of 200 is critical from 50
    // down.
    return startingHeath * CriticalHealth >= hc->value;
}

void BossComponent::updateSpaceBossText(bool jailBreak) {
    if (!spaceBossText)
        return;
    spaceBossText->require<Label>().text =
        jailBreak ? localized("UI_BallRescue") : localized("UI_BallsStolen", spawner->control->prisoners);
    spaceBossText->require<Animator>().setTrigger("Appear");
    // Kept in world units and projected anew each frame by `placeText`, so the text stays with its
    // place on the board while it rises.
    _textPosition = jailBreak ? spawner->lastBossJailBrickPos : object().position();
    placeText();
}

void BossComponent::onUpdate() {
    if (!hc)
        return;
    outline->setActive(critical());
    if (levelTheme != LevelTheme::Space)
        return;
    // With 2 prisoners, effects 0 and 1 show and the rest are hidden.
    for (int i = 0; i < std::ssize(spaceBallEffect); ++i)
        spaceBallEffect[i]->setActive(i < spawner->control->prisoners);
    _textPosition.y += textRiseSpeed;
    placeText();
}

void BossComponent::placeText() const {
    if (spaceBossText)
        spaceBossText->setPosition(Camera::main()->worldToScreen(_textPosition));
}

void BossExplosionAnimationEvents::ClearMap() const {
    if (sb)
        sb->_survivalEnd(GridBoard::targets(0, sb->gridBoard->rows, 0, sb->gridBoard->columns));
}

void BossExplosionAnimationEvents::EndLevel() const {
    object().setActive(false);
    if (sb) {
        // The score is brought up to date before the level's end is set going.
        sb->updateScore();
        endLevelAfterBang(*sb);
    }
}

void BreakBossTest::onUpdate() {
    if (Input::keyPressed('R') && !Input::keyPressed('B'))
        QuellmoorGame::Instance->reloadControlScene(SceneLoader::active().buildIndex());
}

} // namespace Tarvend::Quellmoor
