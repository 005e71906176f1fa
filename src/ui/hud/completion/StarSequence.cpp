/*
 * Plays the stars of a won level, carries the newly won ones to the star bar and picks what
 * follows. play starts one routine that resets the stars, has the dialog count and grant the
 * stardust, pops the stars, raises the bar and fires the completion event. Before that event, at
 * most one follow-up is scheduled: the chest, its tutorial or the boss celebration. For a chest,
 * the host dialog's frame and the top bar are hidden, and they return when the coin effect ends
 * after the chest is no longer pending.
 */
#include "core/App.h"
#include "play/LevelStats.h"
#include "play/ShootBalls.h"
#include "ui/hud/completion/AccumulatedStarsDisplay.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/hud/completion/LevelCompletionDialog.h"
#include "ui/kit/CentredBanner.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

constexpr float StarInterval = 0.5f;
constexpr float BarInterval = 0.3f;
constexpr float BarPopTime = 0.2f;

void show(const Ref<Object>& object, bool shown) {
    if (object)
        object->setActive(shown);
}

} // namespace

void CompletionSequence::play(const LevelCompletionStat& completionStat, int currentStarCount) {
    show(blockNextObj, true);
    stopRoutines();
    // The current count already includes the new stars, so the bar starts below it: with 8 stars
    // now and a level improved from 1 star to 3, it starts at 6 and climbs to 8. The floor of 0
    // covers a count smaller than the gain.
    startRoutine(
        stars_Co(completionStat, std::max(0, currentStarCount - (completionStat.newStars - completionStat.oldStars))));
}

void CompletionSequence::onAccumulationStep() {
    ++_accumulatedStars;
    if (accumulatedStars)
        accumulatedStars->updateProgressionWithAnimation(_accumulatedStars, BarPopTime);
}

void CompletionSequence::showGiftDlg() {
    openFollowUp(*getChestDlgToggle, &CompletionSequence::showGiftDlg);
}

void CompletionSequence::showStarChestTutorial() {
    QuellmoorGame::Instance->gameSave->starChestTutorialShown = true;
    openFollowUp(*starChestTutorialToggle, &CompletionSequence::showStarChestTutorial);
}

void CompletionSequence::showBossDefeatedDialogue() {
    openFollowUp(*bossDefeatedDlgToggle, &CompletionSequence::showBossDefeatedDialogue);
}

Routine CompletionSequence::stars_Co(LevelCompletionStat stat, int startCount) {
    for (std::size_t i = 0; i < starAnimators.size(); ++i) {
        starAnimators[i]->setTrigger(ResetTrigger);
        starFillerObjs[i]->setActive(false);
    }
    co_await nextFrame();
    if (levelCompleteUI) {
        levelCompleteUI->startCountingStardust(stat.baseStardust, stat.boosterAmount);
        // The grant comes before the first star, so the amounts do not depend on the animation
        // reaching its end.
        levelCompleteUI->grantPendingStardust(stat.baseStardust, stat.boosterAmount);
    }
    co_await nextFrame();

    _starRewardPending = false;
    _accumulatedStars = startCount;
    _savedStarCount = stat.effectiveStars;
    showStarBar();
    // A replay that earns no more than before gains nothing, and the clamp turns a negative
    // difference into 0.
    const int gained = std::clamp(stat.newStars - stat.oldStars, 0, _savedStarCount);
    // The last stars are the new ones: with 3 stars of which 2 are gained, stars 1 and 2 fly and
    // star 0 only pops.
    const int firstNew = _savedStarCount - gained;
    for (int star = 0; star < _savedStarCount; ++star) {
        popStar(star);
        // Each arrival is timed to its own step of the bar. With 3 stars and 2 gained, star 1 pops
        // at 0.5 s and needs 1.0 s, star 2 pops at 1.0 s and needs 0.8 s; they land at 1.5 s and
        // 1.8 s, just when the loop below takes its first and second step.
        if (star >= firstNew)
            flyToBar(star, (_savedStarCount - star) * StarInterval + (star - firstNew) * BarInterval);
        co_await waitSeconds(StarInterval);
    }

    _playingAccumulation = true;
    for (int i = 0; i < gained; ++i) {
        onAccumulationStep();
        co_await waitSeconds(BarInterval);
    }
    if (gained == 0)
        co_await nextFrame();
    onAccumulationComplete();

    for (const auto& flyer : starFlyerTrs)
        flyer->setActive(false);
    // The follow-up has to be chosen before the completion event fires, since openFollowUp treats
    // it as a handler of that event.
    chooseFollowUp();
    show(blockNextObj, false);
    onStarSequenceCompletion();
}

void CompletionSequence::showStarBar() {
    const auto& app = *QuellmoorGame::Instance;
    accumulatedStars = app.starRewardDisplay;
    if (!accumulatedStars || app.activityType == GameActivityType::BonusGame)
        return;
    accumulatedStars->object().setActive(app.activityType != GameActivityType::Nightmare);
    accumulatedStars->updateProgression(_accumulatedStars);
}

void CompletionSequence::popStar(int star) const {
    starFillerObjs.at(star)->setActive(true);
    // A reset trigger that is still set could otherwise compete with the pop.
    starAnimators[star]->resetTrigger(ResetTrigger);
    starAnimators[star]->setTrigger(PopTrigger);
    QuellmoorGame::Instance->audioPlayer->playOnce(starSfxKeys.at(star));
}

void CompletionSequence::flyToBar(int star, float arrival) const {
    constexpr float FlightTime = 0.35f;
    if (!accumulatedStars || !accumulatedStars->live())
        return;
    Object& flyer = *starFlyerTrs.at(star);
    flyer.setPosition(starFillerObjs[star]->position());
    tweenPosition(flyer, accumulatedStars->starIconTr->position(), FlightTime)
        .delay(arrival - FlightTime)
        .ease(Ease::inQuad)
        .onStep(flyer, [&flyer](float t) { flyer.setActive(t < 1.0f); });
}

void CompletionSequence::chooseFollowUp() {
    const auto& app = *QuellmoorGame::Instance;
    const GameSave& save = *app.gameSave;
    const int level = app.settings->levelConfigIdx;
    _starRewardPending =
        _accumulatedStars >= AccumulatedStarsDisplay::StarsPerChest && app.activityType != GameActivityType::Historic;

    // The order is the priority. The boss claim comes last because it also records the world: when
    // a chest or the tutorial goes first, the world stays unclaimed. The final level of the list
    // is ruled out before the claim for the same reason.
    if (_starRewardPending)
        makeWayForChest();
    else if (app.activityType == GameActivityType::Normal && !save.starChestTutorialShown &&
             level == save.starChestTutorialLevel)
        schedule(&CompletionSequence::showStarChestTutorial);
    else if (level + 1 != std::ssize(app.settings->levelList) && claimBossCelebration())
        schedule(&CompletionSequence::showBossDefeatedDialogue);
}

void CompletionSequence::makeWayForChest() {
    const auto& app = *QuellmoorGame::Instance;
    if (accumulatedStars)
        accumulatedStars->playReadyEffect();
    schedule(&CompletionSequence::showGiftDlg);
    _reopenHostDlgPending = true;
    // The cash buttons go with the frame and the bar, and come back with them: standing on while the chest's rewards
    // raise the bar and let it down, they would jump below it and back.
    for (const auto& object : {completionDlgFrame, app.topBarGroup, app.getCashButton, app.redPackageButton})
        show(object, false);
    // The flag keeps later chests from adding the handler a second time.
    if (coinEffectEndEvent && !std::exchange(_registeredEventHandlers, true))
        app.events->addHandler(coinEffectEndEvent.eventId, this, &CompletionSequence::_onCoinEffectEnd);
}

/// True once for each world, when its last level has been won.
bool CompletionSequence::claimBossCelebration() const {
    const auto& app = *QuellmoorGame::Instance;
    const auto* level = app.controlScene.as<ShootBalls>();
    if (!bossDefeatedDlgToggle || !level || app.activityType != GameActivityType::Normal)
        return false;
    const int theme = level->levelConfig->theme->index;
    auto& cleared = app.gameSave->bossThemesCleared;
    // The serial counts from 1 and the index from 0: a world ending with serial 20 is finished at
    // index 19.
    if (LevelHelper::getLastLevelSerial(theme) != app.settings->levelConfigIdx + 1 ||
        std::ranges::count(cleared, theme) > 0)
        return false;
    cleared.push_back(theme);
    return true;
}

void CompletionSequence::openFollowUp(OpenCloseDialog& dialog, FollowUp followUp) {
    CentredBanner::hide();
    dialog.open();
    // The follow-up takes itself off the event, so the next completed sequence does not open it
    // again.
    onStarSequenceCompletion.remove(this, followUp);
}

void CompletionSequence::_onCoinEffectEnd() {
    // Other coins may finish counting while the chest still waits to be opened.
    if (_starRewardPending || !std::exchange(_reopenHostDlgPending, false))
        return;
    const auto& app = *QuellmoorGame::Instance;
    runningIndicator->setActive(false);
    for (const auto& object : {completionDlgFrame, app.topBarGroup, app.getCashButton, app.redPackageButton})
        show(object, true);
    for (int star = 0; star < _savedStarCount; ++star) {
        // Leftover triggers are cleared first, so that none of them moves the animator on from the
        // state that play enters directly.
        starAnimators[star]->resetTrigger(ResetTrigger);
        starAnimators[star]->resetTrigger(PopTrigger);
        starAnimators[star]->play(PopStateName);
    }
}

} // namespace Tarvend::Quellmoor::inline UI
