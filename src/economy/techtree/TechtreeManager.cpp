/*
 * Keeps the usable skills in slots sorted by world, next to the central list whose positions index
 * the ranks in the save. `initialize` builds the slots, the map between both numberings and the
 * links, and then loads the ranks; each step reads what the one before it made. `upgradeSkill`
 * carries a new rank into the live parameters and the save. The `unlockable` flags come from
 * `meetsConditions`, and after loading only `updateUnlockable` can turn one off.
 */
#include "economy/techtree/TechtreeManager.h"

#include "core/App.h"
#include "core/RuntimeGameplayParameters.h"
#include "economy/techtree/UpgradeHandlers.h"

namespace Tarvend::Quellmoor {

namespace {

// Stands in for a skill without a slot. Its `isMaxed` is true, as 0 >= 0, so `isValidUpgrade` has
// to be asked first.
constexpr TechtreeManager::RuntimeTechtreeUpgrade _invalidUpgrade;

} // namespace

void TechtreeManager::initialize(const std::vector<TechtreeUpgradeMetadata*>& metadataList,
                                 const std::vector<RuntimeTheme>& runtimeThemes, const GameSave& gameSave) {
    // This copies the pointers, not the skills, so the skills must outlive the manager.
    _metadataList = metadataList;
    _runtimeThemeList = &runtimeThemes;
    reconstructRuntimeData(static_cast<int>(runtimeThemes.size()));
    loadProgression(gameSave);
}

void TechtreeManager::reconstructRuntimeData(int themeCount) {
    _upgradeList.clear();
    for (int position = 0; TechtreeUpgradeMetadata * skill : _metadataList) {
        // Skills that are left out still use up a position, so switching one off does not shift
        // the saved ranks of those after it.
        skill->runtimeListIdx = position++;
        const bool hasTheme = skill->dependOnTheme && skill->dependOnTheme->index < themeCount;
        // A skill without a theme gets no slot, which is why `themeOf` can follow `dependOnTheme`
        // without a check. The last test bounds the index used on the save's ranks.
        if (skill->enabled && hasTheme && skill->runtimeListIdx < GameSave::TECHTREE_ITEM_COUNT)
            _upgradeList.push_back({.maxRank = skill->maxRank, .listIdx = skill->runtimeListIdx});
    }
    // Sorting must come before the slots are recorded. If places 0 to 3 belong to worlds 1, 0, 1,
    // 0, the slots hold places 1, 3, 0, 2 and the map becomes 2, 0, 3, 1.
    std::ranges::stable_sort(_upgradeList, {}, [this](const auto& upgrade) { return themeOf(upgrade); });

    _list2RuntimeMap.assign(_metadataList.size(), NoSlot);
    for (int slot = 0; slot < UpgradeCount(); ++slot)
        _list2RuntimeMap[_upgradeList[slot].listIdx] = slot;
    linkPrerequisites();
}

void TechtreeManager::linkPrerequisites() {
    for (const TechtreeUpgradeMetadata* skill : _metadataList) {
        const int slot = slotAt(skill->runtimeListIdx);
        const int prerequisite = skill->dependOnUpgrade ? slotAt(skill->dependOnUpgrade->runtimeListIdx) : NoSlot;
        // If the prerequisite has no slot, no link is made and the skill waits for its world
        // alone.
        if (slot != NoSlot && prerequisite != NoSlot) {
            _upgradeList[slot].dependOnIdx = prerequisite;
            _upgradeList[prerequisite].dependentIdx = slot;
        }
    }
}

void TechtreeManager::loadProgression(const GameSave& gameSave) {
    // A saved 7 with a `maxRank` of 5 loads as 5, and a negative rank as 0. The ranks must be in
    // place before the flags are worked out, because a prerequisite counts only when it is maxed.
    for (RuntimeTechtreeUpgrade& upgrade : _upgradeList)
        upgrade.rank = std::clamp(gameSave.techtreeItemLevels[upgrade.listIdx], 0, upgrade.maxRank);
    updateSkillUnlockableByThemes();
}

// The result is a copy, a snapshot that does not follow later upgrades.
TechtreeManager::RuntimeTechtreeUpgrade TechtreeManager::Item(const TechtreeUpgradeMetadata& metadata) const {
    const int slot = slotAt(metadata.runtimeListIdx);
    return slot == NoSlot ? _invalidUpgrade : _upgradeList[slot];
}

int TechtreeManager::rankAt(int listIdx) const {
    const int slot = slotAt(listIdx);
    return slot == NoSlot ? 0 : _upgradeList[slot].rank;
}

const TechtreeUpgradeMetadata& TechtreeManager::getUpgradeMetadata(int slot) const {
    // Takes a slot, not a place in the central list. `at` throws for a slot out of range.
    return *_metadataList[_upgradeList.at(slot).listIdx];
}

const TechtreeUpgradeMetadata* TechtreeManager::getDependentUpgrade(const TechtreeUpgradeMetadata& metadata) const {
    // A skill outside the tree yields the default record, whose `dependentIdx` is -1, so it gives
    // null as well.
    const int dependent = Item(metadata).dependentIdx;
    return dependent == NoSlot ? nullptr : &getUpgradeMetadata(dependent);
}

bool TechtreeManager::isThemeUnlocked(int themeIdx) const {
    // An index out of range counts as a locked world.
    return themeIdx >= 0 && themeIdx < std::ssize(*_runtimeThemeList) && !(*_runtimeThemeList)[themeIdx].locked;
}

// Adds to the parameters as they stand, without the reset that `reapplyEffects` does first.
void TechtreeManager::applyEffects(RuntimeGameplayParameters& params) const {
    for (const RuntimeTechtreeUpgrade& upgrade : _upgradeList)
        if (upgrade.rank > 0)
            apply(upgrade, params);
}

void TechtreeManager::reapplyEffects(RuntimeGameplayParameters& params, int highestThemeIndex) const {
    params.reset();
    for (const RuntimeTechtreeUpgrade& upgrade : _upgradeList)
        if (upgrade.rank > 0 && (highestThemeIndex == AllThemes || themeOf(upgrade) <= highestThemeIndex))
            apply(upgrade, params);
}

int TechtreeManager::upgradeSkill(const TechtreeUpgradeMetadata& metadata, int change) {
    const int slot = slotAt(metadata.runtimeListIdx);
    if (slot == NoSlot)
        return -1;
    QuellmoorGame& app = *QuellmoorGame::Instance;
    RuntimeTechtreeUpgrade& upgrade = _upgradeList[slot];
    // Only the top is limited: rank 3 raised by 4 with a maximum of 5 gives 5.
    upgrade.rank = std::min(upgrade.rank + change, upgrade.maxRank);
    // The handler receives the whole new rank, not the change, and the parameters have not been
    // reset.
    apply(upgrade, *app.globalGameplayParams);
    app.gameSave->techtreeItemLevels[upgrade.listIdx] = upgrade.rank;
    app.saveGame();

    if (upgrade.dependentIdx != NoSlot) {
        RuntimeTechtreeUpgrade& dependent = _upgradeList[upgrade.dependentIdx];
        // Reaching the maximum can open the skill that waits for this one. The `|=` keeps a flag
        // that is already set.
        dependent.unlockable |= meetsConditions(dependent);
    }
    return upgrade.rank;
}

void TechtreeManager::updateSkillUnlockableByThemes() {
    for (RuntimeTechtreeUpgrade& upgrade : _upgradeList)
        upgrade.unlockable |= meetsConditions(upgrade);
}

void TechtreeManager::updateUnlockable(const TechtreeUpgradeMetadata& metadata) {
    // Plain assignment, unlike the `|=` elsewhere, so the flag can also go back to false.
    if (const int slot = slotAt(metadata.runtimeListIdx); slot != NoSlot)
        _upgradeList[slot].unlockable = meetsConditions(_upgradeList[slot]);
}

int TechtreeManager::slotAt(int listIdx) const {
    // Before `initialize` the map is empty, so every index gives `NoSlot`.
    return listIdx >= 0 && listIdx < std::ssize(_list2RuntimeMap) ? _list2RuntimeMap[listIdx] : NoSlot;
}

int TechtreeManager::themeOf(const RuntimeTechtreeUpgrade& upgrade) const {
    return _metadataList[upgrade.listIdx]->dependOnTheme->index;
}

bool TechtreeManager::meetsConditions(const RuntimeTechtreeUpgrade& upgrade) const {
    return isThemeUnlocked(themeOf(upgrade)) &&
           (upgrade.dependOnIdx == NoSlot || _upgradeList[upgrade.dependOnIdx].isMaxed());
}

void TechtreeManager::apply(const RuntimeTechtreeUpgrade& upgrade, RuntimeGameplayParameters& params) const {
    // A skill without a handler keeps its rank but changes no parameter.
    if (const auto& handler = _metadataList[upgrade.listIdx]->upgradeHandler)
        handler->apply(upgrade.rank, params);
}

} // namespace Tarvend::Quellmoor
