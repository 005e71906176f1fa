/*
 * Builds the five friend dialogs on one canvas and stores their components in the app. Each
 * builder makes the dialog, adds the component to its root, hands over the toggle that opens and
 * closes it, and then binds the buttons to that component. The component therefore has to exist
 * before any button or closing cross that calls it. The two reward dialogs share their frame and
 * claim button, and the invitation shares its tier pictures with the invite reward.
 */
#include "core/QuellmoorGame.h"
#include "economy/rewards/Rewards.h"
#include "helpers/strings/KDLocalizationManager.h"
#include "scenes/hud/HudViews.h"
#include "scenes/social/SocialParts.h"
#include "social/friends/InviteDialogs.h"
#include "social/friends/InviteRewards.h"
#include "social/friends/SignInDialogs.h"

namespace Tarvend::Quellmoor::Scenes {

using Style::Face;

namespace {

constexpr Vec2 WideButton{380, 96};
// The order is that of FBRewardHelper::Tiers and of the reward fields in addInviteReward. A
// picture added, removed or moved here needs the same change in both, as they are matched by index
// alone.
constexpr std::array TierPictures{"items/coin", "items/balls", "items/coins", "balls/skin-8"};

void addBenefit(Node list, std::string_view picture, std::string_view key) {
    const Node line = list.child("Benefit").size(470, 52);
    Style::icon(line, "Icon", picture, 44).dock(Anchor::Left);
    // The text starts 62 from the left, which leaves 18 after the 44 wide icon.
    Style::text(line, "Text", key, Type::left(Type::sized(Type::Body, 26))).stretch(62, 0, 0, 0);
}

FBLoginPopUp& addLoginPrompt(Node canvas) {
    const auto dialog = Style::dialog(canvas, "Login Dialog", "UI_Title_Facebook", {600, 720});
    auto& prompt = dialog.root.add<FBLoginPopUp>();
    prompt.m_OpenCloseDialog = dialog.toggle;
    Style::closeCross(dialog, {prompt, &FBLoginPopUp::OnClickClose});
    dialog.frame.image("Friends", Sprite("social/friends")).at(0, 180);
    // Four benefits of 52 with three gaps of 4 take 220 of the 252 in height. A fifth would need
    // 276 and no longer fit.
    const Node benefits = Style::well(dialog.frame, "Benefits", {528, 252}).at(0, -66).column("List", 4);
    addBenefit(benefits, "icons/cloud", "UI_LoginBenefit_Cloud");
    addBenefit(benefits, "social/medal-1", "UI_LoginBenefit_Rank");
    addBenefit(benefits, "items/gift", "UI_LoginBenefit_Gifts");
    addBenefit(benefits, "items/coins", "UI_LoginBenefit_Coins");
    Style::button(dialog.frame, "Log In", {"Btn_SocialLogin", "icons/link", Face::Blue, WideButton},
                  {prompt, &FBLoginPopUp::OnClickLogin})
        .at(0, -272);
    return prompt;
}

// Unlike the login prompt, this dialog is given no closing cross: the two buttons added here both
// make a choice between the saves.
ConfirmSyncFBDialog& addSyncChoice(Node canvas) {
    const auto dialog = Style::dialog(canvas, "Sync Dialog", "UI_Title_ConfirmSyncFB", {620, 660});
    auto& choice = dialog.root.add<ConfirmSyncFBDialog>();
    choice.m_OpenCloseDialog = dialog.toggle;
    Style::glow(dialog.frame, "Glow", 280, Palette::Cyan.withAlpha(0.4f)).at(0, 190);
    Style::icon(dialog.frame, "Cloud", "icons/cloud", 130).at(0, 190);
    choice.contentLabel = Style::text(dialog.frame, "Text", "").size(540, 170).at(0, 30);
    Style::button(dialog.frame, "Use Cloud", {"Btn_UseCloudSave", "icons/cloud", Face::Green, WideButton},
                  {choice, &ConfirmSyncFBDialog::OnClickLoadFromFB})
        .at(0, -130);
    Style::button(dialog.frame, "Keep Local", {"Btn_KeepLocalSave", "icons/home", Face::Blue, WideButton},
                  {choice, &ConfirmSyncFBDialog::OnClickKeepLocal})
        .at(0, -244);
    return choice;
}

Style::Dialog rewardDialog(Node canvas, std::string name, std::string_view titleKey) {
    const auto dialog = Style::dialog(canvas, std::move(name), titleKey, {560, 580});
    // The rays are centred at 90, the height at which both reward dialogs put their prize icon,
    // and are added first. Moving one means moving the other.
    Style::rays(dialog.frame, "Rays", 380).at(0, 90);
    return dialog;
}

// The label takes finished text and not a key, so the caller has to look up the translation first.
Node addPrize(Node frame, std::string_view picture, const std::string& text) {
    const Node prize = frame.child("Prize");
    Style::icon(prize, "Icon", picture, 180).at(0, 90);
    prize.label("Text", text, Type::Body).size(480, 90).at(0, -80);
    return prize;
}

void addClaimButton(Node frame, Action claim) {
    Style::button(frame, "Claim", {"Btn_Claim", "icons/check"}, std::move(claim)).at(0, -200);
}

RewardForFBConnect& addConnectReward(Node canvas) {
    const auto dialog = rewardDialog(canvas, "Connect Reward Dialog", "UI_Title_ConnectReward");
    auto& reward = dialog.root.add<RewardForFBConnect>();
    reward.m_OpenCloseDialogToggler = dialog.toggle;
    reward.rewardBundle = &Rewards::bundle("social-connect");
    // The presenter hangs from the canvas beside the dialog, not inside it, so it is not tied to
    // the dialog's root being shown.
    reward.rewardSequence = buildPresenter(canvas, "Connect Presenter");
    addPrize(dialog.frame, "items/coins", localized("UI_ConnectRewardDesc"));
    addClaimButton(dialog.frame, {reward, &RewardForFBConnect::OnClickClaimButton});
    return reward;
}

InviteFriendsRewardPop& addInviteReward(Node canvas) {
    const auto dialog = rewardDialog(canvas, "Invite Reward Dialog", "UI_Title_InviteReward");
    auto& reward = dialog.root.add<InviteFriendsRewardPop>();
    reward.m_OpenCloseDialogToggler = dialog.toggle;
    reward.rewardBundle4 = &Rewards::bundle("invite");
    reward.rewardSequence = buildPresenter(canvas, "Invite Presenter");
    // Walks the addresses of the four fields while tier counts along with them: reward3 gets
    // picture 0 and reward15 gets picture 3. The prizes all lie on the same spot and none is
    // hidden here, so which one is seen is up to the component.
    for (int tier = 0; Ref<Object> * art : {&reward.reward3, &reward.reward5, &reward.reward10, &reward.reward15}) {
        const Node prize = dialog.frame.child("Prize");
        Style::icon(prize, "Icon", TierPictures[tier++], 180).at(0, 90);
        *art = prize;
    }
    // One text serves all four prizes, so it is kept outside their nodes and stays when they are
    // switched.
    reward.m_FriendsText = dialog.frame.label("Text", "", Type::Body).size(480, 90).at(0, -80);
    addClaimButton(dialog.frame, {reward, &InviteFriendsRewardPop::OnClickClaimButton});
    return reward;
}

// Offers two displays of the same progress, both centred on the given place: a seat for each
// friend of the first tier, and a bar. The component gets the root of each, so that it can switch
// between them.
void addInviteProgress(Node place, InviteFBFriendsPopup& invite) {
    const Node seats = place.row("First Friends", 24);
    invite.m_InviteRewardFor3Friends = seats;
    // The number of seats follows the first tier. If that is 3, the row is 3 * 84 + 2 * 24 = 300
    // wide and the marks have the indices 0 to 2.
    for (int seat = 0; seat < FBRewardHelper::Tiers.front(); ++seat) {
        const Node ring = seats.image("Seat", Sprite("ui/circle")).size(84).tint(Palette::Night);
        Style::icon(ring, "Empty", "icons/user", 46).tint(Palette::Muted.withAlpha(0.5f));
        // The mark fills the whole ring and so covers the empty seat's icon. Showing or hiding
        // this one node is enough to change the seat.
        const Node mark = ring.image("Mark", Sprite("ui/circle")).stretch().tint(Palette::Green);
        Style::icon(mark, "Check", "icons/check", 48);
        invite.m_InviteFriendsMarkObjects.push_back(mark);
    }

    const auto bar = Style::progressBar(place, "Progress", {480, 48});
    invite.m_InbiteRewards = bar.root;
    invite.m_ProgressImage = bar.fill;
    invite.m_ProgressText = bar.label;
}

InviteFBFriendsPopup& addInvitation(Node canvas) {
    const auto dialog = Style::dialog(canvas, "Invite Dialog", "Btn_InviteFriends", {620, 660});
    auto& invite = dialog.root.add<InviteFBFriendsPopup>();
    invite.m_OpenDialogToogle = dialog.toggle;
    Style::closeCross(dialog, {invite, &InviteFBFriendsPopup::OnClickCloseButton});

    // Four slots of 124 with three gaps of 10 take 526 of the 556 in width, so the well has no
    // room for a fifth.
    const Node tiers = Style::well(dialog.frame, "Tiers", {556, 164}).at(0, 170).row("List", 10);
    // The pictures set the number of passes, so Tiers must have at least as many entries. The
    // tier's own number is put into the translated text.
    for (std::size_t tier = 0; tier < TierPictures.size(); ++tier)
        Style::labelOf(Style::itemSlot(tiers, "Tier", TierPictures[tier], 124)).get<Label>().text =
            localized("UI_InviteTier", FBRewardHelper::Tiers[tier]);
    invite.m_RewardText = Style::text(dialog.frame, "Text", "").size(540, 100).at(0, 20);
    addInviteProgress(dialog.frame.child("Standing").at(0, -96), invite);
    Style::button(dialog.frame, "Invite", {"Btn_InviteFriends", "icons/friends", Face::Green, WideButton},
                  {invite, &InviteFBFriendsPopup::OnClickInviteButton})
        .at(0, -236);
    return invite;
}

} // namespace

// The app's fields receive the components and not the dialog roots, so whoever opens a dialog goes
// through its component.
void addFriendDialogs(Node canvas, QuellmoorGame& app) {
    app.FBLoginDialog = addLoginPrompt(canvas);
    app.FBInviteDialog = addInvitation(canvas);
    app.inviteRewardDialog = addInviteReward(canvas);
    app.syncFBProgressDialogToogle = addSyncChoice(canvas);
    app.RewardForFBDiaolog = addConnectReward(canvas);
}

} // namespace Tarvend::Quellmoor::Scenes
