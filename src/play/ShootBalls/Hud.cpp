/*
 * Connects the level to the HUD and keeps the HUD's labels, bars and buttons up to date.
 * linkGameSceneUI stores the hub first and then runs the link methods, which hand its widgets to
 * the game mode, aiming, score and ball-return code. releaseHud detaches the listeners and hides
 * the hub again. Several of the small update methods can be called without a hub and then leave
 * the HUD alone, so the level may run before its HUD is there.
 */
#include "play/ShootBalls.h"

#include "board/SpawnRandomBricks.h"
#include "board/boss/BossComponent.h"
#include "board/boss/BossUI.h"
#include "board/effects/Scenery.h"
#include "board/modes/BigBang.h"
#include "core/App.h"
#include "core/motion/ShakeEffect.h"
#include "menus/shop/ShopView.h"
#include "play/MoveBackBalls.h"
#include "play/PlayerTapInput.h"
#include "play/SpeedUpTimeScale.h"
#include "services/ads/AdOffers.h"
#include "services/debug/DebugTools.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/HudLabels.h"
#include "ui/hud/LevelDialogs.h"
#include "ui/hud/ScoreDisplay.h"
#include "ui/hud/SkillFeedManager.h"
#include "ui/hud/bonus/BonusGameUI.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/hud/powerups/PowerUpEffects.h"
#include "ui/hud/powerups/PowerUpOffers.h"
#include "ui/hud/powerups/PowerUpUIManager.h"
#include "ui/kit/BatchChangeImageColor.h"
#include "ui/kit/OpenCloseDialog.h"
#include "ui/kit/layout/Anchors.h"

namespace Tarvend::Quellmoor {

void ShootBalls::linkGameSceneUI(GameSceneUIHub& ui) {
    // Has to come first, because the link methods below dereference _gameSceneUI without checking
    // it.
    _gameSceneUI = ui;
    skillFeed = ui.skillFeed;
    ui.object().setActive(true);

    linkGameModeUI();
    linkBallCounts();
    linkAiming();
    linkScoreDisplay();
    linkTopBanner();
    speedUpTimeScale->speedUpGroup = ui.speedUpPromptObj;
    speedUpTimeScale->speedUpLabel = ui.speedUpFactorLabel;
    ui.pauseButtonTouchObj->setActive(true);
    if (currentType == GameType::Bonus)
        ui.powerUpUIManager->setButtonStatus(*_app->noSlideType, PowerUpButton::Status::Locked);
    ui.powerUpUIManager->setButtonStatus(*_app->retryType, PowerUpButton::Status::Disabled);
    _updateLevelLabels();
    assignThemeColors();
    showGoldenAimToggle();

    // Each of these three subscriptions needs its matching remove in releaseHud, since one that
    // never fired would still point at this object.
    ui.OnGiveUpWithoutRewardAds.addOnce(this, &ShootBalls::_giveUpWithoutReward);
    ui.OnRewardAdsImmediately.addOnce(this, &ShootBalls::HandleRewardAdsRewarded);
    ui.completionSequence->checkRatingDialog.addOnce(this, &ShootBalls::checkAndShowRatingDialog);

    _adjustCameraPending = true; // Not at once: the camera may not have been created yet.
    // Takes up an effect requested before the HUD existed. The exchange clears the request, so
    // linking again does not replay it.
    if (std::exchange(_playGoldenAimEffectPending, false))
        ui.goldenAimTurnOnEffect->start();
    if (std::exchange(_previewPending, false))
        showPreview();
    offerSkullBall();
    skillFeed->StartNewlevel();
}

void ShootBalls::releaseHud() {
    if (!_gameSceneUI)
        return;
    GameSceneUIHub& ui = *_gameSceneUI;
    // Detached before the hub is reset and hidden, so that its events no longer reach this level.
    ui.OnGiveUpWithoutRewardAds.remove(this, &ShootBalls::_giveUpWithoutReward);
    ui.OnRewardAdsImmediately.remove(this, &ShootBalls::HandleRewardAdsRewarded);
    ui.completionSequence->checkRatingDialog.remove(this, &ShootBalls::checkAndShowRatingDialog);
    ui.controlTutorialGroup->setActive(false);
    ui.reset();
    ui.object().setActive(false);
}

void ShootBalls::linkGameModeUI() {
    GameSceneUIHub& ui = *_gameSceneUI;
    ui.coreMeterAnchor->refLinks = ui.windZoneAnchor->refLinks = ui.bossBarAnchor->refLinks = frameTransformLinks;

    auto& bang = ui.bigBang->require<BigBangHandler>();
    bang.sb = this;
    bang.currentExplosions = 0;
    bang.scoreDisplay = ui.scoreDisplay;
    ui.bigBang->setActive(false);

    // Wind blows only in an area boss level with the desert boss; elsewhere the manager is
    // switched off and InitWind is not called.
    const bool windy = levelConfig->areaBoss && levelConfig->bossType == LevelTheme::Desert;
    ui.windManager->object().setActive(windy);
    if (windy)
        ui.windManager->InitWind(true);

    auto& bossBar = ui.bossHealth->require<BossUI>();
    // Both bars start full, whatever an earlier fight left in them, and are filled even when the
    // level has no boss to show them for.
    bossBar.redHealthBar->fillAmount = bossBar.greenHealthBar->fillAmount = 1.0f;
    ui.bossHealth->setActive(currentType == GameType::Boss);
    ui.bossExplosion->require<BossExplosionAnimationEvents>().sb = this;
    ui.bossExplosion->setActive(false);

    linkBigBangMeter();
}

void ShootBalls::linkBigBangMeter() {
    const GameSceneUIHub& ui = *_gameSceneUI;
    // Only the meter's visibility depends on the Collect mode. Its widgets are handed to bbm in
    // every mode, and before Init.
    ui.bigBangUI->setActive(currentType == GameType::Collect);
    bbm->icon = ui.bigBangIcon;
    bbm->fill = ui.bigBangFill;
    bbm->explosion = ui.bigBangExplosion;
    bbm->back = ui.bigBangBack;
    bbm->ramp = ui.bigBangRamp->object();
    bbm->percent = ui.bigBangPercent;
    bbm->fill->fillAmount = 0.0f;
    bbm->percent->text = "0%";
    bbm->Init(*levelConfig, *this);
}

void ShootBalls::linkBallCounts() {
    const GameSceneUIHub& ui = *_gameSceneUI;
    // Set before the label is refreshed, so that balls from the upgrade show as a sum: 50 balls
    // and 5 from the upgrade read "50 + 5".
    addedBallCount = params().ballsFromUpgrade;
    UpdateBallCountUI();
    showCurrentBallCount(true);
    ui.bindControlTutorial->targetTr = anchorTr;
    moveBackBalls->ballCountLabel = ui.returnedBallCount->label;
    moveBackBalls->ballCountLabelTr = ui.returnedBallCount->anchorTr;
    // Called only after moveBackBalls has its label and the label's anchor.
    moveBackBalls->end();
}

void ShootBalls::linkAiming() {
    const GameSceneUIHub& ui = *_gameSceneUI;
    // Takes the list by value and returns it with the dialogs appended, so both lists below cover
    // the same dialogs. It holds ui by reference and must not outlive this method.
    const auto withDialogs = [&ui](std::vector<Ref<Object>> regions) {
        regions.insert(regions.end(), ui.dialogViewTrs.begin(), ui.dialogViewTrs.end());
        return regions;
    };
    PlayerTapInput& input = *playerInput;
    input.setSliderArea(*ui.sliderBarTr, *ui.sliderKnobTr);
    input.ignoreRegions = withDialogs({ui.topPanelTr, ui.bottomPanelTr, ui.reviewDlgToggle->object(),
                                       ui.bossTutorialToggle->object(), ui.gameModeTutorialToggle->object()});
    // Differs from the list above on purpose: the slider's close button and the golden aim toggle
    // are left to their own taps, while the bottom panel is not excluded.
    input.sliderIgnoreRegions = withDialogs({ui.topPanelTr, ui.sliderCloseTr, ui.goldAimToggleTr});
    input.overlayIgnoreRegions = {_app->shopView->viewTr, _app->powerUpView->viewTr, _app->rewardItemDialog->viewTr,
                                  _app->rewardVideoView->object(), _app->debugModeDialog->object()};
}

void ShootBalls::linkScoreDisplay() {
    const GameSceneUIHub& ui = *_gameSceneUI;
    const bool bonus = currentType == GameType::Bonus;
    ui.bonusGameUI->object().setActive(bonus);
    ui.jackPotEffect->setActive(bonus);
    ui.scoreDisplay->object().setActive(!bonus);
    ui.scoreDisplay->scoreLabel->object().setActive(!bonus);
    // Bonus games count bricks instead of points, so the star thresholds below are not set up for
    // them.
    if (bonus)
        return ui.bonusGameUI->Init(spawner->LevelBrickCount());

    const int* stars = storedStars();
    // A level with no stored entry counts as having stars left to win, and so does one below the
    // full StarCount.
    const bool starsToWin = !stars || *stars < ScoreDisplay::StarCount;
    ui.scoreDisplay->setup(levelConfig->rank1Score, levelConfig->rank2Score, levelConfig->rank3Score, starsToWin);
    ui.scoreDisplay->forceScore(0);
}

void ShootBalls::offerSkullBall() {
    // The offer is made once, and only in a Nightmare level. The preference is written when the
    // popup is shown, so turning the offer down uses it up too.
    if (activity() != GameActivityType::Nightmare || Preferences::has(Constants::TRY_SKULLBALL))
        return;
    // Input stays off until the popup is answered; both of its handlers end in OnCloseTryBall,
    // which turns it on again.
    playerInput->SetDisablePlayerInput(true);
    TrySkullBallDiaolog& popup = *_gameSceneUI->trySkullballPopup;
    popup.OnTryBall = {this, &ShootBalls::OnTryBall};
    popup.OnClose = {this, &ShootBalls::OnCloseTryBall};
    popup.Show();
    Preferences::setInt(Constants::TRY_SKULLBALL, 1);
}

void ShootBalls::assignThemeColors() {
    const GameSceneUIHub& ui = *_gameSceneUI;
    const ThemeDef& theme = *levelConfig->theme;
    frameColorLinks->assignColors(theme.baseColor, theme.overColor);
    ui.powerUpUIManager->setThemeColor(theme.mainColor, theme.baseColor, theme.overColor);
    ui.goldenAimIcon->color = theme.mainColor;
    ui.gameSceneColorChanger->assignColor(theme.uiImageColor, theme.uiTextColor);
}

std::optional<std::string> ShootBalls::levelTitle() const {
    // Players see numbers from 1, so index 0 reads "1", "N-1" or "H-1" depending on the activity.
    // Bonus games have a localized name instead.
    const int number = levelIndex() + 1;
    switch (activity()) {
    case GameActivityType::Normal: return std::to_string(number);
    case GameActivityType::Nightmare: return formatText("N-{0}", number);
    case GameActivityType::BonusGame: return localized("UI_Title_BonusGameShort");
    case GameActivityType::Historic: return formatText("H-{0}", number);
    }
    Log::error("[GameType]:Unknown game type: {}", static_cast<int>(activity()));
    // With no title, _updateLevelLabels leaves the labels as they are.
    return std::nullopt;
}

void ShootBalls::_updateLevelLabels() {
    const auto title = _gameSceneUI ? levelTitle() : std::nullopt;
    if (!title)
        return;
    const GameSceneUIHub& ui = *_gameSceneUI;
    // The two lists run in parallel, label i using template i. levelTemplates must be at least as
    // long as levelTitles, or at() throws.
    for (std::size_t i = 0; i < ui.levelTitles.size(); ++i)
        ui.levelTitles[i]->text = formatText(_app->localizedStrings->Item(ui.levelTemplates.at(i)), *title);
}

void ShootBalls::fitGamingAreaForUI() {
    // Does nothing until the camera helper and both markers exist, so a call that comes too early
    // is harmless.
    if (adjustCamera && _gameSceneUI && _gameSceneUI->viewMarkerA && _gameSceneUI->viewMarkerB)
        adjustCamera->adjustToFitCameraCanvas(*_gameSceneUI->viewMarkerA, *_gameSceneUI->viewMarkerB);
}

void ShootBalls::showGoldenAimToggle() const {
    if (_gameSceneUI)
        _gameSceneUI->goldenAimToggleObj->setActive(playerInput->useTempBrickLine || settings->EnableBrickAimLine());
}

void ShootBalls::UpdateBallCountUI() {
    if (!_gameSceneUI)
        return;
    Label& label = *_gameSceneUI->currentBallCount->label;
    // While new balls are pending the label shows a sum and does not bounce. Once addedBallCount
    // is back at 0 it shows the plain total and bounces.
    if (addedBallCount > 0) {
        label.text = formatText("{0} + {1}", ballCount, addedBallCount);
        return;
    }
    showBallCount(ballCount);
    _gameSceneUI->currentBallCount->object().require<ShakeEffect>().Scale();
}

void ShootBalls::showBallCount(int count) const {
    // Writes the bare number without looking at addedBallCount, so a direct call replaces a sum
    // that is on display.
    if (_gameSceneUI)
        _gameSceneUI->currentBallCount->label->text = std::to_string(count);
}

void ShootBalls::showCurrentBallCount(bool shown) const {
    if (_gameSceneUI)
        _gameSceneUI->currentBallCount->anchorTr->setActive(shown);
}

void ShootBalls::followLaunchPoint() const {
    if (!_gameSceneUI)
        return;
    // The anchor lives in the world and the widgets on the screen, so its position is converted
    // before both are moved to it.
    const Vec2 launchPoint = viewCam->worldToScreen(anchorTr->position());
    _gameSceneUI->currentBallCount->anchorTr->setPosition(launchPoint);
    _gameSceneUI->goldAimEffectTr->setPosition(launchPoint);
}

void ShootBalls::showCashButtons(bool shown) const {
    _app->getCashButton->setActive(shown);
    _app->redPackageButton->setActive(shown);
    // Hidden in both cases, so showing the cash buttons does not bring the tutorial button back.
    _app->cashTutorialButton->setActive(false);
}

void ShootBalls::showWarning(bool shown) {
    warningObj->setActive(shown);
    if (shown)
        _app->audioPlayer->playLooping(warningKey, 0.0f, false);
    else
        _app->audioPlayer->stopLooping(warningKey, true);

    // The warning object and its sound work without a HUD; only the pulsating bubbles need one.
    if (!_gameSceneUI)
        return;
    if (shown)
        _gameSceneUI->powerUpUIManager->pulsateBubbles();
    else
        _gameSceneUI->powerUpUIManager->stopPulsating();
}

} // namespace Tarvend::Quellmoor
