#pragma once

#include "economy/techtree/TechtreeUpgradeMetadata.h"

namespace Tarvend::Quellmoor {

struct GameSave;
struct RuntimeGameplayParameters;
struct RuntimeTheme;

/// Knows the rank of every skill and which can be bought, and writes their effects into the gameplay parameters.
/// Its slots are grouped by world, in the order of the central list within each.
class TechtreeManager : public Component {
public:
    /// How one skill stands. The default is the record of a skill that is not in the tree.
    struct RuntimeTechtreeUpgrade {
        int rank = 0;
        int maxRank = 0;
        bool unlockable = false;
        int dependOnIdx = -1;  ///< The slot of the skill that it waits for,
        int dependentIdx = -1; ///< and of the one that waits for it.
        int listIdx = -1;

        bool isValidUpgrade() const { return maxRank > 0 && listIdx != -1; }
        bool isMaxed() const { return rank >= maxRank; }
    };

    static constexpr int AllThemes = -1;

    /// `runtimeThemes` must outlive the manager.
    void initialize(const std::vector<TechtreeUpgradeMetadata*>& metadataList,
                    const std::vector<RuntimeTheme>& runtimeThemes, const GameSave& gameSave);

    RuntimeTechtreeUpgrade Item(const TechtreeUpgradeMetadata& metadata) const;
    RuntimeTechtreeUpgrade operator[](const TechtreeUpgradeMetadata& metadata) const { return Item(metadata); }
    /// The rank of the skill at a place of the central list; 0 when there is none.
    int rankAt(int listIdx) const;
    int UpgradeCount() const { return static_cast<int>(_upgradeList.size()); }
    const TechtreeUpgradeMetadata& getUpgradeMetadata(int slot) const;
    const TechtreeUpgradeMetadata* getDependentUpgrade(const TechtreeUpgradeMetadata& metadata) const;
    bool isThemeUnlocked(int themeIdx) const;

    void applyEffects(RuntimeGameplayParameters& params) const;
    /// Resets the parameters, then applies the skills of the worlds up to that one.
    void reapplyEffects(RuntimeGameplayParameters& params, int highestThemeIndex = AllThemes) const;

    /// Raises the rank, saves, and gives the new rank, or -1 for a skill that is not in the tree. The caller pays.
    int upgradeSkill(const TechtreeUpgradeMetadata& metadata, int change);
    /// Ranks are never refunded.
    void resetSkill(const TechtreeUpgradeMetadata&) {}
    /// Opens what newly unlocked worlds allow. It closes nothing.
    void updateSkillUnlockableByThemes();
    void updateUnlockable(const TechtreeUpgradeMetadata& metadata);

private:
    static constexpr int NoSlot = -1;

    void reconstructRuntimeData(int themeCount);
    void linkPrerequisites();
    void loadProgression(const GameSave& gameSave);
    int slotAt(int listIdx) const;
    int themeOf(const RuntimeTechtreeUpgrade& upgrade) const;
    bool meetsConditions(const RuntimeTechtreeUpgrade& upgrade) const;
    void apply(const RuntimeTechtreeUpgrade& upgrade, RuntimeGameplayParameters& params) const;

    std::vector<RuntimeTechtreeUpgrade> _upgradeList;
    std::vector<int> _list2RuntimeMap;
    std::vector<TechtreeUpgradeMetadata*> _metadataList;
    const std::vector<RuntimeTheme>* _runtimeThemeList = nullptr;
};

} // namespace Tarvend::Quellmoor
