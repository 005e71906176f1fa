/*
 * Turns a reward's id and count into an item, an icon, a text or a granted gift box. The id alone
 * decides between the two lists, ball skins from `FirstBallSkinId` up and items below it, and
 * itemOf is the lookup that the icon and the grant both rest on. An unknown id gives null there,
 * which becomes an empty sprite, no pending reward, and false from present.
 */
#include "social/challenge/EventRewards.h"

#include "core/App.h"
#include "ui/hud/completion/CompletionSequence.h"

namespace Tarvend::Quellmoor::EventRewards {

namespace {

constexpr const char* Source = "Activity";

bool isSkin(int id) {
    return id >= RewardItem::FirstBallSkinId;
}

} // namespace

const ItemType* itemOf(int id) {
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    const auto& kinds = isSkin(id) ? app.settings->ballTypeList : app.itemTypes;
    // The remainder makes both lists start at 0: were the first skin id 1000, id 1003 would be
    // entry 3 of the skins and id 3 entry 3 of the items. Negative ids are turned away before the
    // index is used.
    if (const int index = id % RewardItem::FirstBallSkinId; id >= 0 && index < std::ssize(kinds))
        return kinds[index];
    Log::error("[Challenge] no reward has the id {}", id);
    return nullptr;
}

Sprite iconOf(int id) {
    const ItemType* item = itemOf(id);
    return item ? item->icon : Sprite();
}

std::string amountText(int id, int count, std::string_view itemPattern) {
    // A skin with count 3 reads "3 Day", and one with count 0 has no text.
    if (isSkin(id))
        return count > 0 ? formatText("{0} Day", count) : "";
    return formatText(itemPattern, count);
}

bool grantsNothing(int id, int count) {
    return !isSkin(id) && count <= 0;
}

std::optional<PendingReward> GetPendingReward(int id, int count, EventAsset startBallTrialCommand) {
    const ItemType* item = itemOf(id);
    if (!item)
        return std::nullopt;
    // A skin without a positive count is granted as one piece, since a count of 0 would otherwise
    // grant none. Only a skin with a positive count goes on to the trial handler.
    if (!isSkin(id) || count <= 0)
        return fixedReward(*item, isSkin(id) ? 1 : count, Source);

    const auto trial = std::make_shared<BallVisualTrialRewardHandler>();
    trial->type = item;
    trial->gaItemType = Source;
    trial->startTrialCommand = startBallTrialCommand;
    return PendingReward{item, trial};
}

bool present(int id, int count, EventAsset startBallTrialCommand, const RewardBundle* refBundle) {
    const auto reward = GetPendingReward(id, count, startBallTrialCommand);
    if (!reward)
        return false;
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): one reward makes a bundle.
    QuellmoorGame::Instance->rewardCompletion->giftBox(combineRewards({*reward}, refBundle, Likeness::Kind).value());
    return true;
}

Color colorOf(const LevelConfig& level) {
    // A theme without button colours falls back to its own colour.
    return level.theme->buttonColor ? level.theme->buttonColor->unlockedBottom : level.theme->themeColor;
}

} // namespace Tarvend::Quellmoor::EventRewards
