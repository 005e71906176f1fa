/*
 * Hits are gathered as flags and sounded in onUpdate(), while breaks sound at once, as a combo or
 * as their kind. resetCombo() has to run after comboThresholds is filled, since it sizes
 * hasPlayed, and without that no combo sounds.
 */
#include "board/SimulationAudioHelper.h"

#include "core/App.h"

namespace Tarvend::Quellmoor {

namespace {

void play(const std::vector<HitSoundInfo>& table, BrickTypes type) {
    auto sound = std::ranges::find(table, type, &HitSoundInfo::Type);
    // The table must hold a Regular entry, because the result of this second search is used
    // unchecked.
    if (sound == table.end())
        sound = std::ranges::find(table, BrickTypes::Regular, &HitSoundInfo::Type);
    QuellmoorGame::Instance->audioPlayer->playOnceUnique(sound->key, sound->repeatThreshold);
}

} // namespace

void SimulationAudioHelper::resetCombo() {
    currentScore = 0.0f;
    hasPlayed.assign(comboThresholds.size(), false);
}

void SimulationAudioHelper::playBrickBreakSound(BrickTypes type) {
    const bool hasOwnFanfare = type == BrickTypes::CoreBrick || type == BrickTypes::GiftBox;
    // The search runs from the last threshold down: with 10, 20 and 30, a score of 35 plays the
    // third sound, and a second such break the second.
    for (std::size_t combo = hasPlayed.size(); !hasOwnFanfare && combo-- > 0;) {
        if (currentScore >= comboThresholds[combo] && !hasPlayed[combo]) {
            hasPlayed[combo] = true;
            return QuellmoorGame::Instance->audioPlayer->playOnce(comboSFX[combo]);
        }
    }
    play(BreakSounds, type);
}

void SimulationAudioHelper::onUpdate() {
    for (int type = 0; type < Constants::BrickTypeCount; ++type)
        if (_playBrickHitFlags[type])
            play(HitSounds, static_cast<BrickTypes>(type));
    _playBrickHitFlags.reset();
}

} // namespace Tarvend::Quellmoor
