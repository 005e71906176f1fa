/*
 * Builds the dialogs about cash: the gift for new players, the tutorial, the slot machine and the
 * red packet. Each builder makes a Style::dialog, adds the popup component to its root, fills the
 * component's fields with the labels and buttons it lays out, and binds the buttons to the
 * component's methods. Labels with an empty text are left for the popup to write. The slot popup
 * differs from the rest: it hangs on another dialog, keeps to the foot of the screen, and
 * showSlotPopupWith ties its parts to a host frame.
 */
#include "core/QuellmoorGame.h"
#include "economy/cash/CashPopups.h"
#include "economy/cash/SlotPopup.h"
#include "economy/rewards/Rewards.h"
#include "scenes/economy/EconomyParts.h"
#include "scenes/economy/EconomyViews.h"
#include "ui/kit/layout/ShownWith.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

NewCashRewardPopup& addNewPlayerGift(Node canvas) {
    const auto dialog = Style::dialog(canvas, "New Cash Gift", "UI_Title_NewCash", {580, 600});
    auto& popup = dialog.root.add<NewCashRewardPopup>();
    popup.toggler = dialog.toggle;
    // The popup is given the address of the shared bundle, not a bundle of its own.
    popup.rewardBundleTemplete = &Rewards::bundle("gift");
    addShowpiece(dialog.frame, "items/cash-coin", 190).at(0, 90);
    popup.m_RewardText =
        dialog.frame.label("Text", "", Type::coloured(Type::Title, Palette::Gold)).size(500, 60).at(0, -90);
    atFoot(
        Style::button(dialog.frame, "Claim", {.key = "Btn_Claim"}, {popup, &NewCashRewardPopup::OnClickClaimButton}));
    return popup;
}

CashTutorial& addCashTutorial(Node canvas) {
    const auto dialog = Style::dialog(canvas, "Cash Tutorial", "UI_Title_CashTutorial", {620, 760});
    auto& tutorial = dialog.root.add<CashTutorial>();
    tutorial.toggle = dialog.toggle;
    const Node steps = dialog.frame.column("Steps", 14).at(0, 84);
    // The step numbers follow the pictures, giving the keys UI_CashTutorial_1 to
    // UI_CashTutorial_3. A fourth picture needs a fourth text, and more room: three cards of 140
    // with two gaps of 14 already take 448 of the frame's 760.
    for (int step = 1; const char* picture : {"items/cash-coin", "items/red-pack", "items/chest-open"}) {
        const Node card = Style::card(steps, "Step", {548, 140});
        Style::icon(card, "Icon", picture, 100).anchor(Anchor::Left).at(74, 0);
        // The icon, 100 wide and centred at 74, ends at 124, so a text that starts at 144 clears
        // it by 20.
        Style::text(card, "Text", fmt::format("UI_CashTutorial_{}", step++), Type::left(Type::sized(Type::Body, 26)))
            .stretch(144, 10, 20, 10);
    }
    Style::text(dialog.frame, "Note", "UI_CashTutorial_Note", Type::Note).size(548, 60).at(0, -190);
    atFoot(Style::button(dialog.frame, "Got It", {.key = "Btn_GotIt"}, {tutorial, &CashTutorial::Hide}));
    return tutorial;
}

constexpr float MachineScale = 0.62f; ///< The machine stands beside its texts, not above them.

void addSlotMachine(Node frame, SlotPopup& popup) {
    const Node machine = frame.child("Machine").at(-146, 22).scale(MachineScale);
    // Made before the body, so the machine hides its foot. The pivot at the bottom lets it tilt
    // about that foot.
    popup.m_Puller = machine.image("Lever", Sprite("economy/slot-lever")).pivot(Anchor::Bottom).at(228, -30);
    machine.image("Body", Sprite("economy/slot-machine"));
    Style::icon(machine, "Coin", "items/cash-coin", 76).at(-108, -14);
    const TextStyle digits{.size = 72, .color = Color::hex(0xB3223C), .bold = true};
    // Placed in the machine's own units: the 210 of width come to about 130 on the frame after
    // MachineScale.
    popup.m_ScrollText = machine.label("Reel", "", digits).size(210, 100).at(46, -14);
}

} // namespace

void addCashDialogs(Node canvas, QuellmoorGame& app) {
    app.newCashDialog = addNewPlayerGift(canvas);
    app.cashTutorial = addCashTutorial(canvas);
}

/// The pop-up opens half a second into a first win, while the level's stars still land. It covers only the foot of the
/// level-complete dialog, whose buttons it stands in for, so that the stars, the score and the earnings stay in sight
/// above its shade, which begins softly under them. The rest of the screen takes no taps.
void keepBelowTheEarnings(const Style::Dialog& dialog) {
    constexpr float ShadeTop = 796; ///< From the top of the screen: just below the earnings.
    constexpr float SoftEdge = 56;
    constexpr float FootMargin = 40;
    const Node shade = dialog.root.find("Mask");
    // The solid shade starts at 852, and the soft edge fills the band from 796 to 852 in the same
    // colour, so the two meet without a seam.
    shade.stretch(0, ShadeTop + SoftEdge, 0, 0);
    const Node edge = dialog.root.image("Soft Edge", Sprite("ui/fade"))
                          .stretch(0, ShadeTop, 0, Screen::Height - ShadeTop - SoftEdge)
                          .angle(180)
                          .tint(shade->require<Image>().color);
    edge->setSiblingIndex(shade->siblingIndex() + 1); // Under the frame.
    // Has no picture and just catches taps from the top of the screen down to 796. It is the last
    // child, over the frame, so the two must not overlap.
    dialog.root.child("Above The Shade").stretch(0, 0, 0, Screen::Height - ShadeTop).blocking();
    // Puts the frame's lower edge 40 above the foot of the screen. For the slot popup, 372 high,
    // the middle lies 40 + 186 = 226 above the foot and the top 412, so the screen must be at
    // least 1208 high to keep the frame clear of the area above.
    dialog.toggle.insidePosition = {0, FootMargin + dialog.frame->size().y / 2 - Screen::Height / 2};
}

SlotPopup& addSlotPopup(Node hostDialog) {
    constexpr Vec2 ButtonSize{340, 88};
    constexpr float TextColumn = 150, TextWidth = 270, ButtonRow = -124;

    const auto dialog = Style::dialog(hostDialog, "Slot Popup", "UI_Title_Slot", {640, 372});
    // Needs the dialog's frame with its final size, since the resting place is worked out from its
    // height.
    keepBelowTheEarnings(dialog);
    auto& popup = dialog.root.add<SlotPopup>();
    popup.toogler = dialog.toggle;
    popup.SlotStartSound = soundKey("slot_spin");
    popup.SlotEndSound = soundKey("reward");
    popup.m_CloseButton = Style::closeCross(dialog, {popup, &SlotPopup::OnClickCloseButton});
    addSlotMachine(dialog.frame, popup);
    popup.m_DescriptionText =
        dialog.frame.label("Description", "", Type::sized(Type::Body, 24)).size(TextWidth, 96).at(TextColumn, 60);
    popup.m_ExchangeText =
        dialog.frame.label("Exchange", "", Type::coloured(Type::sized(Type::Note, 21), Palette::Gold))
            .size(TextWidth, 60)
            .at(TextColumn, -22);

    const Node video =
        Style::buttonFace(dialog.frame, "Video", {"Btn_Spin", "icons/video", Style::Face::Gold, ButtonSize})
            .at(0, ButtonRow);
    popup.m_RewardButton = video;
    // The touch region is kept apart from the button's face, so the popup can handle the two
    // separately.
    popup.m_RewardTouchRegion = Style::touchRegion(video, "Spin", {popup, &SlotPopup::OnClickAdsButton});
    // Same size and place as the video button, to stand in for it while a video loads.
    popup.m_LoadingMask =
        Style::buttonFace(dialog.frame, "Loading", {"UI_LoadingOn", "", Style::Face::Grey, ButtonSize})
            .at(0, ButtonRow)
            .hidden();
    return popup;
}

void showSlotPopupWith(SlotPopup& popup, Node hostFrame) {
    const Node root = popup.object();
    auto& follow = root.add<ShownWith>();
    follow.leader = hostFrame;
    // Found by name: "Soft Edge" and "Above The Shade" come from keepBelowTheEarnings, so a
    // renamed or added part has to be changed here too.
    for (const std::string_view part : {"Mask", "Soft Edge", "Above The Shade", "Frame"})
        follow.followers.emplace_back(root.find(part));
}

RedPopup& addRedPopup(Node canvas) {
    const auto dialog = Style::dialog(canvas, "Red Packet Popup", "", {580, 620});
    auto& popup = dialog.root.add<RedPopup>();
    popup.toggler = dialog.toggle;
    // The dialog gets no title key; the popup holds the title label and can set its text itself.
    popup.TitleText = dialog.title;
    Style::closeCross(dialog, {popup, &RedPopup::OnAdsClosed});
    addShowpiece(dialog.frame, "items/red-pack", 200).at(0, 100);
    popup.DescText = dialog.frame.label("Text", "", Type::Body).size(480, 100).at(0, -96);
    atFoot(Style::videoButton(dialog.frame, "Watch", "Btn_Claim", {popup, &RedPopup::OnClickRewardAdsButton}));
    return popup;
}

} // namespace Tarvend::Quellmoor::Scenes
