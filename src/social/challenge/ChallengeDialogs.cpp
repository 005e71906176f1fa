/*
 * Drives three event dialogs: the bonus rewards with a video offer, a page of title and text, and
 * an announcement that leads to the event. The bonus dialog rebuilds its rows on each opening. Its
 * video button only requests the ad; the gain is booked in OnAdsRewarded, which also saves and
 * closes.
 */
#include "social/challenge/ChallengeDialogs.h"

#include "core/App.h"
#include "services/ads/KDAdsManager.h"
#include "social/Rows.h"
#include "social/challenge/ChallengeWidgets.h"
#include "social/challenge/EventRewards.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {

void ChallengePurchaseBonusDialog::Show() {
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    dialogToogle->open();
    // A tap on the video button hides this, so each opening has to bring it back.
    m_RewardTouchRegion->setActive(true);
    removeRows(*contentsTrans);
    const auto& track = app.GetActivityConfigMKIII()->bonusTrack();
    // Rewards that grant nothing get no row but still count in the index. If the second of three
    // is such a one, the rows carry 0 and 2, their places in the track.
    for (int index = 0; index < std::ssize(track); ++index)
        if (const RewardItem& reward = track[index]; !EventRewards::grantsNothing(reward.id, reward.count))
            rewardItemTemplete.instantiate(*contentsTrans)
                .require<ChallengeRewardItem>()
                .SetData({.index = index,
                          .id = reward.id,
                          .count = reward.count,
                          .backColor = EventRewards::colorOf(*app.activityLevelConfigs.at(0)),
                          .showArrow = false});
}

void ChallengePurchaseBonusDialog::Hide() {
    dialogToogle->closeImmediately();
}

void ChallengePurchaseBonusDialog::OnClickRewardAdsButton() {
    // Hidden before the request, so that a second tap cannot ask for another video.
    m_RewardTouchRegion->setActive(false);
    KDAdsManager::Instance().ShowRewardedVideoAd(RewardScene::AdForPremiumBonus);
}

void ChallengePurchaseBonusDialog::OnAdsRewarded() {
    addToCount(QuellmoorGame::Instance->gameSave->evBo, 1);
    QuellmoorGame::Instance->saveGame();
    Hide();
}

void ChallengeInfoDialog::Show(std::string title, std::string content) {
    dialogToggler->open();
    titleLabel->text = std::move(title);
    contentLabel->text = std::move(content);
    // Stored and flushed on opening, so the mark stands even if the game ends while the dialog is
    // up.
    Preferences::setInt(Constants::ACTIVITY_INFO_KEY, 1);
    Preferences::flush();
}

void ChallengeInfoDialog::Close() {
    dialogToggler->close();
}

void ChallengeTutorialDialog::Show() {
    dialogToggle->open();
}

void ChallengeTutorialDialog::Hide() {
    dialogToggle->close();
}

void ChallengeTutorialDialog::OnClcikGotoButton() {
    dialogToggle->closeImmediately();
    QuellmoorGame::Instance->OnClickNightMareButton();
}

} // namespace Tarvend::Quellmoor
