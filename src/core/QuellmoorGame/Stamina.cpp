/*
 * Refills the player's stamina over time and shows it as points with a countdown. setUpStamina
 * fetches the configuration that the rest depends on; until then SetHP and updateStamina return at
 * once. From then on onUpdate calls updateStamina, which refills, shows, and reports when the
 * points reach zero. Unlimited stamina is drawn last, because its countdown and hidden add button
 * must replace what showStamina has just set.
 */
#include "core/App.h"
#include "core/hotfix/RemoteHotfixLoader.h"
#include "economy/HpRefillDialog.h"
#include "services/analytics/ReportSensor.h"
#include "social/challenge/ChallengeWidgets.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr int NeverSet = -1;
constexpr TimeSpan UnlimitedPeriod = TimeSpan::ofHours(3);

} // namespace

void QuellmoorGame::setUpStamina() {
    _hpConfig = remoteConfigLoader->GetHpConfig();
    const bool inForce = _hpConfig && _hpConfig->isOn != 0;
    hPGroup->setActive(inForce);
    if (!inForce)
        return;
    if (gameSave->curHp == NeverSet) {
        gameSave->curHp = _hpConfig->hp;
        saveGame();
    }
    SetHP();
}

void QuellmoorGame::SetHP() {
    if (!_hpConfig)
        return;
    showStamina();
    updateUnlimitedStamina();
    // Forgetting the earlier state lets the next line report an empty stamina again, even if it
    // was already empty before this call.
    _staminaWasEmpty = false;
    reportIfStaminaRanOut();
}

void QuellmoorGame::updateStamina() {
    if (!_hpConfig || _hpConfig->isOn != 1)
        return;
    if (gameSave->hpRCo > 0 && Clock::now() > KDUtility::GetTime(gameSave->hpPR)) {
        gameSave->hpRCo = gameSave->hpPR = 0;
        saveGame();
    }
    if (gameSave->curHp < _hpConfig->hp) {
        regenerateStamina();
        showStamina();
        saveGame();
    } else {
        countDownLabel->text = localized("UI_Full");
    }
    updateUnlimitedStamina();
    reportIfStaminaRanOut();
}

void QuellmoorGame::regenerateStamina() {
    const int now = KDUtility::nowSeconds();
    gameSave->hpRT = std::min(gameSave->hpRT, now); // The clock may have been set back.

    // Whole intervals become points and the rest of the wait is kept. With elap 10, hpRT 1000 and
    // now 2500, 1500 seconds have passed: two points are gained, hpRT moves to 2200, and the label
    // shows 05:00. An interval of 0 or less gains nothing.
    const std::int64_t interval = std::int64_t{_hpConfig->elap} * 60;
    const std::int64_t waited = std::int64_t{now} - gameSave->hpRT;
    const std::int64_t gained = interval > 0 ? waited / interval : 0;
    if (gameSave->curHp + gained >= _hpConfig->hp) {
        gameSave->curHp = _hpConfig->hp;
        // No wait runs while stamina is full. Code that spends a point must set hpRT again, since
        // a wait counted from 0 would refill everything at once.
        gameSave->hpRT = 0;
        return;
    }
    gameSave->curHp += static_cast<int>(gained);
    gameSave->hpRT = static_cast<int>(gameSave->hpRT + gained * interval);
    const TimeSpan left = TimeSpan::ofSeconds(interval > 0 ? interval - waited % interval : 0);
    countDownLabel->text = fmt::format("{:02}:{:02}", left.minutes(), left.seconds());
}

void QuellmoorGame::showStamina() {
    const int points = gameSave->curHp;
    hpObject->SetHP(points != 0);
    addHpButton->setActive(gameSave->ulHp <= 0 && (points == 0 || points < _hpConfig->hp));
    hpLabel->text = formatText(Constants::AmountTemplate, points);
    if (points == _hpConfig->hp)
        countDownLabel->text = "FULL";
}

void QuellmoorGame::updateUnlimitedStamina() {
    if (gameSave->ulHp <= 0)
        return;
    addHpButton->setActive(false);
    // ulHp holds the start of the period, not its end: started at 10:00, it shows 01:30:00 at
    // 11:30 and is cleared at 13:00.
    const TimeSpan left = KDUtility::GetTime(gameSave->ulHp) + UnlimitedPeriod - Clock::now();
    if (left > TimeSpan{}) {
        const std::string time = fmt::format("{:02}:{:02}:{:02}", left.hours(), left.minutes(), left.seconds());
        countDownLabel->text = formatText(_unlimitTimeTextFormat, time);
    } else {
        gameSave->ulHp = 0;
        saveGame();
    }
}

void QuellmoorGame::reportIfStaminaRanOut() {
    constexpr int RanOut = 2;
    const bool empty = gameSave->curHp == 0;
    if (!std::exchange(_staminaWasEmpty, empty) && empty)
        ReportSensor::SensorReportHpSystem(RanOut, GetPlayingLevelForAnalysis(), 0, gameSave->hpRCo);
}

void QuellmoorGame::ShowRecoverStaminaDiaolog() {
    hpRefillDialog->Show();
}

} // namespace Tarvend::Quellmoor
