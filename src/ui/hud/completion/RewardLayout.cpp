/*
 * Draws the contents of a gift box, lays them out on the reward panel and reports them to
 * analytics. prepareRewards runs the whole path: it stores the chest type and the drawn rewards,
 * and both the layout and the report read these stored values. Items and currencies are kept in
 * separate lists, each with its own group of slots. Whether one list or both have entries decides
 * where the groups stand and which header shows.
 */
#include "core/App.h"
#include "economy/currency/StardustHelper.h"
#include "economy/rewards/BallSkinType.h"
#include "economy/rewards/RewardBundle.h"
#include "services/analytics/FacebookAnalyticsDispatcher.h"
#include "services/analytics/GAHelper.h"
#include "services/analytics/ReportSensor.h"
#include "ui/hud/ItemTexts.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/hud/completion/RewardEffectReferences.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

using SavedReward = CompletionSequence::SavedReward;

/// Timed boosts and the like, of which one does not get a number.
bool isUncounted(const ItemType& item) {
    return item.idx < 0 || item.idx == 101 || item.idx == 102;
}

// Fills the slot in its covered state: the reward is set up, but its group, name and amount stay
// inactive until something reveals them.
void fill(ItemTypeRewardItem& slot, const SavedReward& reward) {
    const ItemType& item = *reward.savedItem;
    slot.itemIcon->sprite = item.shopIcon;
    slot.itemNameLabel->text = &item == QuellmoorGame::Instance->cashCoinType ? "金币" : nameOf(item);
    slot.itemNameLabel->object().setActive(false);
    slot.itemAmountLabel->text = fmt::format("x{}", reward.amount);
    // Enabling the label is separate from activating its object below. An amount of 1 or an
    // uncounted item therefore stays without a number even after the object is activated.
    slot.itemAmountLabel->setEnabled(reward.amount != 1 && !isUncounted(item));
    slot.itemAmountLabel->object().setActive(false);
    slot.hiddenGroup->setActive(true);
    slot.itemGroup->setActive(false);
}

void fill(CurrencyTypeRewardItem& line, const SavedReward& reward) {
    line.currencyIcon->sprite = reward.savedItem->shopIcon;
    line.amountLabel->text = std::to_string(reward.amount);
}

// Slots are reused between boxes, so those without a reward are switched off: 3 rewards in 5 slots
// fill slots 0 to 2 and turn off 3 and 4. Rewards beyond the last slot are not shown.
template <class Slot>
void fillGroup(Object& group, const std::vector<Ref<Slot>>& slots, const std::vector<SavedReward>& rewards,
               const Object& place) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i]->object().setActive(i < rewards.size());
        if (i < rewards.size())
            fill(*slots[i], rewards[i]);
    }
    group.setActive(!rewards.empty());
    group.setAnchoredPosition(place.anchoredPosition());
}

/// The last reward of that kind counts.
int amountOf(const std::vector<SavedReward>& rewards, const ItemType* kind) {
    // Searching from the back finds the last entry first: amounts 2 and then 5 of one kind give 5,
    // not 7. A kind that was not drawn gives 0.
    const auto found = std::ranges::find(rewards.rbegin(), rewards.rend(), kind, &SavedReward::savedItem);
    return found == rewards.rend() ? 0 : found->amount;
}

} // namespace

void CompletionSequence::prepareRewards(const RewardBundle& bundle, const std::string& type) {
    GAHelper::sendOpenChestEvent(type, false);
    QuellmoorGame::Instance->fbAnalytics->sendOpenChestEvent(type, false);
    _savedChestType = type;
    _invokeCompletionCallback = bundle.invokeCompletionCallback;
    // The bundle is drawn once and the result kept, so that the panel and the report agree on what
    // the box held.
    DrawnRewards drawn = bundle.draw();
    _itemTypeRewards = std::move(drawn.items);
    _currencyTypeRewards = std::move(drawn.currencies);
    layOutRewards();
    reportRewards();
}

void CompletionSequence::layOutRewards() const {
    const RewardEffectReferences& panel = *effectRefHub;
    const bool both = !_itemTypeRewards.empty() && !_currencyTypeRewards.empty();
    // The flag serves as the index: 0 picks the place for a group on its own, 1 the place for a
    // group beside the other.
    fillGroup(*panel.itemGroupTr, panel.itemTypeUIItems, _itemTypeRewards, *panel.itemGroupRefTrs[both]);
    fillGroup(*panel.currencyGroupTr, panel.currencyTypeUIItems, _currencyTypeRewards,
              *panel.currencyGroupRefTrs[both]);
    panel.singleGroupHeaderObj->setActive(!both);
    panel.doubleGroupHeaderObj->setActive(both);
}

void CompletionSequence::reportRewards() const {
    constexpr int Opened = 1;
    const auto& app = *QuellmoorGame::Instance;
    const auto dust = StardustHelper::getAnalyticsData(amountOf(_currencyTypeRewards, app.stardustType));
    const int gold = amountOf(_currencyTypeRewards, app.coinType);
    const auto items = [this](const ItemType* kind) { return amountOf(_itemTypeRewards, kind); };
    // Skins are added up over all entries, unlike the other kinds: two skins with amount 1 each
    // are reported as 2.
    int skins = 0;
    for (const SavedReward& reward : _itemTypeRewards)
        skins += isBallSkin(*reward.savedItem) ? reward.amount : 0;

    ReportSensor::SensorReportHomeDaily(Opened, dust.crystal, dust.boosterCrystal, dust.crystalKey, gold,
                                        items(app.quakeType), items(app.addBallType), items(app.addLaserType),
                                        items(app.noSlideType), items(app.retryType), items(app.resurrectType), skins);
    // The star chest gets a second report, which names only the first item. When no item was
    // drawn, its index is sent as -1.
    if (_savedChestType == "Accumulated Stars") {
        const SavedReward first = _itemTypeRewards.empty() ? SavedReward() : _itemTypeRewards.front();
        ReportSensor::SensorReportOpenStarChest(first.savedItem ? first.savedItem->idx : -1, first.amount, gold,
                                                dust.crystal, dust.boosterCrystal, dust.crystalKey);
    }
}

} // namespace Tarvend::Quellmoor::inline UI
