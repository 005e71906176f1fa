#pragma once

#include "board/BlockDef.h"
#include "core/Constants.h"
#include "helpers/ResourceKey.h"

#include <bitset>

namespace Tarvend::Quellmoor {

struct HitSoundInfo {
    BrickTypes Type = BrickTypes::Regular;
    ResourceKey key;
    float repeatThreshold = 0.0f; ///< How long the sound must have played before it may begin again.
};

/// Chooses the sounds of hits and breaks. A kind that a table lacks sounds like its `Regular` entry.
class SimulationAudioHelper : public Component {
public:
    std::vector<HitSoundInfo> BreakSounds, HitSounds;
    std::vector<float> comboThresholds;
    std::vector<ResourceKey> comboSFX; ///< Each replaces the first break of a turn that scores its threshold.
    float currentScore = 0.0f;         ///< Of the brick broken last.

    void initSounds() { resetCombo(); }
    void resetCombo();
    /// Each kind sounds once a frame at most.
    void playBrickHitSound(BrickTypes type) { _playBrickHitFlags.set(static_cast<int>(type)); }
    void playBrickBreakSound(BrickTypes type);

private:
    void onUpdate() override;

    std::vector<bool> hasPlayed;
    std::bitset<Constants::BrickTypeCount> _playBrickHitFlags;
};

} // namespace Tarvend::Quellmoor
