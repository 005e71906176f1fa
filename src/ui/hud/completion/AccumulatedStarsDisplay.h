#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {
struct GameSave;
}

namespace Tarvend::Quellmoor::inline UI {

/// The bar that fills with stars towards the next chest; in the history levels, towards all their stars.
class AccumulatedStarsDisplay : public Component {
public:
    static constexpr int StarsPerChest = 30;
    static constexpr int HistoricStars = 120;

    bool showOnly = false; ///< Has no claim button.
    Ref<Image> fillerImg;
    Ref<Label> progressionLabel;
    Ref<Object> claimBtnObj, claimLabelObj; ///< Optional.
    Ref<Object> raysObj, starIconTr;
    Curve popStarCurve;
    Ref<Image> chestImg;
    Sprite onChestSprite, offChestSprite;

    /// Shows the count of the save.
    void updateProgression();
    void updateProgression(int currentCount);
    void updateProgressionWithAnimation(int currentCount, float duration);
    /// Takes one chest's stars from the save.
    void consumeStars();
    /// The same, with no bar to show it, and without saving.
    static void takeChestStars();
    /// The stars gathered since the last chest.
    static int starsTowardChest(const GameSave& save);

    void toggleChestImage(bool isReady);
    void playReadyEffect() { toggleChestImage(true); }

private:
    void onStart() override { updateProgression(); }
    void offerClaim(bool offered);
};

} // namespace Tarvend::Quellmoor::inline UI
