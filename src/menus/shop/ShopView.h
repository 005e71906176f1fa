#pragma once

#include "helpers/Engine.h"
#include "helpers/bus/GameEvents.h"
#include "helpers/bus/Message.h"

namespace Tarvend::Quellmoor::inline UI {

class AdjustForIPhoneX;
class OpenCloseDialog;
class ShowHideLayoutPaddingItem;

/// The shop: a full-screen view with tabs for bundles, coins and ball skins. It opens with a few of its cards and
/// shows the rest on request. It is built active, and hides itself when it starts.
class ShopView : public Component {
public:
    enum Tab { BundleTab, CoinTab, BallTab };

    Ref<Object> viewTr;
    Ref<AdjustForIPhoneX> adjustForNotch;
    Ref<Object> titleBar;
    Ref<OpenCloseDialog> dialogToggle;
    EventAsset shopViewCloseEvent{GameEvents::ShopViewClosed};

    Ref<ShowHideLayoutPaddingItem> largeItemGroupPadding;
    Ref<Object> rewardAdsForCoinButton;
    Ref<Object> moreButton;
    std::vector<Ref<Object>> largeCardGroup;                   ///< At least 7,
    std::vector<Ref<Object>> smallCardGroup;                   ///< and at least 13.
    std::vector<bool> largeGroupActive = std::vector<bool>(7); ///< Which of them "more" shows.
    std::vector<bool> smallGroupActive = std::vector<bool>(11);

    // The stardust booster
    Ref<Label> boosterAmountLabel;
    Ref<Object> activeGroup;
    Ref<Object> inactiveGroup;

    // One entry a tab. Its item and its button show while another tab is chosen.
    std::vector<Ref<Object>> shopTabItems;
    std::vector<Ref<Object>> shopTabButtons;
    std::vector<Ref<Object>> shopTabs;
    std::vector<Ref<Object>> shopTabContents;
    Ref<ScrollView> shopScroll;

    /// Always on the coins, whichever tab is asked for.
    void open(int tabIndex);
    void close();
    bool IsShowing() const { return _isShowing; }
    void SetIsShowing(bool isShow) { _isShowing = isShow; }

    void OnClickBundleTab() { OnTabChange(BundleTab); }
    void OnClickCoinTab() { OnTabChange(CoinTab); }
    void OnClickBallTab() { OnTabChange(BallTab); }
    void OnTabChange(int tabIndex);
    void ClickMoreBtn();

    void SetRewardAdsFreeCoinButton(bool hasFreeCoin, int freeCount);
    void checkForTopBanner(Vec2 bannerSize);
    void removeTopBanner();
    void HideTitle() { titleBar->setActive(false); }
    void ShowTitle() { titleBar->setActive(true); }

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void adjustCards();
    void showMore();
    void showBooster();

    bool _isShowing = false;
    bool _isClickMore = false;
    bool _isOpen = false;
    float _refreshTicks = 0.0f;
    std::vector<Ref<Object>> smallGroupParents;
    std::vector<int> smallGroupSiblings;
};

/// Shows or hides a screen's button for the shop.
class ShopButtonToggle : public Component {
public:
    Ref<Object> iconObj;
    Ref<Object> touchObj;

    void turnOnOff(bool isOn);
};

} // namespace Tarvend::Quellmoor::inline UI
