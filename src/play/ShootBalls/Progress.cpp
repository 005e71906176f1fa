/*
 * Writes the outcome of a level into the save: stars, play counts, unlocks, the map position and
 * stamina. The activity decides which arrays are used, and recordIn turns that choice into a
 * pointer to one entry or null. endAttempt counts the play and recordProgress handles a win.
 * endAttempt has to come first, because the unlocking of the last level reads the play count.
 */
#include "play/ShootBalls.h"

#include "core/App.h"
#include "services/analytics/ReportSensor.h"
#include "social/friends/KDFBManager.h"
#include "social/network/KDWebRequestManager.h"

namespace Tarvend::Quellmoor {
namespace {

int sum(std::span<const int> values) {
    return sumOfCounts(values);
}

} // namespace

// ---- What the save holds of this level

int* ShootBalls::storedHighscore() const {
    GameSave& save = *_app->gameSave;
    return recordIn(save.levelHighscores, save.evLvScores, save.hisLvScores);
}

int* ShootBalls::storedStars() const {
    GameSave& save = *_app->gameSave;
    return recordIn(save.levelRanks, save.evLvStars, save.hisLvStars);
}

// Historic levels get an empty span, so the result is null and their count lives only in
// levelStats.
int* ShootBalls::storedPlayedCount() const {
    GameSave& save = *_app->gameSave;
    return recordIn(save.levelPlayedCounts, save.evLvCounts, {});
}

int* ShootBalls::recordIn(std::span<int> normal, std::span<int> event, std::span<int> history) const {
    std::span<int> records;
    switch (activity()) {
    case GameActivityType::Normal: records = normal; break;
    case GameActivityType::Nightmare: records = event; break;
    case GameActivityType::Historic: records = history; break;
    case GameActivityType::BonusGame: break;
    }
    // Null means that nothing is stored for this level: a bonus game, an empty span or an index
    // past the end. A negative index becomes a huge unsigned number and fails the same test.
    const auto index = static_cast<std::size_t>(levelIndex());
    return index < records.size() ? &records[index] : nullptr;
}

void ShootBalls::endAttempt(LevelResults result) {
    levelStats.endTime = Time::scaled();
    levelStats.result = result;
    _incrementPlayedCount();
}

// The stored count is overwritten, not raised, so levelStats.playedCount must start from the
// stored value.
void ShootBalls::_incrementPlayedCount() {
    addToCount(levelStats.playedCount, 1);
    if (int* stored = storedPlayedCount())
        *stored = levelStats.playedCount;
}

/// So that the map opens on it.
void ShootBalls::rememberLevel() {
    GameSave& save = *_app->gameSave;
    switch (activity()) {
    case GameActivityType::Normal:
        save.lastLevelIndex = levelIndex();
        save.lastLevelScore = levelStats.score;
        break;
    case GameActivityType::Nightmare: save.evCurLv = levelIndex(); break;
    case GameActivityType::Historic: save.curHisLevelIndex = levelIndex(); break;
    case GameActivityType::BonusGame: break;
    }
}

// ---- A win

ShootBalls::StarChange ShootBalls::recordProgress(int stars) {
    StarChange change{.newStars = stars};
    if (int* stored = storedStars()) {
        change.oldStars = *stored;
        // Keeps the better result. With 1 star stored and 3 won, the total below grows by 2; with
        // 3 stored and 1 won, both figures are 3 and it grows by 0.
        change.newStars = *stored = std::max(*stored, stars);
    }
    rememberLevel();
    refundStamina();

    if (activity() == GameActivityType::Normal) {
        addToCount(_app->gameSave->accumulatedStars, std::int64_t{change.newStars} - change.oldStars);
        change.firstCompletion = unlockNextLevel();
    } else if (activity() == GameActivityType::Nightmare) {
        change.firstCompletion = unlockNextEventLevel();
        uploadEventScore();
    }
    return change;
}

/// True when the level was won for the first time.
bool ShootBalls::unlockNextLevel() {
    GameSave& save = *_app->gameSave;
    const int index = levelIndex();
    // Clamped to the last level: of 30 levels, index 29 gives next 29. Its flag was set just
    // before the exchange, so wasLocked is false there and the play count decides.
    const int next = std::min(index + 1, settings->levelCount() - 1);
    save.levelUnlockedFlags.at(index) = true;

    // The last level unlocks none, so only its count of plays can tell.
    const bool wasLocked = !std::exchange(save.levelUnlockedFlags.at(next), true);
    const bool first = wasLocked || (next == index && save.levelPlayedCounts[index] == 1);
    if (first) {
        save.highestLevel = next;
        ReportFirebase::ReportLastLevel(next + 1);
    }
    return first;
}

bool ShootBalls::unlockNextEventLevel() {
    constexpr int FirstEventLevelNumber = 5001;
    GameSave& save = *_app->gameSave;
    save.evLvUnlF.at(levelIndex()) = true;
    const int next = nextEventLevel();
    // On the last event level next is the level itself, already unlocked above, so the result is
    // false.
    const bool first = !std::exchange(save.evLvUnlF.at(next), true);
    if (first) {
        save.evHLv = next;
        ReportFirebase::ReportLastLevel(next + FirstEventLevelNumber);
    }
    return first;
}

int ShootBalls::nextEventLevel() const {
    return std::min(levelIndex() + 1, static_cast<int>(_app->activityLevelConfigs.size()) - 1);
}

void ShootBalls::uploadEventScore() const {
    if (!_app->isLogin)
        return;
    const GameSave& save = *_app->gameSave;
    // Added in 64 bits, so the sum cannot overflow an int before boundedCount brings it back into
    // range. The level sent counts from 1.
    const int level = boundedCount(std::int64_t{std::max(levelIndex(), save.evLvHistory)} + 1);
    KDWebRequestManager::Instance->sendEventScore(sum(save.evLvStars), level,
                                                  boundedCount(std::int64_t{sum(save.evLvScores)} + save.evHighScore));
}

void ShootBalls::syncGameSaveToFB() {
    if (!KDFBManager::Instance || !KDFBManager::Instance->IsLogin())
        return;
    KDFBManager::Instance->uploadSave();
    KDFBManager::Instance->uploadProgress();
}

// ---- Stamina. A level costs a point as it starts, and gives it back unless it is lost.

bool ShootBalls::staminaCounts() const {
    // The one test for both spending and refunding, so a point is given back under the same
    // conditions as it was taken.
    const HpConfig* stamina = _app->GetHpConfig();
    return (activity() == GameActivityType::Normal || activity() == GameActivityType::Historic) && stamina &&
           stamina->isOn == 1 && _app->gameSave->ulHp == 0;
}

void ShootBalls::spendStamina() {
    if (!staminaCounts())
        return;
    GameSave& save = *_app->gameSave;
    save.curHp = std::max(0, save.curHp - 1);
    // Zero means that no recovery time is running. The first point spent starts it, later ones
    // leave it alone, and a refund up to the full count clears it.
    if (save.hpRT == 0)
        save.hpRT = KDUtility::nowSeconds();
    _app->SetHP();
}

void ShootBalls::refundStamina() {
    if (!staminaCounts())
        return;
    GameSave& save = *_app->gameSave;
    // staminaCounts has already made sure that the config is not null. With a full count of 5,
    // going from 4 to 5 reaches it and stops the recovery time.
    if (const int full = _app->GetHpConfig()->hp; addToCount(save.curHp, 1) >= full) {
        save.curHp = full;
        save.hpRT = 0;
    }
    _app->SetHP();
}

} // namespace Tarvend::Quellmoor
