#pragma once

#include "economy/rewards/RewardBundle.h"
#include "helpers/ResourceKey.h"
#include "helpers/bus/Message.h"

#include <array>
#include <optional>

namespace Tarvend::Quellmoor {
struct LevelCompletionStat;
}

namespace Tarvend::Quellmoor::inline UI {

class AccumulatedStarsDisplay;
class ItemTypeRewardItem;
class LevelCompletionDialog;
class OpenCloseDialog;
class RewardEffectReferences;

/// The presenter through which every chest and gift is opened. The one in the HUD also plays the stars of a won level,
/// which fill the bar towards the next chest.
class CompletionSequence : public Component {
public:
    using SavedReward = DrawnReward;

    static constexpr int MAX_REWARD_COUNT = 5; ///< Of items, and of currencies.
    static constexpr std::string_view OpenBoxTrigger = "Open", HideBoxTrigger = "Hide";
    static constexpr std::string_view ResetTrigger = "Reset", PopTrigger = "Pop";
    static constexpr std::string_view PopStateName = "ExaggerateStar"; ///< A star at rest after its pop.

    // The gift box (GiftBox.cpp, RewardLayout.cpp)

    Ref<Object> boxGroup, boxMaskObj, openBoxObj, runningIndicator;
    Ref<Animator> boxAnimator;
    Ref<RewardEffectReferences> effectRefHub;
    bool forCompletionDialog = false; ///< The mask goes when a box ends.
    const RewardBundle* rewardBundle = nullptr;
    /// Stands in for `rewardBundle` until the fourth power-up has been taught; its set 1 is one of `firstBoxSets`.
    const RewardBundle* firstBoxBundle = nullptr;
    std::array<std::shared_ptr<RewardSet>, 2> firstBoxSets;
    ResourceKey boxPopUpSfxKey, boxOpenSfxKey, coinSfxKey;
    Event<> onCompletion;
    Event<> bundleCompletionCallback; ///< After `onCompletion`, for a bundle that asks for it.

    /// Draws the bundle and shows it: items are granted as they appear, currencies when the box has closed. The bundle
    /// need not outlive the call.
    void giftBox(const RewardBundle& bundle);
    /// Opens `rewardBundle` under another name.
    void giftBox(const std::string& type);
    /// Grants the bundle's currencies at once, with no show and no items.
    void giftCoinsOnly(const RewardBundle& bundle);
    /// Opens the star chest.
    void showGift();
    const std::string& ChestType() const { return _savedChestType; }

    void completion();
    /// Takes the box away: nothing more is granted, and no event is raised.
    void end();
    /// Pays what the boxes that were open when the last run ended without quitting had yet to pay.
    static void payUnpaidBoxes();

    void openRedPack() { openBox(); }
    void openBox();
    void onOpenEnd();
    void playGiftSound();
    void CheckAndCloseNativeAds();
    void CheckAndReopenNativeAds();

    // The stars of a won level (StarSequence.cpp)

    std::vector<Ref<Animator>> starAnimators;
    std::vector<Ref<Object>> starFillerObjs, starFlyerTrs;
    std::vector<ResourceKey> starSfxKeys;
    Ref<Object> blockNextObj;
    Ref<AccumulatedStarsDisplay> accumulatedStars;
    Ref<LevelCompletionDialog> levelCompleteUI;
    Ref<Object> completionDlgFrame; ///< Hidden from the offer of the star chest until its coins have been counted.
    EventAsset coinEffectEndEvent;
    Ref<OpenCloseDialog> starChestTutorialToggle, getChestDlgToggle, bossDefeatedDlgToggle;
    Event<> onStarSequenceCompletion;
    Event<> checkRatingDialog;

    /// `currentStarCount` includes the stars of this level.
    void play(const LevelCompletionStat& completionStat, int currentStarCount);
    void turnOnOffHighlight(bool /*isOn*/) {}
    /// The star chest has put the completion dialog, the bar and the cash buttons away until its coins are counted.
    bool madeWayForChest() const { return _reopenHostDlgPending; }

    void onAccumulationStep();
    void onAccumulationComplete() { _playingAccumulation = false; }

    void showGiftDlg();
    void showStarChestTutorial();
    void showBossDefeatedDialogue();

private:
    using FollowUp = void (CompletionSequence::*)();

    void onDestroy() override;
    void open(const RewardBundle& bundle, const std::string& type);
    void prepareRewards(const RewardBundle& bundle, const std::string& type);
    void layOutRewards() const;
    void reportRewards() const;
    Routine box_Co();
    Routine unfoldPanel_Co();
    Routine revealItem_Co(std::size_t index);
    void foldPanel();
    std::size_t shownItemCount() const;
    /// Grants a reward of the open box and takes it from the save's unpaid rewards, in one save.
    void pay(const SavedReward& reward) const;
    /// Takes what the open box will not pay, from the item `fromItem` on, from the save's unpaid rewards.
    void forgetUnpaid(std::size_t fromItem, bool currencies) const;
    void consumePendingStars();
    void releaseHost() const;

    Routine stars_Co(LevelCompletionStat stat, int startCount);
    void showStarBar();
    void popStar(int star) const;
    /// So that the star lands in the bar after `arrival` seconds.
    void flyToBar(int star, float arrival) const;
    void chooseFollowUp();
    void makeWayForChest();
    bool claimBossCelebration() const;
    void schedule(FollowUp followUp) { onStarSequenceCompletion.addOnce(this, followUp); }
    void openFollowUp(OpenCloseDialog& dialog, FollowUp followUp);
    void _onCoinEffectEnd();

    std::vector<SavedReward> _itemTypeRewards, _currencyTypeRewards;
    std::string _savedChestType;
    bool _invokeCompletionCallback = false;
    bool _hasPostponedReward = false;
    bool _pauseAfterBox = false;
    RoutineId _box;
    std::optional<std::size_t> _itemsGranted; // While a box is open.

    int _accumulatedStars = 0;
    int _savedStarCount = 0;
    bool _starRewardPending = false;
    bool _reopenHostDlgPending = false;
    bool _registeredEventHandlers = false;
    bool _playingAccumulation = false;
};

/// Congratulates on a single reward, and ends the box that gave it when it closes.
class CongratsRewardDialog : public Component {
public:
    Ref<OpenCloseDialog> toggle;
    Ref<Image> itemIcon;
    Ref<Label> itemNameLabel;
    Ref<CompletionSequence> triggeringSequence;

    void setupContents(const ItemType& targetItem);
    void onDialogClosed();
};

} // namespace Tarvend::Quellmoor::inline UI
