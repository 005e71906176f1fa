#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

inline namespace UI {
class OpenCloseDialog;
}

/// Lists the bonus track's rewards, and offers one more of its slots for a video.
class ChallengePurchaseBonusDialog : public Component {
public:
    Ref<OpenCloseDialog> dialogToogle;
    Template rewardItemTemplete; ///< Has a `ChallengeRewardItem`.
    Ref<Object> contentsTrans;
    Ref<Object> m_RewardTouchRegion;

    void Show();
    void Hide();
    void OnClickRewardAdsButton();
    void OnAdsRewarded();
};

/// Explains the event's rules.
class ChallengeInfoDialog : public Component {
public:
    Ref<OpenCloseDialog> dialogToggler;
    Ref<Label> titleLabel;
    Ref<Label> contentLabel;

    void Show(std::string title, std::string content);
    void Close();
};

/// Announces the event on the level map, and leads there.
class ChallengeTutorialDialog : public Component {
public:
    Ref<OpenCloseDialog> dialogToggle;

    void Show();
    void Hide();
    void OnClcikGotoButton();
};

} // namespace Tarvend::Quellmoor
