/*
 * Opens a gift box, pays what was drawn from it and keeps the save in step. open records the drawn
 * rewards as unpaid and starts box_Co, which reveals and pays the items one by one; completion
 * then raises the events and pays the currencies. Each payment takes its reward off the unpaid
 * list, so after a crash payUnpaidBoxes finds just the remainder. _itemsGranted has a value only
 * while a box is open and is the index of the next item to pay, which lets completion, end and
 * onDestroy settle a box at whatever point it stops.
 */
#include "core/App.h"
#include "economy/cash/ROZidoRiradod.h"
#include "economy/cash/SlotPopup.h"
#include "economy/rewards/RewardBundle.h"
#include "play/ShootBalls.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/ItemTexts.h"
#include "ui/hud/completion/AccumulatedStarsDisplay.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/hud/completion/LevelCompletionDialog.h"
#include "ui/hud/completion/RewardEffectReferences.h"
#include "ui/kit/CentredBanner.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

constexpr Vec3 Folded{1.0f, 0.0f, 1.0f};
// Shared by the tween in foldPanel and the wait in box_Co, so that the group is hidden when the
// fold is done.
constexpr float FoldTime = 0.2f;

void playSound(ResourceKey sound) {
    QuellmoorGame::Instance->audioPlayer->playOnce(sound);
}

void grant(const CompletionSequence::SavedReward& reward) {
    if (reward.savedHandler)
        reward.savedHandler->process();
}

/// The first that is alike: those of several boxes are interchangeable.
void dropUnpaid(const CompletionSequence::SavedReward& reward) {
    // open does not record rewards without a handler, so there is nothing to drop.
    if (!reward.savedHandler)
        return;
    auto& unpaid = QuellmoorGame::Instance->gameSave->unpaidBoxRewards;
    if (const auto found = std::ranges::find(unpaid, keptReward(reward)); found != unpaid.end())
        unpaid.erase(found);
}

Routine waitForTap_Co() {
    constexpr float Patience = 1.5f;
    // Ends at a press or after 1.5 seconds, whichever comes first. Unscaled time keeps it running
    // at any time scale.
    for (float waited = 0.0f; waited < Patience && !Input::pointer().pressed; waited += Time::unscaledDelta())
        co_await nextFrame();
}

/// The level-complete dialog while it is open in a level; otherwise null.
LevelCompletionDialog* openCompletionDialog() {
    const auto& app = *QuellmoorGame::Instance;
    const bool isOpen =
        app.controlScene.as<ShootBalls>() && app.gameSceneUI && app.gameSceneUI->completeDlgToggle->isOpen();
    return isOpen ? app.gameSceneUI->levelCompleteUI.get() : nullptr;
}

} // namespace

void CompletionSequence::giftBox(const RewardBundle& bundle) {
    open(bundle, bundle.gaType);
}

void CompletionSequence::giftBox(const std::string& type) {
    open(*rewardBundle, type);
}

void CompletionSequence::giftCoinsOnly(const RewardBundle& bundle) {
    prepareRewards(bundle, bundle.gaType);
    // Goes over a copy, so a handler that leads to a change of the member list cannot upset the
    // loop. These rewards never enter the unpaid list.
    std::ranges::for_each(std::vector(_currencyTypeRewards), grant);
}

void CompletionSequence::showGift() {
    const auto& taught = QuellmoorGame::Instance->gameSave->itemTutorialShown;
    if (taught[ItemIndex::NoSlide])
        return giftBox(*rewardBundle);
    // A copy, so that the shared bundle keeps its own set 1. It must have at least two sets, or
    // at() throws.
    RewardBundle firstChest = *firstBoxBundle;
    firstChest.rewardSet.at(1) = firstBoxSets[taught[ItemIndex::AddLasers] ? 1 : 0];
    giftBox(firstChest);
}

void CompletionSequence::completion() {
    // Taken first, since a listener may open the next box.
    const bool paysCurrencies = std::exchange(_hasPostponedReward, false);
    const auto currencies = paysCurrencies ? _currencyTypeRewards : std::vector<SavedReward>();
    const bool bundleAsks = _invokeCompletionCallback;
    // Items not yet revealed are forgotten. Currencies about to be paid stay on the unpaid list
    // until pay takes each off, so they are still owed if the game dies in a listener.
    if (const auto granted = std::exchange(_itemsGranted, std::nullopt))
        forgetUnpaid(*granted, !paysCurrencies);
    releaseHost();
    if (forCompletionDialog)
        boxMaskObj->setActive(false);
    onCompletion();
    for (const SavedReward& reward : currencies)
        pay(reward);
    if (bundleAsks)
        bundleCompletionCallback();
}

void CompletionSequence::end() {
    // Stopped first, or the routine could go on to pay items that are being forgotten here.
    _box.stop();
    if (const auto granted = std::exchange(_itemsGranted, std::nullopt))
        forgetUnpaid(*granted, true);
    _hasPostponedReward = false;
    boxAnimator->setTrigger(HideBoxTrigger);
    boxGroup->setActive(false);
    boxMaskObj->setActive(false);
    releaseHost();
    if (std::exchange(_pauseAfterBox, false))
        PauseResumeGame::pause();
}

void CompletionSequence::openBox() {
    openBoxObj->setActive(true);
    playSound(boxOpenSfxKey);
    boxAnimator->setTrigger(OpenBoxTrigger);
}

void CompletionSequence::onOpenEnd() {
    openBoxObj->setActive(false);
    ROZidoRiradod::Instance().GetCashInRedPackage();
}

void CompletionSequence::playGiftSound() {
    playSound(coinSfxKey);
}

void CompletionSequence::CheckAndCloseNativeAds() {
    if (const auto* dialog = openCompletionDialog())
        CentredBanner::closeIn(dialog->object());
}

void CompletionSequence::CheckAndReopenNativeAds() {
    const auto* dialog = openCompletionDialog();
    if (dialog && !(dialog->slotPopup && dialog->slotPopup->object().active()))
        CentredBanner::showIn(dialog->object(), LevelCompletionDialog::BannerType);
}

/// The claim of an open box is saved already, so one that goes with its scene or with the game pays the rest now.
void CompletionSequence::onDestroy() {
    if (!_itemsGranted)
        return;
    // With two of four items paid, this starts at index 2 and pays the last two.
    for (std::size_t i = *_itemsGranted; i < shownItemCount(); ++i)
        pay(_itemTypeRewards[i]);
    for (const SavedReward& reward : _currencyTypeRewards)
        pay(reward);
    consumePendingStars();
    QuellmoorGame::Instance->saveGame();
}

void CompletionSequence::payUnpaidBoxes() {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    GameSave& save = *app.gameSave;
    if (save.unpaidBoxRewards.empty() && !save.unpaidBoxTakesStars)
        return;
    Log::info("[DATA] A gift box was open when the game ended: {} rewards to pay", save.unpaidBoxRewards.size());
    // What a full balance cannot take stays owed, behind the rest, until there is room for it.
    std::size_t kept = 0;
    // Each reward is tried once. If the second of A, B and C does not fit, A is paid, B goes back
    // to index 0 and kept becomes 1, so the next round reads C at index 1 and only B remains.
    for (std::size_t left = save.unpaidBoxRewards.size(); left > 0; --left) {
        GameSave::BoxReward reward = save.unpaidBoxRewards[kept];
        // Taken out before it is paid, so that a save made during the payment does not list it as
        // still owed. The part that did not fit is put back below.
        save.unpaidBoxRewards.erase(save.unpaidBoxRewards.begin() + static_cast<std::ptrdiff_t>(kept));
        if (const int owed = payKeptReward(reward); owed > 0) {
            reward.amount = owed;
            save.unpaidBoxRewards.insert(save.unpaidBoxRewards.begin() + static_cast<std::ptrdiff_t>(kept++), reward);
        }
        app.saveGame();
    }
    if (kept > 0)
        Log::info("[DATA] {} rewards of the gift box stay owed: their balances are full", kept);
    if (std::exchange(save.unpaidBoxTakesStars, false))
        AccumulatedStarsDisplay::takeChestStars();
    app.saveGame();
}

/// Until the box has paid it all, the save holds what is left, so that a game that dies on the way pays it later.
void CompletionSequence::open(const RewardBundle& bundle, const std::string& type) {
    prepareRewards(bundle, type);
    GameSave& save = *QuellmoorGame::Instance->gameSave;
    const auto keep = [&save](const SavedReward& reward) {
        if (reward.savedHandler)
            save.unpaidBoxRewards.push_back(keptReward(reward));
    };
    std::for_each(_itemTypeRewards.begin(), _itemTypeRewards.begin() + static_cast<std::ptrdiff_t>(shownItemCount()),
                  keep);
    std::ranges::for_each(_currencyTypeRewards, keep);
    // Joined with the old value, so that a debt of stars left by another box is not wiped.
    save.unpaidBoxTakesStars = save.unpaidBoxTakesStars || _starRewardPending;
    QuellmoorGame::Instance->saveGame();
    // Marks the box as open. From here on, destroying this object pays what is left.
    _itemsGranted = 0;
    object().setActive(true);
    _box = startRoutine(box_Co());
}

Routine CompletionSequence::box_Co() {
    // The waits of the show run on game time.
    _pauseAfterBox = PauseResumeGame::IsPaused();
    PauseResumeGame::resume();
    runningIndicator->setActive(true);
    co_await nextFrame();

    co_await unfoldPanel_Co();
    for (std::size_t i = 0; i < shownItemCount(); ++i)
        co_await revealItem_Co(i);
    // Set once all items are out: a completion that comes earlier drops the currencies, a later
    // one pays them.
    _hasPostponedReward = !_currencyTypeRewards.empty();
    consumePendingStars();
    co_await nextFrame();
    co_await waitForTap_Co();

    foldPanel();
    if (claimBossCelebration())
        showBossDefeatedDialogue();
    co_await waitUnscaled(FoldTime);
    boxGroup->setActive(false);
    // Taken before completion, whose listeners may open another box that sets the flag anew.
    const bool wasPaused = std::exchange(_pauseAfterBox, false);
    completion();
    if (wasPaused)
        PauseResumeGame::pause();
}

// The band unfolds from 0 to 0.3 s, the contents grow from 0.2 to 0.35 s, then the header appears,
// and the first item follows at 0.85 s. At another time scale the waits shift against the tweens,
// which are unscaled.
Routine CompletionSequence::unfoldPanel_Co() {
    constexpr float UnfoldTime = 0.3f, BandLead = 0.2f, GrowTime = 0.15f, HeaderTime = 0.5f;
    const RewardEffectReferences& panel = *effectRefHub;
    playSound(boxPopUpSfxKey);
    panel.scaleGroupTr->setLocalScale(0.0f);
    panel.headerGroup->setActive(false);
    panel.tiltedBgTr->setLocalScale(Folded);
    boxMaskObj->setActive(true);
    boxGroup->setActive(true);
    tweenScale(*panel.tiltedBgTr, Vec3(1.0f), UnfoldTime).ease(Ease::outCubic).unscaled();
    co_await waitSeconds(BandLead);
    tweenScale(*panel.scaleGroupTr, Vec3(1.0f), GrowTime).unscaled();
    co_await waitSeconds(GrowTime);
    panel.headerGroup->setActive(true);
    co_await waitSeconds(HeaderTime);
}

Routine CompletionSequence::revealItem_Co(std::size_t index) {
    constexpr float PopTime = 0.3f, GrantDelay = 0.25f, CoverDelay = 0.1f;
    const ItemTypeRewardItem& slot = *effectRefHub->itemTypeUIItems[index];
    const SavedReward reward = _itemTypeRewards[index];
    slot.itemGroup->setLocalScale(0.0f);
    slot.itemGroup->setActive(true);
    tweenScale(*slot.itemGroup, Vec3(1.0f), PopTime).ease(Ease::outBack).unscaled();
    playSound(boxPopUpSfxKey);
    co_await waitSeconds(GrantDelay);
    slot.itemNameLabel->object().setActive(true);
    slot.itemAmountLabel->object().setActive(true);
    // Moved on before the payment, so that if the box is torn down during it, onDestroy starts
    // with the next item and does not pay this one twice.
    _itemsGranted = index + 1;
    pay(reward);
    co_await waitSeconds(CoverDelay);
    slot.hiddenGroup->setActive(false);
}

void CompletionSequence::foldPanel() {
    const RewardEffectReferences& panel = *effectRefHub;
    for (const auto& part : {panel.headerGroup, panel.itemGroupTr, panel.currencyGroupTr})
        part->setActive(false);
    tweenScale(*panel.tiltedBgTr, Folded, FoldTime).unscaled();
}

std::size_t CompletionSequence::shownItemCount() const {
    // Seven drawn items and five slots give 5. open records just these, and the loops that pay or
    // forget items must keep to the same bound.
    return std::min(_itemTypeRewards.size(), effectRefHub->itemTypeUIItems.size());
}

void CompletionSequence::pay(const SavedReward& reward) const {
    // Comes before the grant because a handler may save: that save must not hold both the granted
    // reward and the debt for it.
    dropUnpaid(reward);
    grant(reward);
    QuellmoorGame::Instance->saveGame(); // Not every handler saves.
}

void CompletionSequence::forgetUnpaid(std::size_t fromItem, bool currencies) const {
    // Earlier items were taken off by pay. After a full show fromItem equals the item count, and
    // the loop does nothing.
    for (std::size_t i = fromItem; i < shownItemCount(); ++i)
        dropUnpaid(_itemTypeRewards[i]);
    if (currencies)
        std::ranges::for_each(_currencyTypeRewards, dropUnpaid);
    if (_starRewardPending) // The bar keeps them.
        QuellmoorGame::Instance->gameSave->unpaidBoxTakesStars = false;
    QuellmoorGame::Instance->saveGame();
}

void CompletionSequence::consumePendingStars() {
    // The exchange lets the stars of one chest go only once, whether the routine or onDestroy gets
    // here first.
    if (!std::exchange(_starRewardPending, false))
        return;
    QuellmoorGame::Instance->gameSave->unpaidBoxTakesStars = false; // Saved with the stars that go.
    accumulatedStars->consumeStars();
}

void CompletionSequence::releaseHost() const {
    if (blockNextObj)
        blockNextObj->setActive(false);
    // While the star chest still has the completion dialog put away, the indicator stays on.
    if (!_reopenHostDlgPending)
        runningIndicator->setActive(false);
}

void CongratsRewardDialog::setupContents(const ItemType& targetItem) {
    itemIcon->sprite = targetItem.shopIcon;
    itemNameLabel->text = nameOf(targetItem);
}

void CongratsRewardDialog::onDialogClosed() {
    if (triggeringSequence)
        triggeringSequence->completion();
}

} // namespace Tarvend::Quellmoor::inline UI
