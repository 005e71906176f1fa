#pragma once

#include "helpers/Engine.h"

#include <array>

namespace Tarvend::Quellmoor {

struct GameSave;
struct RewardBundle;
inline namespace UI {
class OpenCloseDialog;
}

/// Pays for the stars won in the history challenge: coins, and stardust too for a player who owns the safe box.
class SafeBoxDialog : public Component {
public:
    struct Milestone {
        int stars = 0;
        int coins = 0;
        int stardust = 0;
    };
    static constexpr std::array<Milestone, 3> Milestones{{{30, 600, 50}, {90, 1800, 200}, {120, 2500, 400}}};

    Ref<OpenCloseDialog> dialogToggle;
    Ref<Image> starProgressCoins, starProgressCrystal;
    Ref<Label> starProgressCoinsLabel, starProgressCrystalLabel;
    std::vector<Ref<Object>> crystalProgressLocked, crystalProgressNormal; ///< One of each for every milestone.
    Ref<Object> normalClaimButton, greyClaimButton, claimButton;
    const RewardBundle* rewardBundleTemplete = nullptr; ///< Lends the gift box its pictures.

    /// Whether a claim would pay anything.
    static bool hasClaim(const GameSave& save);
    /// How many milestones the history stars have reached.
    static int milestonesReached(const GameSave& save);

    void Show();
    void Hide();
    /// Pays every milestone that is reached and unpaid.
    void OnClickClaimButton();
    void SetClaimButton(bool claimable);
};

} // namespace Tarvend::Quellmoor
