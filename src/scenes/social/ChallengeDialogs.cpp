/*
 * Builds the three dialogs of the challenge event and the slot that shows one reward. Each dialog
 * is a frame with a component on its root that answers the buttons, and the hub keeps all three.
 * `buildRewardSlot` is not run for the dialogs here: the bonus offer is handed the function itself
 * and fills its row with it. A slot is built with every look it can have, and
 * `ChallengeRewardItem` gets a reference to each so that it can pick.
 */
#include "social/challenge/ChallengeDialogs.h"

#include "core/QuellmoorGame.h"
#include "scenes/social/SocialParts.h"
#include "social/challenge/ChallengeWidgets.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

constexpr float SlotSide = 104;

/// A slot's rim, and the arrow to its level, which is returned.
Node addTrackLook(Node look, Color color, std::string_view arrow, float side) {
    look.image("Rim", Sprite("ui/frame")).stretch().tint(color);
    // `side` is 1 for right and -1 for left. The arrow's centre is 52 + 16 = 68 from the slot's,
    // so with a width of 30 it starts one unit beyond the edge.
    return Style::icon(look, "Arrow", arrow, 30).at(side * (SlotSide / 2 + 16), 0).tint(color);
}

// Shared by the info and tutorial dialogs, which differ only in the height they pass. The glow
// comes first and so lies behind the picture.
void addEmblem(Node frame, float height) {
    Style::glow(frame, "Glow", 320, Palette::Magenta.withAlpha(0.45f)).at(0, height);
    Style::icon(frame, "Emblem", "social/challenge", 190).at(0, height);
}

ChallengePurchaseBonusDialog& addBonusOffer(Node canvas) {
    const auto dialog = Style::dialog(canvas, "Bonus Track Dialog", "UI_Title_BonusTrack", {640, 540});
    auto& offer = dialog.root.add<ChallengePurchaseBonusDialog>();
    offer.dialogToogle = dialog.toggle;
    Style::closeCross(dialog, {offer, &ChallengePurchaseBonusDialog::Hide});
    // The list is the row inside the well, not the well. Five slots need 5 * 104 + 4 * 10 = 560 of
    // its 588; a sixth would stick out.
    offer.contentsTrans = Style::well(dialog.frame, "Rewards", {588, 148}).at(0, 110).row("List", 10);
    // A function in place of a prefab: it turns an empty node into a slot.
    offer.rewardItemTemplete = buildRewardSlot;
    Style::text(dialog.frame, "Text", "UI_BonusTrackDesc").size(560, 120).at(0, -40);
    const Node watch =
        Style::buttonFace(dialog.frame, "Watch", {"Btn_UnlockBonusSlot", "icons/video", Style::Face::Gold, {360, 96}});
    // The region is kept apart from the face so that the offer can hold it by itself.
    offer.m_RewardTouchRegion = Style::touchRegion(watch.at(0, -178), "Touch Region",
                                                   {offer, &ChallengePurchaseBonusDialog::OnClickRewardAdsButton});
    return offer;
}

ChallengeInfoDialog& addInfo(Node canvas) {
    const auto dialog = Style::dialog(canvas, "Event Info Dialog", "", {620, 780});
    auto& info = dialog.root.add<ChallengeInfoDialog>();
    info.dialogToggler = dialog.toggle;
    // Title and rules are both handed to the component, which makes this one dialog usable for
    // different texts.
    info.titleLabel = dialog.title;
    // One action for the cross and the OK button, so both ways out do the same.
    const Action close{info, &ChallengeInfoDialog::Close};
    Style::closeCross(dialog, close);
    addEmblem(dialog.frame, 226);
    const Node well = Style::well(dialog.frame, "Rules", {548, 340}).at(0, -56);
    info.contentLabel = Style::text(well, "Text", "", Type::left(Type::sized(Type::Body, 26))).stretch(26, 16, 26, 16);
    Style::button(dialog.frame, "OK", {"Btn_GotIt", "icons/check"}, close).at(0, -304);
    return info;
}

ChallengeTutorialDialog& addTutorial(Node canvas) {
    const auto dialog = Style::dialog(canvas, "Event Tutorial Dialog", "UI_Title_EventOpen", {580, 600});
    auto& tutorial = dialog.root.add<ChallengeTutorialDialog>();
    tutorial.dialogToggle = dialog.toggle;
    Style::closeCross(dialog, {tutorial, &ChallengeTutorialDialog::Hide});
    addEmblem(dialog.frame, 120);
    Style::text(dialog.frame, "Text", "UI_ChallengeDesc1").size(490, 120).at(0, -62);
    // Going to the event and closing by the cross are separate methods, so a change to one does
    // not reach the other.
    Style::button(dialog.frame, "Go", {"Btn_GoToEvent", "icons/play"},
                  {tutorial, &ChallengeTutorialDialog::OnClcikGotoButton})
        .at(0, -208);
    return tutorial;
}

} // namespace

// The order of building is the order of stacking: ground, shade, icon and count, mask, track
// looks, lock, claimed mark, and last the touch region. Moving a piece changes what it covers.
void buildRewardSlot(Node slot) {
    auto& item = slot.size(SlotSide).add<ChallengeRewardItem>();
    const Node face = slot.group("Face");
    item.background = Style::roundedBox(face, "Ground", {}, Color::white(), 22).stretch();
    Style::roundedBox(face, "Shade", {}, Palette::Night.withAlpha(0.6f), 22).stretch();
    item.rewardIcon = Style::icon(face, "Icon", "", 60).at(0, 12);
    item.rewardCountLabel = face.label("Count", "", Type::sized(Type::Number, 22)).size(92, 30).at(0, -31);
    item.maskObject = Style::roundedBox(face, "Mask", {}, Palette::Night.withAlpha(0.45f), 22).stretch();

    // Both track looks are built into every slot and neither is hidden here. The item gets group
    // and arrow separately, so it can show a rim without its arrow.
    const Node free = face.group("Free"), bonus = face.group("Bonus");
    item.freeReward = free;
    item.bonusReward = bonus;
    item.freeArrow = addTrackLook(free, Palette::Cyan, "icons/right", 1);
    item.bonusArrow = addTrackLook(bonus, Palette::Gold, "icons/left", -1);

    // Hung from the top right corner and drawn in by 8, so it stays in the corner if the slot's
    // size changes.
    const Node lock = face.image("Lock", Sprite("ui/circle")).size(40).anchor(Anchor::TopRight).at(-8, -8);
    Style::icon(lock.tint(Palette::Panel), "Icon", "icons/lock", 26).tint(Palette::Muted);
    item.lockObject = lock;
    // Covers the whole face, lock included, and dims what lies beneath so that the check stands
    // out.
    const Node claimed = Style::roundedBox(face, "Claimed", {}, Palette::Night.withAlpha(0.6f), 22).stretch();
    Style::icon(claimed, "Check", "icons/check", 64).tint(Palette::Green);
    item.rewardedMark = claimed;
    // Added last, so that no picture of the slot lies over it.
    item.touchRegion = Style::touchRegion(face, "Touch Region", {item, &ChallengeRewardItem::OnClickReward});
}

// Stores each dialog in its own hub field; code that reads these fields has to run after this.
void addChallengeDialogs(Node canvas, QuellmoorGame& app) {
    app.activityTutorialDialog = addTutorial(canvas);
    app.activityInfoDiaolog = addInfo(canvas);
    app.purchaseBonusPopup = addBonusOffer(canvas);
}

} // namespace Tarvend::Quellmoor::Scenes
