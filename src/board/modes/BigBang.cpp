/*
 * Runs the goal meter from its first point to the end of the level. Scoring raises a target, a
 * tween moves the shown value toward it, and reaching the maximum marks a big bang as pending on
 * ShootBalls. The handler then sets off its mines one call at a time and finally ends the level,
 * while the fader recolours the meter each frame.
 */
#include "board/modes/BigBang.h"

#include "board/GridBoard.h"
#include "board/effects/Scenery.h"
#include "core/App.h"
#include "play/ShootBalls.h"

namespace Tarvend::Quellmoor {

void BigBangUIFader::Init(BigBangManager& manager) {
    bbm = manager;
    colorLerpPercent = 1.0f;
}

void BigBangUIFader::fadeTo(float brightness) {
    // The new fade starts from the current brightness, so reversing halfway causes no jump.
    cancelTweens(object());
    tween(object(), fadeTime).values(colorLerpPercent, brightness).onStep(this, [this](float value) {
        colorLerpPercent = value;
    });
}

void BigBangUIFader::onUpdate() {
    constexpr float DimmedAlpha = 0.25f;
    if (!bbm)
        return;
    // A full meter ignores dimming and keeps the charged colour even while the player aims.
    if (bbm->fullyCharged()) {
        bbm->fill->color = charged;
        return;
    }
    const auto dimmed = [this](Color color) { return lerp(color.withAlpha(DimmedAlpha), color, colorLerpPercent); };
    bbm->fill->color = dimmed(light);
    bbm->back->color = dimmed(dark);
    bbm->percent->color = dimmed(Color::white());
}

void BigBangManager::Init(const LevelConfig& config, ShootBalls& sb) {
    shoot = sb;
    currentMeter = 0.0f;
    // Other game types keep the meterMax already set. The floor of 1 below keeps showMeter from
    // dividing by zero when a level asks for no turns or cores.
    if (config.gameType == GameType::Golf)
        meterMax = 1.0f;
    if (config.gameType == GameType::Survival)
        meterMax = static_cast<float>(std::max(1, config.survivalTurns));
    if (config.gameType == GameType::Collect)
        meterMax = static_cast<float>(std::max(1, config.coresNeeded));
    fader->Init(*this);
    dontExplode = false;
    scoreEffectColor = fader->light;
}

void BigBangManager::updateScore() {
    cancelTweens(object());
    // The order of the steps matters: showMeter stores the value that armWhenFull then tests
    // through fullyCharged.
    tween(object(), updateTime)
        .values(currentMeter, _targetCharge)
        .ease(updateCurve)
        .onStep(this, &BigBangManager::showMeter)
        .onStep(this, &BigBangManager::armWhenFull);
}

void BigBangManager::ForceMeter(int meter) {
    // A tween left running would overwrite the forced value and could arm the big bang.
    cancelTweens(object());
    _targetCharge = static_cast<float>(meter);
    showMeter(_targetCharge);
    if (!fullyCharged())
        shoot->bigBangPending = false; // The retried volley may have filled it.
}

void BigBangManager::showMeter(float value) {
    currentMeter = value;
    fill->fillAmount = value / meterMax;
    // Rounded down, so 2 of 3 shows 66%, and 100% appears only when the meter is really full;
    // overshoot is capped.
    percent->text = fmt::format("{}%", std::min(floorToInt(value / meterMax * 100.0f), 100));
}

void BigBangManager::armWhenFull() const {
    // Tween steps may find the meter full repeatedly; the pending flag lets only the first one arm
    // it and play the sound.
    if (!fullyCharged() || dontExplode || shoot->bigBangPending || shoot->bigBangHappening)
        return;
    shoot->bigBangPending = true;
    QuellmoorGame::Instance->audioPlayer->playOnce(fullChargeSound);
}

void BigBangManager::onUpdate() {
    if (ramp)
        ramp->setActive(fullyCharged());
    if (shoot && Input::pointer().pressed && shoot->levelStage == ShootBalls::LevelStages::PreShoot)
        fader->fadeOut();
    if (shoot && Input::pointer().released)
        fader->fadeIn();
}

void BigBangHandler::survivalEnd() {
    // The four corners, then all.
    constexpr TileBlock Regions[] = {{10, 0, 5, 4}, {0, 7, 5, 4}, {0, 0, 5, 4}, {10, 7, 5, 4}, {0, 0, 15, 11}};
    // With maxExplosions at 4, indices 0 to 4 are used and a sixth call starts over at 0.
    if (currentExplosions > maxExplosions)
        currentExplosions = 0;
    mines.at(currentExplosions)->setTrigger("Boom");
    if (sb && currentExplosions < std::ssize(Regions)) {
        // The block {10, 7, 5, 4} becomes rows 10 to 15 and columns 7 to 11.
        const auto [row, col, rowSize, colSize] = Regions[currentExplosions];
        sb->_survivalEnd(GridBoard::targets(row, row + rowSize, col, col + colSize));
    }
    QuellmoorGame::Instance->audioPlayer->playOnce(bigBangSound);
    shakeCameraForBlast();
    ++currentExplosions;
}

void BigBangHandler::endLevel() {
    if (sb)
        sb->updateScore();
    endPending = true;
}

void BigBangHandler::onUpdate() {
    // The end waits for an update after endLevel; clearing the flag as it is read makes one
    // request end the level once.
    if (!std::exchange(endPending, false))
        return;
    if (sb)
        endLevelAfterBang(*sb);
    object().setActive(false);
}

void endLevelAfterBang(ShootBalls& sb) {
    if (sb.ExplosionBonusScore() > 0)
        sb.awardExplosionBonus();
    else
        sb.completeLevel();
}

} // namespace Tarvend::Quellmoor
