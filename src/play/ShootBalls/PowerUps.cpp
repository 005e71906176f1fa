/*
 * Pays for power-ups and starts their effects. A use asks awaitsShot first, then pays through
 * payFor, or through canPayFor and spend apart when something must be checked in between. Several
 * effects then hold aiming until their end handler releases it. A free reward takes the same path,
 * with _hasFreePowerUp standing in for stock, while golden aim is bought with coins and goes round
 * it.
 */
#include "play/ShootBalls.h"

#include "board/GridBoard.h"
#include "board/Skills.h"
#include "board/SpawnRandomBricks.h"
#include "core/App.h"
#include "menus/LevelPreviewView.h"
#include "menus/shop/ShopView.h"
#include "play/BallComponents.h"
#include "play/PlayerTapInput.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/powerups/PowerUpEffects.h"
#include "ui/hud/powerups/PowerUpOffers.h"
#include "ui/hud/powerups/PowerUpUIManager.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {
namespace {

constexpr float QuakeDamage = 0.3f;
constexpr float FreeQuakeDamage = 0.4f;
constexpr float QuakeTime = 1.5f;
constexpr int AddedBalls = 30;
constexpr int AddedLasers = 4;
constexpr int GoldenAimPrice = 50;
constexpr float GoldenAimGlowTime = 1.3f;

// A range test: the bar's items must keep adjacent indices from Quake to NoSlide, and an item
// given an index between them would become free to use with a reward.
bool isOnBar(const ItemType& item) {
    return item.idx >= ItemIndex::Quake && item.idx <= ItemIndex::NoSlide;
}

} // namespace

// ---- Paying

/// Offers the item for sale when the player has none.
bool ShootBalls::canPayFor(const ItemType& item) {
    // Asking to pay ends a running item tutorial, whether or not the item can then be paid for.
    // With no tutorial on, this does nothing.
    _onItemTutorialEnd();
    if ((_hasFreePowerUp && isOnBar(item)) || _app->itemStore->Item(item) > 0)
        return true;
    _app->powerUpView->open(item);
    reportUse(item, false);
    return false;
}

/// A power-up that a video has won goes before those in stock.
void ShootBalls::spend(const ItemType& item) {
    // Does not check the stock itself, so canPayFor must have returned true just before. A free
    // use skips reportSpend but is still counted in the level's stats and reported as a use.
    if (_hasFreePowerUp && isOnBar(item)) {
        _hasFreePowerUp = false;
    } else {
        _app->itemStore->consume(item.idx, 1);
        reportSpend(item);
    }
    // Items with an index past the counted ones have no slot in the array and are left out.
    if (item.idx < LevelStats::CountedItems)
        ++levelStats.powerupSpendCounts[item.idx];
    if (_gameSceneUI)
        _gameSceneUI->powerUpUIManager->setButtonStatus(item, PowerUpButton::Status::InEffect);
    reportUse(item, true);
}

bool ShootBalls::payFor(const ItemType& item) {
    const bool paid = canPayFor(item);
    if (paid)
        spend(item);
    return paid;
}

// ---- The bar

void ShootBalls::_cmdUseStorm() {
    _startEarthQuake(QuakeDamage + params().extraQuakeDamage);
}

void ShootBalls::_cmdAddBalls() {
    useExtraBalls(AddedBalls + params().extraAddBallAmount);
}

void ShootBalls::_cmdAddLasers() {
    _placeRandomLasers(AddedLasers + params().extraLaserAmount);
}

// A reward gets the base amounts without the skill extras: 30 balls or 4 lasers, but a quake of
// 0.4 where the paid one starts from 0.3.
void ShootBalls::OnConfirmRewardItem(int powerUpIndex) {
    switch (powerUpIndex) {
    case ItemIndex::Quake: _startEarthQuake(FreeQuakeDamage); break;
    case ItemIndex::AddBalls: useExtraBalls(AddedBalls); break;
    case ItemIndex::AddLasers: _placeRandomLasers(AddedLasers); break;
    case ItemIndex::NoSlide: _setNoSlidingNextTurn(); break;
    default: break;
    }
    _app->rewardItemDialog->OnConfirmUsingPowerup = nullptr;
    // spend has already cleared this if the effect ran. Clearing it here as well drops a reward
    // whose effect was refused, so it cannot pay for a later item.
    _hasFreePowerUp = false;
}

void ShootBalls::_startEarthQuake(float percent) {
    // The order matters: when no shot is awaited, the || stops before payFor and nothing is
    // charged.
    if (!awaitsShot() || !payFor(*_app->quakeType))
        return;
    _app->audioPlayer->playOnce(quakeSfxKey);
    announceOwnedSkill(Skill::SmashingQuake, Skill::StrongerQuake);
    holdAiming(QuakeHold);
    spawner->subtractHealthOverTime(percent, QuakeTime, params().quakeSmashThreshold);
}

void ShootBalls::endEarthQuake() {
    releaseAiming(QuakeHold);
    if (params().quakeSmashThreshold < 1 || !awaitsShot())
        return; // Only smashing can break a brick.
    // A smashing quake can clear bricks without a volley, so the warning and the end of the level
    // are checked here rather than after a shot.
    showWarning(spawner->gameOverImminent());
    if (currentType != GameType::Boss && boardFinished())
        completeLevel();
}

void ShootBalls::useExtraBalls(int amount) {
    if (!awaitsShot() || !payFor(*_app->addBallType))
        return;
    announceOwnedSkill(Skill::CriticalAddedBalls, Skill::MoreAddedBalls);
    _addTempBalls(amount);
}

void ShootBalls::_placeRandomLasers(int amount) {
    if (!awaitsShot() || !canPayFor(*_app->addLaserType))
        return;
    _app->audioPlayer->playOnce(addLasersSfxKey);
    announceOwnedSkill(Skill::TacticalLasers, Skill::MoreLasers);
    // Stops one row short of gameOverRow, so no laser is placed on that row.
    const int lastRow = spawner->gameOverRow - 1;
    // This is why the payment is split: with 4 lasers to place and 3 empty tiles, it returns
    // before spend and the stock is untouched.
    if (gridBoard->countEmptyTiles(spawner->startingRow, lastRow) < amount)
        return;
    spend(*_app->addLaserType);
    holdAiming(LasersHold);
    spawner->spawnRandomLasers(spawner->startingRow, lastRow, amount);
}

// Lasers used during a tutorial also end that stage, so that the level goes on to PreShoot.
void ShootBalls::onPlacedLasers() {
    if (levelStage == LevelStages::Tutorial)
        levelStage = LevelStages::PreShoot;
    releaseAiming(LasersHold);
}

void ShootBalls::_setNoSlidingNextTurn() {
    if (!awaitsShot() || !payFor(*_app->noSlideType))
        return;
    _skipSliding = true;
    holdAiming(HudHold);
    _gameSceneUI->hourglassEffect->start();
    // With this skill the item also burns the lowest row at once, before the next shot.
    if (ownsSkill(Skill::TimeSpiral)) {
        burnRow(gridBoard->findLowestRow(), params().timeSpiralCritDamageCoeff);
        announceSkill(Skill::TimeSpiral);
    }
}

void ShootBalls::setIronBallNextTurn() {
    if (!awaitsShot() || !payFor(*_app->ironBallType))
        return;
    holdAiming(HudHold);
    _gameSceneUI->ironBallEffect->start();
    spawner->ironBall = true;
    _updateBallVisuals(BallVisualDef::IronKind);
}

// ---- Aiming aids, and the shop

void ShootBalls::_cmdTryGoldenAim() {
    // Exactly 50 coins are enough. With 49 the info dialog opens and a failed action is reported
    // with the price, but nothing is consumed.
    if (_app->itemStore->Item(*_app->coinType) < GoldenAimPrice) {
        _app->powerUpView->infoDlgToggle->open();
        return reportAction(LevelAction::GoldenAim, false, GoldenAimPrice);
    }
    _app->itemStore->consume(ItemIndex::Coin, GoldenAimPrice);
    reportGoldenAimBought(GoldenAimPrice);
    turnOnGoldenAim();
    if (_gameSceneUI)
        _gameSceneUI->levelPreview->goldenAimFrame->setActive(false);
}

void ShootBalls::turnOnGoldenAim() {
    playerInput->useTempBrickLine = true;
    playerInput->toggleGoldenAim(true);
    const Ref<Object> glow = playerInput->chargeEffectObj;
    glow->setActive(true);
    // The timer holds its own reference to the glow, so it switches off this same object even if
    // playerInput has another by then.
    delayedCall(*glow, GoldenAimGlowTime, {glow, [glow] { glow->setActive(false); }});

    // Without a HUD the aim is already on, and only the effect is left pending.
    _playGoldenAimEffectPending = !_gameSceneUI;
    if (_gameSceneUI)
        _gameSceneUI->goldenAimTurnOnEffect->start();
}

void ShootBalls::_cmdToggleGoldenAim() {
    const bool on = !playerInput->goldenAimToggle;
    playerInput->toggleGoldenAim(on);
    _gameSceneUI->goldenAimIcon->color = on ? levelConfig->theme->mainColor : levelConfig->theme->baseColor;
}

void ShootBalls::_cmdToggleAimMode() {
    playerInput->toggleAimMode();
}

void ShootBalls::_cmdOpenShopView() {
    _app->shopView->open(0);
    _app->shopView->SetIsShowing(true);
    reportAction(LevelAction::OpenShop);
}

} // namespace Tarvend::Quellmoor
