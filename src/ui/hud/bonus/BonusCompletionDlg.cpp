/*
 * Runs the closing show of a bonus level on two tracks that start together: a tween fills the
 * meter and ends in showResult, while a routine reveals the winnings slot by slot. The jackpot is
 * decided once, at the start, and handed to the tween's end, so payment and celebration agree. The
 * dialog begins in its plain dress, and showResult changes it only for a jackpot.
 */
#include "ui/hud/bonus/BonusCompletionDlg.h"

#include "core/App.h"
#include "core/motion/ShakeEffect.h"
#include "services/analytics/ReportSensor.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

void payJackpot() {
    constexpr int Earned = 2, FromBonusGame = 4;
    const auto& app = *QuellmoorGame::Instance;
    app.itemStore->grant(ItemIndex::Coin, BonusCompletionDlg::JackpotCoins);
    ReportSensor::SensorReportCommence(Earned, ItemIndex::Coin, BonusCompletionDlg::JackpotCoins,
                                       app.GetPlayingLevelForAnalysis(), FromBonusGame, 0);
}

} // namespace

void BonusItemDisplaySlot::show(const ItemType& type, int amount) {
    icon->sprite = type.icon;
    amountDisplay->text = fmt::format("x{}", amount);
    if (auto* shaker = object().get<ShakeEffect>())
        shaker->Scale();
}

void BonusCompletionDlg::StartBonusCompletion(const Winnings& winnings, bool bonus, int broken, int max) {
    // 40 of 40 bricks is a jackpot, but 0 of 0 is not: without the check of max, a level with no
    // bricks would pay.
    const bool jackpot = bonus || (max > 0 && broken >= max);
    dress(false);
    bonusDesc->object().setActive(false);
    homeTouchRegion->setActive(false);
    showMeter(0.0f, max);
    // A tween left from an earlier showing would go on moving the meter and end in its own
    // showResult.
    cancelTweens(object());
    tween(object(), updateTime)
        .values(0.0f, broken)
        .ease(curve)
        .unscaled()
        .onStep(this,
                [this, max](float bricks) {
                    showMeter(bricks, max);
                    homeTouchRegion->setActive(true);
                })
        .onEnd(this, [this, jackpot] { showResult(jackpot); });

    for (const auto& slot : itemSlots)
        slot->object().setActive(false);
    noRewardsText->setActive(winnings.empty());
    startRoutine(listWinnings_Co(winnings));
    // Paid before the meter has filled, so leaving during the show does not cost the coins.
    if (jackpot)
        payJackpot();
    for (const auto& shaker : shakers)
        shaker->object().setLocalScale(1.0f);
}

void BonusCompletionDlg::dress(bool jackpot) {
    BonusBG->sprite = bgs[jackpot];
    rays->setActive(jackpot);
    bonusAmountTxt->color = jackpot ? Color::white() : textColor;
}

void BonusCompletionDlg::showMeter(float bricks, int max) {
    // The fill follows the fraction while the text is rounded: 12.6 of 40 fills 0.315 and reads
    // 13/40.
    meter->fillAmount = inverseLerp(0.0f, max, bricks);
    bricksBrokenDisplay->text = fmt::format("{}/{}", roundToInt(bricks), max);
}

void BonusCompletionDlg::showResult(bool jackpot) {
    bonusDesc->object().setActive(true);
    bonusDesc->text = localized(jackpot ? "UI_Title_Congratulate" : "UI_BonusGameWinAll");
    if (!jackpot || !live())
        return;
    dress(true);
    for (const auto& shaker : shakers)
        shaker->Scale();
    glassPS->play();
    QuellmoorGame::Instance->audioPlayer->playOnce(BonusSound);
}

// Takes the winnings by value, since the routine runs on after the caller's list may be gone.
// Kinds beyond the number of slots are not listed.
Routine BonusCompletionDlg::listWinnings_Co(Winnings winnings) {
    for (std::size_t i = 0; i < std::min(winnings.size(), itemSlots.size()); ++i) {
        itemSlots[i]->object().setActive(true);
        itemSlots[i]->show(*winnings[i].first, winnings[i].second);
        QuellmoorGame::Instance->audioPlayer->playOnce(itemGetSound);
        co_await waitSeconds(displayDelay);
    }
}

} // namespace Tarvend::Quellmoor::inline UI
