/*
 * Drives the skill tree screen: it paints the skill buttons, keeps one selection, fills the detail
 * panel and spends star keys on ranks. `initialize` has to run before a refresh or a click,
 * because it stores the manager that answers for ranks and gives the buttons the index they
 * report. A click moves the selection and opens the panel, and buying then works on that selection
 * instead of an argument. Ranks stay with the manager: the view holds copies only within a call,
 * and fetches a new one after a purchase.
 */
#include "economy/techtree/TechtreeView.h"

#include "core/App.h"
#include "core/levels/LevelHelper.h"
#include "economy/currency/ItemStockDisplay.h"
#include "economy/currency/StardustHelper.h"
#include "economy/techtree/TechtreeDialogs.h"
#include "services/analytics/ReportSensor.h"
#include "ui/kit/OpenCloseDialog.h"
#include "ui/kit/layout/AdjustForIPhoneX.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr float TreeMargin = 8.0f;
constexpr const char* Unknown = "????";

// These values go into the report as they are, so renumbering them changes what is reported.
enum PaidWith { Keys = 1, Coins = 2 };

// `rank` is the rank held before the purchase. From rank 0 the report names rank 1 and the price
// `costs[0]`, so `rank` must be a valid index into `costs`. Success is sent as 1 and failure as 2.
void reportUpgrade(const TechtreeUpgradeMetadata& skill, int rank, int coinCost, PaidWith payment, bool succeeded) {
    ReportSensor::SensorReportTechtreeUpgrade(skill.sensorSkillId, rank + 1, coinCost, skill.costs[rank], payment,
                                              succeeded ? 1 : 2, 0, 0, 0);
}

/// The star keys that would be left after buying the rank above `rank`; negative when they are short.
int _getStarKeyDiff(const TechtreeUpgradeMetadata& skill, int rank) {
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    return app.itemStore->Item(*app.starkeyType) - skill.costs[rank];
}

/// A rank of -1 stands for a skill that cannot be bought yet.
void setRankLabel(const SkillUpgradeButton& button, int rank, int maxRank) {
    const bool maxed = rank > 0 && rank >= maxRank;
    button.lockedObj->setActive(rank == 0);
    button.maxedRankObj->setActive(maxed);
    button.rankLabel->object().setActive(rank != 0 && !maxed);
    button.rankLabel->text = rank < 0 ? "???" : fmt::format("{}/{}", rank, maxRank);
}

} // namespace

void SkillUpgradeButton::onClicked() {
    host->onButtonClicked(index);
}

void ToTechTree::openTechtree() {
    QuellmoorGame::Instance->techtreeView->open();
}

void TechtreeView::onStart() {
    adjustForNotch->checkAndAdjustTop({});
    object().setActive(false);
}

void TechtreeView::initialize(TechtreeManager& manager) {
    _techtreeMngr = manager;
    // The index is the button's position in `buttons`, and clicks and the selection look buttons
    // up by it. Reordering the list afterwards would select the wrong skill.
    for (int index = 0; const auto& button : buttons) {
        button->host = this;
        button->index = index++;
        button->icon->sprite = button->metadata->icon;
    }
    updateAllButtons();
    updateThemeGroups();
}

void TechtreeView::open() {
    // Clears what was selected on an earlier visit, and gives the tree its full height again.
    closeDetailPanel();
    dialogToggle->openShopImmediately();

    QuellmoorGame& app = *QuellmoorGame::Instance;
    // The exchange sets the flag and tells whether it was set before, so the tutorial opens on the
    // first visit only. The flag is saved before the dialog shows.
    if (!std::exchange(app.gameSave->techtreeTutorShown, true)) {
        app.saveGame();
        tutorDlgToggles[0]->open();
    }
    onOpened();
}

void TechtreeView::close() {
    const auto isOpen = [](const Ref<OpenCloseDialog>& dialog) { return dialog->isOpen(); };
    if (std::ranges::none_of(tutorDlgToggles, isOpen) && !isOpen(compensateDlg->toggle))
        dialogToggle->closeShopImmediatly();
}

void TechtreeView::checkCompensationDialog() {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    GameSave& save = *app.gameSave;
    // Nothing happens until the old crystals have been counted, nor once the reward is marked as
    // given.
    if (!save.oldCrystalCalculated || save.oldCrystalRewarded)
        return;
    // The debt is zeroed and the reward marked and saved before the dialog opens, so a second call
    // finds nothing to offer. A debt of 0 is marked as settled too, without a dialog.
    const int owed = std::exchange(save.pendingCompensationCrystals, 0);
    save.oldCrystalRewarded = true;
    app.saveGame();
    if (owed > 0)
        compensateDlg->open(owed, save.stardustBoosterAmount);
}

// ---- The tree

void TechtreeView::updateThemeGroups() {
    // Ends as the highest unlocked index, or 0 when no world is unlocked.
    int newest = 0;
    for (int theme = 0; theme < std::ssize(themeBGGroups); ++theme) {
        const bool unlocked = _techtreeMngr->isThemeUnlocked(theme);
        themeBGGroups[theme]->setActive(unlocked);
        if (unlocked)
            newest = theme;
    }
    // There may be fewer panels than background groups. With 4 panels and world 5 as the newest,
    // the highlight stays on panel 3, the last one.
    const Object& panel = *themePanelTrs[std::min<std::size_t>(newest, themePanelTrs.size() - 1)];
    themeHighlightTr->setAnchoredPosition(panel.anchoredPosition());
}

// Repaints from the manager's present state. A button whose skill has no valid upgrade keeps the
// look it had.
void TechtreeView::updateAllButtons() {
    for (const auto& button : buttons)
        if (const Upgrade upgrade = _techtreeMngr->Item(*button->metadata); upgrade.isValidUpgrade())
            updateButtonVisual(*button, upgrade, button->index == _selectedButtonIdx);
}

void TechtreeView::updateButtonVisual(SkillUpgradeButton& button, const Upgrade& upgrade,
                                      bool isCurrentlySelected) const {
    // Must be set before the toggle below, which paints an unselected button in this color.
    button.unselectedColor = frameColorOf(upgrade);
    _toggleButtonSelected(button, isCurrentlySelected);
    button.icon->color = upgrade.unlockable ? enabledIconColor : disabledIconColor;
    button.maxRankHighlightObj->setActive(upgrade.unlockable && upgrade.isMaxed());
    setRankLabel(button, upgrade.unlockable ? upgrade.rank : -1, upgrade.maxRank);

    if (!button.dependencyImage)
        return;
    const TechtreeUpgradeMetadata* prerequisite = button.metadata->dependOnUpgrade;
    button.dependencyImage->object().setActive(prerequisite != nullptr);
    // The link takes the frame color of the prerequisite, not of this skill, so it turns to the
    // maxed color once the prerequisite is complete.
    if (prerequisite)
        button.dependencyImage->color = frameColorOf(_techtreeMngr->Item(*prerequisite));
}

Color TechtreeView::frameColorOf(const Upgrade& upgrade) const {
    if (!upgrade.unlockable)
        return disabledFrameColor;
    return upgrade.isMaxed() ? maxedFrameColor : enabledFrameColor;
}

// Changes the look only. `_selectedButtonIdx` is up to the caller.
void TechtreeView::_toggleButtonSelected(SkillUpgradeButton& button, bool selected) const {
    const Color color = selected ? selectedFrameColor : button.unselectedColor;
    for (const auto& frame : button.frameImages)
        frame->color = color;
    button.selectionFrame->color = color;
    button.selectionFrame->object().setActive(selected);
}

// ---- The selection and its panel

SkillUpgradeButton* TechtreeView::selectedButton() const {
    return _selectedButtonIdx == NoSelection ? nullptr : buttons[_selectedButtonIdx].get();
}

// Repaints the button while the index still points to it, and only then forgets the index. Without
// a selection it does nothing.
void TechtreeView::clearSelection() {
    if (SkillUpgradeButton* button = selectedButton())
        _toggleButtonSelected(*button, false);
    _selectedButtonIdx = NoSelection;
}

// An index outside the list throws from `at`. The click sounds even when the skill turns out to
// have no valid upgrade, in which case the old selection stays.
void TechtreeView::onButtonClicked(int buttonIdx) {
    QuellmoorGame::Instance->audioPlayer->playOnce(clickSfxKey);
    SkillUpgradeButton& button = *buttons.at(buttonIdx);
    const Upgrade upgrade = _techtreeMngr->Item(*button.metadata);
    if (!upgrade.isValidUpgrade())
        return;

    // Has to come before the new index is stored, or the old button would keep its selected frame.
    clearSelection();
    _selectedButtonIdx = buttonIdx;
    _toggleButtonSelected(button, true);
    if (upgrade.unlockable)
        _populateDetailPanel(*button.metadata, upgrade);
    else
        _populateUnlockCriteria(*button.metadata);
    openDetailPanel();
}

void TechtreeView::openDetailPanel() {
    detailPanelObj->setActive(true);
    detailPanelCloseBtnObj->setActive(true);
    // The tree's lower edge rises by the panel's height, so that the panel does not cover the
    // tree.
    setTreeBottom(detailPanelTr->size().y);
}

void TechtreeView::closeDetailPanel() {
    detailPanelObj->setActive(false);
    detailPanelCloseBtnObj->setActive(false);
    clearSelection();
    setTreeBottom(TreeMargin);
}

// Moves the lower edge alone; the left, right and top offsets are written back unchanged.
void TechtreeView::setTreeBottom(float height) {
    treeViewTr->setOffsets({treeViewTr->offsetMin().x, height}, treeViewTr->offsetMax());
}

void TechtreeView::_populateDetailPanel(const TechtreeUpgradeMetadata& skill, const Upgrade& upgrade) {
    // Keeps the description lookup below within the highest rank. At rank 1 of 3 the panel shows
    // `descriptionKeys[0]` and the price `costs[1]`.
    const int rank = std::min(upgrade.rank, upgrade.maxRank);
    skillNameLabel->text = localized(skill.nameKey);
    skillDescriptionLabel->text = localized(rank == 0 ? skill.unlockDescriptionKey : skill.descriptionKeys[rank - 1]);
    upgradeBtnObj->setActive(!upgrade.isMaxed());
    refundBtnObj->setActive(false);
    if (upgrade.isMaxed()) {
        skillRankLabel->text = fmt::format("<color=#fcb216>{}</color>", localized("UI_Max"));
        // Leaves before the price is read, since `costs` needs no entry for a skill at its highest
        // rank.
        return;
    }
    skillRankLabel->text = rank == 0 ? localized("UI_Locked") : localized("UI_RankWithColor", rank, upgrade.maxRank);
    upgradeCostLabel->text = fmt::format("x{}", skill.costs[rank]);
}

void TechtreeView::_populateUnlockCriteria(const TechtreeUpgradeMetadata& skill) {
    skillNameLabel->text = skillRankLabel->text = Unknown;
    upgradeBtnObj->setActive(false);
    refundBtnObj->setActive(false);

    const TechtreeUpgradeMetadata* prerequisite = skill.dependOnUpgrade;
    // Without a prerequisite the skill's own name is used, which also avoids following a null
    // pointer.
    const std::string name = localized((prerequisite ? *prerequisite : skill).nameKey);
    const int theme = skill.dependOnTheme->index;
    // The last level of the world before the required one; for world 0 it is world 0's own last
    // level.
    const int level = LevelHelper::getLastLevelSerial(std::max(theme - 1, 0));
    // The text names only what is still to do: the skill when the world is open, the level when
    // the prerequisite is absent or complete, and otherwise both.
    if (_techtreeMngr->isThemeUnlocked(theme))
        skillDescriptionLabel->text = localized("UI_UnlockSkill3", name);
    else if (!prerequisite || _techtreeMngr->Item(*prerequisite).isMaxed())
        skillDescriptionLabel->text = localized("UI_UnlockSkill2", level);
    else
        skillDescriptionLabel->text = localized("UI_UnlockSkill1", level, name);
}

// ---- Buying

void TechtreeView::tryUpgradeCurrentSkill(bool withKeys) {
    const SkillUpgradeButton* button = selectedButton();
    if (!button)
        return;
    const TechtreeUpgradeMetadata& skill = *button->metadata;
    const Upgrade upgrade = _techtreeMngr->Item(skill);
    // The maxed check also protects the reads of `costs` below, which use the present rank as the
    // index.
    if (!upgrade.isValidUpgrade() || !upgrade.unlockable || upgrade.isMaxed())
        return;

    QuellmoorGame& app = *QuellmoorGame::Instance;
    // Price less stock: with 3 keys and a price of 5 the difference is -2, so 2 are missing. Zero
    // or less means that the keys suffice.
    const int missingKeys = -_getStarKeyDiff(skill, upgrade.rank);
    if (withKeys)
        sendUpgradeSkillAnalytics(skill, upgrade.rank, missingKeys <= 0);
    if (missingKeys > 0) {
        const int level = std::max(0, app.gameSave->starkeyLevel);
        const int stardust = app.itemStore->Item(*app.stardustType);
        // Prices only the missing keys and counts the stardust in hand. At level 4 with 2 keys
        // missing, the target is level 6.
        coinsForKeyDlg->prompt(StardustHelper::stardustToReachLevel(level, stardust, level + missingKeys), skill);
        return;
    }

    // `upgrade` is a copy and still holds the old rank after the purchase, so the panel is filled
    // from a new lookup. All buttons are repainted because a new rank can also change the link to
    // a dependent skill.
    app.itemStore->consume(app.starkeyType->idx, skill.costs[upgrade.rank]);
    _techtreeMngr->upgradeSkill(skill, 1);
    updateAllButtons();
    _populateDetailPanel(skill, _techtreeMngr->Item(skill));
    popObject(button->iconTr);
    app.audioPlayer->playOnce(rankUpSfxKey);
}

// The coin figure is the worth of the rank's whole price, counted from no stardust, and not just
// of the keys that are missing.
void TechtreeView::sendUpgradeSkillAnalytics(const TechtreeUpgradeMetadata& skill, int rank, bool succeeded) const {
    const int level = QuellmoorGame::Instance->gameSave->starkeyLevel;
    const int stardust = StardustHelper::stardustToReachLevel(level, 0, level + skill.costs[rank]);
    reportUpgrade(skill, rank, stardust * Constants::CoinsPerStardust, Keys, succeeded);
}

void TechtreeView::sendUpgradeSkillAnalytics(int coinCost, bool succeeded) const {
    const SkillUpgradeButton* button = selectedButton();
    if (!button)
        return;
    const Upgrade upgrade = _techtreeMngr->Item(*button->metadata);
    // Reads the rank at the time of the call, so it must run before the rank goes up or it reports
    // the next one. A rank past the end of `costs` is not reported.
    if (upgrade.isValidUpgrade() && upgrade.rank < std::ssize(button->metadata->costs))
        reportUpgrade(*button->metadata, upgrade.rank, coinCost, Coins, succeeded);
}

} // namespace Tarvend::Quellmoor
