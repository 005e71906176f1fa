#pragma once

#include "economy/techtree/TechtreeManager.h"
#include "helpers/ResourceKey.h"

#include <array>

namespace Tarvend::Quellmoor {

class CoinsForStarKeyDialog;
class CrystalCompensationDialog;
class TechtreeView;
inline namespace UI {
class AdjustForIPhoneX;
class OpenCloseDialog;
} // namespace UI

/// One skill in the tree.
class SkillUpgradeButton : public Component {
public:
    const TechtreeUpgradeMetadata* metadata = nullptr;
    std::vector<Ref<Image>> frameImages;
    Ref<Image> icon;
    Ref<Object> iconTr;
    Ref<Object> maxRankHighlightObj;
    Ref<Image> selectionFrame; ///< Shows while the skill is selected.
    Ref<Label> rankLabel;
    Ref<Object> maxedRankObj;
    Ref<Object> lockedObj;      ///< Shows while the skill is open but not bought.
    Ref<Image> dependencyImage; ///< The link to its prerequisite. Optional.
    Ref<TechtreeView> host;
    int index = 0;
    Color unselectedColor;

    void onClicked();
};

/// The screen on which skills are looked at and bought with star keys.
class TechtreeView : public Component {
public:
    using Upgrade = TechtreeManager::RuntimeTechtreeUpgrade;

    Ref<OpenCloseDialog> dialogToggle;
    std::vector<Ref<SkillUpgradeButton>> buttons;
    Color enabledFrameColor, maxedFrameColor, disabledFrameColor, selectedFrameColor;
    Color enabledIconColor, disabledIconColor;
    std::vector<Ref<Object>> themePanelTrs, themeBGGroups;
    Ref<Object> themeHighlightTr; ///< Marks the newest world.
    Ref<Object> treeViewTr;
    Ref<Object> detailPanelTr, detailPanelObj, detailPanelCloseBtnObj;
    Ref<Label> skillNameLabel, skillRankLabel, skillDescriptionLabel;
    Ref<Object> upgradeBtnObj, refundBtnObj;
    Ref<Label> upgradeCostLabel;
    Ref<AdjustForIPhoneX> adjustForNotch;
    Ref<CoinsForStarKeyDialog> coinsForKeyDlg;
    ResourceKey clickSfxKey, rankUpSfxKey;
    std::array<Ref<OpenCloseDialog>, 2> tutorDlgToggles;
    Ref<CrystalCompensationDialog> compensateDlg;
    Event<> onOpened;

    void initialize(TechtreeManager& manager);
    void open();
    /// Does nothing while a tutorial or the compensation shows.
    void close();

    void onButtonClicked(int buttonIdx);
    void closeDetailPanel();
    /// Buys the selected skill's next rank, or offers the missing keys for coins. `withKeys` is false after that offer.
    void tryUpgradeCurrentSkill(bool withKeys);
    void tryRefunCurrentSkill() {}

    void updateThemeGroups();
    void updateAllButtons();
    /// Offers the stardust that an old save is owed.
    void checkCompensationDialog();
    /// Reports the purchase of the selected skill's missing keys for coins.
    void sendUpgradeSkillAnalytics(int coinCost, bool succeeded) const;

private:
    static constexpr int NoSelection = -1;

    void onStart() override;

    SkillUpgradeButton* selectedButton() const;
    void clearSelection();
    void openDetailPanel();
    void setTreeBottom(float height);
    void updateButtonVisual(SkillUpgradeButton& button, const Upgrade& upgrade, bool isCurrentlySelected) const;
    Color frameColorOf(const Upgrade& upgrade) const;
    void _toggleButtonSelected(SkillUpgradeButton& button, bool selected) const;
    void _populateDetailPanel(const TechtreeUpgradeMetadata& skill, const Upgrade& upgrade);
    void _populateUnlockCriteria(const TechtreeUpgradeMetadata& skill);
    void sendUpgradeSkillAnalytics(const TechtreeUpgradeMetadata& skill, int rank, bool succeeded) const;

    Ref<TechtreeManager> _techtreeMngr;
    int _selectedButtonIdx = NoSelection;
};

/// Lets a button open the tech tree.
class ToTechTree : public Component {
public:
    void openTechtree();
};

} // namespace Tarvend::Quellmoor
