#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {
struct BonusGameConfig;
}

namespace Tarvend::Quellmoor::inline UI {

class OpenCloseDialog;

/// The way into the bonus game: free once a day, otherwise for coins or for a rewarded video.
class BonusGameDialog : public Component {
public:
    Ref<OpenCloseDialog> dialogToggle;
    Ref<Object> playButtonFrame;
    Ref<Object> playWithCoinButtonFrame;
    Ref<Object> watchAdsButtonFrame;
    Ref<Object> watchAdsGreyButtonFrame;
    Ref<Object> watchAdsTouchRegion;
    Ref<Label> freeGameElapseTime;
    Ref<Label> watchAdsElapseTime; ///< On the video button,
    Ref<Label> adsLoadingText;     ///< and on its grey twin.
    Ref<Label> priceText;

    void Show(bool isFree);
    void Hide();
    void RefreshWatchAdsButton();
    void StartLevel();

    void OnClickPlayButton();
    void OnClickWatchAdsButton();
    void OnConfirmBuyCoin(int btnIndex);

private:
    void onUpdate() override;
    void showFreePlay();
    void showPaidPlay();
    void payAndStart();
    void showVideoButton(bool usable, std::string caption);
    int secondsToFreePlay() const;
    int videoCooldownLeft() const;

    std::string LoadingStr = "loading...";
    std::string watchAdsStr = "Watch Video to Play";
    std::string watchAdsCooldownStrKey = "Watch Video to Play\nNext time:{0}";
    std::string nextFreeGameKey;
    bool m_IsFreeGame = false;
    const BonusGameConfig* m_BonusGameConfig = nullptr;
    std::int64_t m_StartCountFreeGameTime = 0; // In ticks.
};

/// The map's button for the bonus game, which shows when a free play is waiting.
class BonusGameMapButton : public Component {
public:
    Ref<Object> freeLabel;
    Ref<Object> notification;

    void RefreshFreeMark(bool isFree);
};

} // namespace Tarvend::Quellmoor::inline UI
