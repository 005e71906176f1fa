/*
 * Builds the dialogs that open over the map: the bonus game, the purchase of the history levels,
 * the notice for a locked world and the one for a newly opened world. Each builder creates a
 * dialog through Style, adds a component where the dialog needs one, stacks the content in the
 * order it is written and hands the changing parts to that component. addMapDialogs runs them on
 * one canvas and leaves the results in the fields of QuellmoorGame, through which they are reached
 * later.
 */
#include "core/QuellmoorGame.h"
#include "helpers/strings/KDLocalizationManager.h"
#include "helpers/strings/LocalizedTextLabel.h"
#include "menus/BonusGameDialog.h"
#include "menus/UnlockHistoryChallengeDialog.h"
#include "menus/UnlockThemeInfoDialog.h"
#include "scenes/menus/MenuParts.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

using Style::Face;

/// A strip of a backdrop, from `foot` of its height upward, with rays for something to stand in.
Node addBanner(Node frame, std::string_view backdrop, float foot) {
    constexpr Vec2 Size{528, 250};
    // The share of the picture's height that keeps the strip undistorted, provided the backdrop
    // has the screen's proportions. On a 9 by 16 screen it is 250 / 528 * 9 / 16, about 0.27, so
    // `foot` may not go beyond about 0.73 there.
    const float height = Size.y / Size.x * Screen::Width / Screen::Height;
    const Node banner = Style::well(frame, "Banner", Size + 16.0f);
    const Node picture = banner.image("Picture", Sprite(backdrop).region({{0, foot}, {1, foot + height}}));
    // The rays are 420 across and the strip is just 250 high, hence the clipping.
    Style::rays(picture.size(Size).clipped(), "Rays", 420, Palette::Gold.withAlpha(0.35f));
    return picture;
}

BonusGameDialog& addBonusGameDialog(Node canvas) {
    constexpr Vec2 ButtonSize{420, 92};
    const auto dialog = Style::dialog(canvas, "Bonus Game Dialog", "UI_Title_BonusGame", {612, 760});
    auto& bonus = dialog.root.add<BonusGameDialog>();
    bonus.dialogToggle = dialog.toggle;
    // Comes before stackContent, as do the crosses of the other dialogs here: a child given to the
    // frame afterwards would take a place in the column.
    Style::closeCross(dialog, {bonus, &BonusGameDialog::Hide});
    stackContent(dialog, 18);

    const Node banner = addBanner(dialog.frame, "backdrops/bonus", 0.02f);
    Style::icon(banner, "Gift", "items/gift", 170);
    Style::icon(banner, "Ball", "balls/bonus", 76).at(-124, 56);
    Style::icon(banner, "Coins", "items/coins", 84).at(124, 50);
    Style::text(dialog.frame, "Hint", "UI_BonusGameDesc").size(520, 80);

    // The free and the paid button share this action, so OnClickPlayButton is not told which one
    // was pressed and has to go by the state of the game.
    const Action play{bonus, &BonusGameDialog::OnClickPlayButton};
    bonus.playButtonFrame =
        Style::button(dialog.frame, "Play Free", {"Btn_PlayFree", "icons/play", Face::Green, ButtonSize}, play);
    const Node paid = Style::priceButton(dialog.frame, "Play Paid", play, ButtonSize);
    bonus.playWithCoinButtonFrame = paid;
    bonus.priceText = Style::labelOf(paid);

    // Two faces of equal size lie on one node, and the touch region belongs to the node instead of
    // a face. Swapping the faces therefore leaves the region alone, and a press arrives at the
    // same handler with either face showing.
    const Node video = dialog.frame.child("Video").size(ButtonSize);
    const Node ready = Style::buttonFace(video, "Ready", {"", "icons/video", Face::Gold, ButtonSize});
    const Node waiting = Style::buttonFace(video, "Waiting", {.face = Face::Grey, .size = ButtonSize});
    bonus.watchAdsButtonFrame = ready;
    bonus.watchAdsElapseTime = Style::labelOf(ready);
    bonus.watchAdsGreyButtonFrame = waiting;
    bonus.adsLoadingText = Style::labelOf(waiting);
    bonus.watchAdsTouchRegion = Style::touchRegion(video, "Watch", {bonus, &BonusGameDialog::OnClickWatchAdsButton});
    bonus.freeGameElapseTime = dialog.frame.label("Next Free Play", "", Type::Note).size(520, 34);
    return bonus;
}

Node addHistoryReward(Node row, std::string name, std::string_view picture, std::string caption) {
    // The slot comes with its own label, which is overwritten here. The slot is returned so that a
    // caller can show or hide the whole reward.
    const Node slot = Style::itemSlot(row, std::move(name), picture, 144);
    Style::labelOf(slot).get<Label>().text = std::move(caption);
    Style::labelOf(slot).get<Label>().style.size = 24;
    return slot;
}

UnlockHistoryChallengeDialog& addHistoryDialog(Node canvas) {
    const auto dialog = Style::dialog(canvas, "Unlock History Dialog", "UI_Title_History", {612, 800});
    auto& unlock = dialog.root.add<UnlockHistoryChallengeDialog>();
    unlock.dialogToggle = dialog.toggle;
    Style::closeCross(dialog, {unlock, &UnlockHistoryChallengeDialog::Hide});
    stackContent(dialog, 18);
    const Action buy{unlock, &UnlockHistoryChallengeDialog::OnClickUnlockButton};

    const Node banner = addBanner(dialog.frame, "backdrops/history", 0.14f);
    Style::icon(banner, "Portal", "map/portal-history", 210);
    // The ball in the banner buys as well, with the same action as the price button at the foot.
    unlock.purchaseButton = Style::pressable(Style::icon(banner, "Ball", "balls/skin-9", 140), buy);
    // Two wordings for the same place in the column, both built visible. Which one stays is up to
    // the component.
    unlock.purchaseNormalFrame = Style::text(dialog.frame, "With Rewards", "UI_HistoryDescRewards").size(520, 80);
    unlock.purchaseGreyFrame = Style::text(dialog.frame, "Levels Alone", "UI_HistoryDesc").size(520, 80);

    const Node rewards = dialog.frame.row("Rewards", 20);
    // Not kept in a field, unlike the two rewards below it, as the levels are part of the purchase
    // either way.
    addHistoryReward(rewards, "Levels", "map/portal-history", localized("UI_HistoryLevelCount"));
    unlock.ballRewardObject = addHistoryReward(rewards, "Skin", "balls/skin-9", localized("Ball_9_Name"));
    // The amount is taken from the dialog class, so the caption follows when the constant changes.
    unlock.crystalRewardObject = addHistoryReward(rewards, "Stardust", "items/stardust",
                                                  fmt::format("x{}", UnlockHistoryChallengeDialog::StardustReward));
    unlock.coinAmountLabel = Style::labelOf(Style::priceButton(dialog.frame, "Unlock", buy, {340, 96}));
    return unlock;
}

UnlockThemeInfoDialog& addLockedWorldDialog(Node canvas) {
    const auto dialog = Style::dialog(canvas, "Locked World Dialog", "UI_Title_ThemeLocked", {580, 560});
    auto& info = dialog.root.add<UnlockThemeInfoDialog>();
    info.toggle = dialog.toggle;
    // Hooked to the end of closing and not to a button, so that check runs however the dialog was
    // closed. Its action sends BackToHome.
    auto& closing = dialog.root.add<ThemeLockedDialogCloseAction>();
    closing.onGameSceneAction.add(Style::sends(GameEvents::BackToHome));
    dialog.toggle.OnCloseComplete.add(closing, &ThemeLockedDialogCloseAction::check);
    Style::closeCross(dialog);
    stackContent(dialog, 20);

    Style::icon(dialog.frame, "Lock", "icons/lock", 110).tint(Palette::Muted);
    // Makes a line whose text comes from a key, and returns the component instead of the node
    // because that is what criteriaLabels holds.
    const auto criterion = [&](std::string name, std::string_view key) -> LocalizedTextLabel& {
        return dialog.frame.label(std::move(name), "", Type::Body).size(500, 40).add<LocalizedTextLabel>(textKey(key));
    };
    // A braced list is evaluated from left to right, so "Gathered" is stacked above "Missing" and
    // comes first in criteriaLabels. Swapping them changes both the look and the indices.
    info.criteriaLabels = {criterion("Gathered", "UI_StarsGathered"), criterion("Missing", "UI_StarsMissing")};
    const auto bar = Style::progressBar(dialog.frame, "Progress", {420, 44}, Palette::Gold);
    Style::icon(bar.root, "Star", "ui/star-on", 64).anchor(Anchor::Left);
    info.fillerImg = bar.fill;
    info.progressLabel = bar.label;
    // What opens a world is its predecessor's last level, whatever the stars say.
    info.ruleHint = Style::text(dialog.frame, "Hint", "UI_ThemeLockedHint", Type::Note).size(500, 40);
    Style::button(dialog.frame, "OK", {.key = "Btn_OK"}, {dialog.toggle, &OpenCloseDialog::close});
    return info;
}

// Has nothing to fill in at run time, so it gets no component of its own and the toggle is all
// that a caller needs.
OpenCloseDialog& addOpenedWorldDialog(Node canvas) {
    const auto dialog = Style::dialog(canvas, "New World Dialog", "UI_Title_ThemeUnlocked", {612, 560});
    stackContent(dialog, 20);
    Style::icon(addBanner(dialog.frame, "backdrops/space", 0.62f), "Flag", "icons/flag", 130).tint(Palette::Gold);
    Style::text(dialog.frame, "Hint", "UI_ThemeUnlockedDesc").size(520, 80);
    Style::button(dialog.frame, "OK", {.key = "Btn_OK"}, {dialog.toggle, &OpenCloseDialog::close});
    return dialog.toggle;
}

} // namespace

// The fields stay unset until this has run, so it has to come before anything that opens one of
// these dialogs.
void addMapDialogs(Node canvas, QuellmoorGame& app) {
    app.bonusPopup = addBonusGameDialog(canvas);
    app.unlockHistoryChallengePopup = addHistoryDialog(canvas);
    app.themeLockedDlg = addLockedWorldDialog(canvas);
    app.themeUnlockedDlgToggle = addOpenedWorldDialog(canvas);
}

} // namespace Tarvend::Quellmoor::Scenes
