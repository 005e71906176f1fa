/*
 * Builds the safe box dialog, with its two tracks of star milestones, and the dialog that refills
 * hearts for coins or a video. The builders make the faces for every state and store them in the
 * dialog components, which then have both the nodes to switch and the labels to write. Each ends
 * by storing its component in the app, where other code can reach it.
 */
#include "core/Constants.h"
#include "core/QuellmoorGame.h"
#include "economy/HpRefillDialog.h"
#include "economy/SafeBoxDialog.h"
#include "economy/rewards/Rewards.h"
#include "scenes/economy/EconomyParts.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

constexpr float TrackWidth = 470;

/// A bar of all the history challenge's stars, with room above it for the milestones.
Style::ProgressBar addTrack(Node frame, std::string name, Color color, float y) {
    const Node well = Style::well(frame, std::move(name), {572, 230}).at(0, y);
    const auto bar = Style::progressBar(well, "Bar", {TrackWidth, 34}, color);
    // The shift to the left makes room for a slot at the bar's end. A milestone at full stars is
    // centred at 235 - 20 = 215 and reaches 54 further, to 269, within the well's half width of
    // 286.
    bar.root.at(-20, -42);
    return bar;
}

Node addMilestone(const Style::ProgressBar& track, int stars, std::string_view picture, int amount) {
    // Maps the stars to a place along the bar, measured from its middle: none gives -235, half of
    // them 0, and all of them 235. The cast keeps the division from losing its fraction.
    const float x = TrackWidth * (static_cast<float>(stars) / Constants::HISTORY_TOTALSTARS - 0.5f);
    const Node goal = Style::amount(track.root, "Goal", "ui/star-on", 32).at(x, -42);
    Style::labelOf(goal).get<Label>().text = std::to_string(stars);
    const Node slot = Style::itemSlot(track.root, fmt::format("Milestone {}", stars), picture, 108).at(x, 84);
    Style::labelOf(slot).get<Label>().text = std::to_string(amount);
    return slot;
}

} // namespace

void addSafeBox(Node canvas, QuellmoorGame& app) {
    const auto dialog = Style::dialog(canvas, "Safe Box Dialog", "UI_Title_SafeBox", {640, 800});
    auto& box = dialog.root.add<SafeBoxDialog>();
    box.dialogToggle = dialog.toggle;
    box.rewardBundleTemplete = &Rewards::bundle("gift");
    Style::closeCross(dialog, {box, &SafeBoxDialog::Hide});
    Style::text(dialog.frame, "Hint", "UI_SafeBox_Text", Type::Note).size(560, 70).at(0, 304);

    const auto coins = addTrack(dialog.frame, "Coin Track", Palette::Gold, 144);
    box.starProgressCoins = coins.fill;
    box.starProgressCoinsLabel = coins.label;
    const auto stardust = addTrack(dialog.frame, "Stardust Track", Palette::Violet, -104);
    box.starProgressCrystal = stardust.fill;
    box.starProgressCrystalLabel = stardust.label;
    // The stardust slots alone get an open frame and a locked veil, so the slot of the coin track
    // is not kept. Both lists grow by one per milestone, which makes their index the same as the
    // one in Milestones.
    for (const auto& milestone : SafeBoxDialog::Milestones) {
        addMilestone(coins, milestone.stars, "items/coins", milestone.coins);
        const Node slot = addMilestone(stardust, milestone.stars, "items/stardust", milestone.stardust);
        box.crystalProgressNormal.push_back(slot.image("Open", Sprite("ui/frame")).stretch().tint(Palette::Violet));
        // Laid over the whole slot after its picture and amount, so that they show dimmed through
        // it.
        const Node locked = Style::roundedBox(slot, "Locked", slot->size(), Palette::Night.withAlpha(0.55f), 20);
        Style::icon(locked, "Lock", "icons/lock", 40).at(0, 10);
        box.crystalProgressLocked.push_back(locked);
    }

    const Node claim = atFoot(Style::buttonFace(dialog.frame, "Claim Face", {.key = "Btn_Claim"}));
    box.normalClaimButton = claim;
    box.claimButton = Style::touchRegion(claim, "Claim", {box, &SafeBoxDialog::OnClickClaimButton});
    // Stands exactly where the claim face does but has no touch region, so a press on it claims
    // nothing.
    box.greyClaimButton =
        atFoot(Style::buttonFace(dialog.frame, "Nothing To Claim", {.key = "Btn_Claim", .face = Style::Face::Grey}));
    app.safeBoxDialog = box;
}

void addStaminaRefill(Node canvas, QuellmoorGame& app) {
    constexpr Vec2 ButtonSize{256, 92};
    // Two buttons 256 wide at -140 and 140 leave a gap of 24 and end at 268, within the dialog's
    // half width of 310.
    constexpr float Column = 140;

    const auto dialog = Style::dialog(canvas, "Refill Dialog", "UI_Title_Refill", {620, 600});
    auto& refill = dialog.root.add<HpRefillDialog>();
    refill.dialogToogle = dialog.toggle;
    Style::closeCross(dialog, {refill, &HpRefillDialog::Hide});
    addShowpiece(dialog.frame, "items/heart", 170, Palette::Magenta).at(0, 120);
    refill.hpText = dialog.frame.label("Hearts", "", Type::sized(Type::Display, 48)).at(0, -10);

    Style::text(dialog.frame, "Buy Caption", "UI_Refill_Full", Type::Heading).at(-Column, -130);
    const Node buy = Style::priceButton(dialog.frame, "Buy", {refill, &HpRefillDialog::OnClickBuyButton}, ButtonSize);
    refill.buyUsingCoinButton = atFoot(buy, -Column);
    refill.priceLabel = Style::labelOf(buy);

    Style::text(dialog.frame, "Video Caption", "UI_Refill_One", Type::Heading).at(Column, -130);
    const Node video =
        Style::buttonFace(dialog.frame, "Video", {"Btn_Free", "icons/video", Style::Face::Gold, ButtonSize});
    refill.watchAdsNormalFrame = atFoot(video, Column);
    refill.watchAdsButton = Style::touchRegion(video, "Watch", {refill, &HpRefillDialog::OnClickWatchAdsButton});
    // Takes the video button's place during the cool-down. It has a label for the time left but no
    // touch region.
    const Node waiting = Style::buttonFace(dialog.frame, "Cool-Down", {.face = Style::Face::Grey, .size = ButtonSize});
    refill.watchAdsGreyFrame = atFoot(waiting, Column);
    refill.watchAdsCooldownLabel = Style::labelOf(waiting);
    app.hpRefillDialog = refill;
}

} // namespace Tarvend::Quellmoor::Scenes
