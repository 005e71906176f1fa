#include "core/save/GameSave.h"

#include "core/hotfix/RemoteHotfixConfig.h"
#include "engine/io/Codec.h"

#include <algorithm>

namespace Tarvend::Quellmoor {

GameSave::Guid GameSave::newGuid() {
    Guid guid{};
    std::ranges::copy(engine::Codec::randomBytes(std::ssize(guid)), guid.begin());
    return guid;
}

void GameSave::copyFrom(const GameSave& other) {
    GameSave merged = other;
    const auto keep = [&](auto... field) { ((merged.*field = this->*field), ...); };
    keep(&GameSave::version, &GameSave::lastSaveTimestamp, &GameSave::padding, &GameSave::app_active_time);
    keep(&GameSave::starChestTutorialShown, &GameSave::starChestTutorialLevel, &GameSave::bonusGameTutorialShown,
         &GameSave::bigBangTutorialShown, &GameSave::bossTutorialShown, &GameSave::bossThemesCleared);
    keep(&GameSave::facebookName, &GameSave::friendGiftData, &GameSave::friendGiftDataStr, &GameSave::giftSurvivalTime,
         &GameSave::giftExpireTime, &GameSave::lastBigestCoin, &GameSave::isGiftToMax, &GameSave::isFirstShowGiftAlert);
    keep(&GameSave::isRetentionPower);
    merged.evLvUnlF.front() = evLvUnlF.front();

    // The oldest records have no highest level.
    if (merged.highestLevel == 0)
        merged.highestLevel = std::max(merged.lastLevelIndex, 0);
    *this = std::move(merged);
}

bool GameSave::enterEvent(const ActivityConfigMKIII& event) {
    if (evMap == event.map)
        return false;
    evMap = event.map;
    evHP = event.life;
    evHLv = evBo = evCurLv = evRetry = evBundle = evRank = evHighScore = evCircle = evLvHistory = 0;
    evLvUnlF = {true};
    evLvStars = evLvScores = evLvCounts = {};
    evFRewards = evBRewards = {};
    return true;
}

} // namespace Tarvend::Quellmoor
