/*
 * Builds the friends leaderboard and the event leaderboard, two full-screen views with the same
 * kind of list. rankRow makes the left part of a row for both, and buildFriendRank and
 * buildEventRank add the component and the right part. Those two functions are also the templates
 * from which the boards get their rows. The friends board is stored in the app, while the event
 * board is returned to its caller.
 */
#include "core/QuellmoorGame.h"
#include "economy/rewards/Rewards.h"
#include "scenes/social/SocialParts.h"
#include "social/challenge/ChallengeLeaderboardUI.h"
#include "social/friends/AvatarItem.h"
#include "social/friends/LeaderboardUI.h"

namespace Tarvend::Quellmoor::Scenes {

using Style::Face;

namespace {

constexpr float ListScale = 0.78f; ///< Fits the seven rows above the footer.
constexpr float RowGap = 12;
// The gap is taken off the row, so row and gap together make exactly one Ranking::RowHeight from
// one row to the next.
constexpr Vec2 RowSize{860, Ranking::RowHeight - RowGap};
constexpr float FooterHeight = 274;

/// The left part of a row, which both leaderboards share.
struct RankRow {
    // rankRow fills these by position. They are all nodes, so a change of order here that is not
    // repeated there would compile and mix up the parts.
    Node border, medal, number, face, name, level;
};

RankRow rankRow(Node row) {
    row.size(RowSize);
    Style::card(row, "Card", {}).stretch();
    const Node place = row.child("Place").anchor(Anchor::Left).at(78, 0);
    const Node level = row.row("Level", 10).dock(Anchor::Left).at(284, -28);
    Style::icon(level, "Icon", "icons/flag", 34).tint(Palette::Cyan);
    // The braces are evaluated from left to right, so this is also the order in which the parts
    // are created. The medal starts hidden and shares its place with the number, which a row can
    // show in its stead.
    return {row.image("Border", Sprite("ui/frame")).stretch().tint(Ranking::OthersColor),
            Style::icon(place, "Medal", "", 104).hidden(),
            place.label("Number", "", Type::sized(Type::Number, 50)).size(110, 70),
            row.child("Face").size(112).anchor(Anchor::Left).at(204, 0),
            personName(row, "Name", 36, 290).at(284, 26),
            level.label("Number", "", Type::coloured(Type::sized(Type::Heading, 32), Palette::Muted))};
}

Ranking::Medals medals() {
    return {Sprite("social/medal-1"), Sprite("social/medal-2"), Sprite("social/medal-3")};
}

/// Returns the parent of the rows.
Node rankList(Node frame) {
    // The width is divided by the scale so that the scaled list fills the screen again: on a
    // screen 780 wide it would be 1000, shrunk by 0.78 to 780. The height is not divided, so the
    // visible rows take up 0.78 of it.
    const Vec2 size{Screen::Width / ListScale, Ranking::RowHeight * Ranking::VisibleRows + RowGap};
    const auto list = Style::scrollList(frame, "List", size, RowGap);
    list.root.dock(Anchor::Top).scale(ListScale);
    return list.content;
}

void buildFriendRank(Node object) {
    const RankRow row = rankRow(object.named("Rank"));
    auto& item = object.add<LeaderboardItem>();
    item.Boder = row.border;
    item.GradeIcon = row.medal;
    item.GradeText = row.number;
    item.m_GradeSprites = medals();
    // The side comes from the face node, whose size rankRow has set, so a change there reaches the
    // portrait too.
    item.defaultIcon = portrait(row.face, "Portrait", row.face->size().x);
    item.NameLabel = row.name;
    item.LevelLabel = row.level;
    item.StarsLabel = Style::labelOf(Style::amount(object, "Stars", "ui/star-on", 64).dock(Anchor::Right).at(-40, 0));
}

void buildEventRank(Node object) {
    const RankRow row = rankRow(object.named("Rank"));
    auto& item = object.add<ChallengeLeaderboardItem>();
    item.Border = row.border;
    item.gradeImage = row.medal;
    item.gradeText = row.number;
    item.gradeSprites = medals();
    // The avatar is set in by 2 on each side and the ring, added after it, covers the full face,
    // so the edge of the picture lies under the ring.
    item.avatar = buildAvatar(row.face.child("Avatar").stretch(2));
    row.face.image("Ring", Sprite("social/ring")).stretch();
    item.NickName = row.name;
    item.Level = row.level;
    // The score ends 150 from the right. The reward well takes the stretch from 136 to 16, which
    // leaves 14 between them.
    item.Scores = object.label("Score", "", Type::right(Type::coloured(Type::sized(Type::Number, 40), Palette::Gold)))
                      .size(140, 56)
                      .dock(Anchor::Right)
                      .at(-150, 0);

    const Node reward = Style::well(object, "Reward", Vec2(120)).dock(Anchor::Right).at(-16, 0);
    item.rewardImage = Style::icon(reward, "Icon", "", 64).at(0, 16);
    item.rewardCount = reward.label("Count", "", Type::sized(Type::Number, 26)).size(108, 34).at(0, -36);
}

} // namespace

void addFriendsLeaderboard(Node canvas, QuellmoorGame& app) {
    const auto view = Style::fullScreen(canvas, "Leaderboard", "UI_Title_FriendsLeaderboard");
    auto& board = view.root.add<LeaderboardUI>();
    board.m_DialogToggle = view.toggle;
    board.scrollContentRect = rankList(view.frame);
    board.leaderboardItemPrefab = buildFriendRank;

    // The picture and text for a signed-out player form one group in the list's frame, so the
    // component can switch them together.
    const Node signedOut = view.frame.child("Signed Out").at(0, 60);
    signedOut.image("Friends", Sprite("social/friends")).at(0, 70);
    Style::text(signedOut, "Text", "UI_LeaderboardSignedOut").size(560, 100).at(0, -110);
    board.signedOutGroup = signedOut;

    const Node band = footer(view.frame, FooterHeight);
    Style::text(band, "Hint", "UI_LeaderboardHint", Type::Note).size(620, 70).at(0, 70);
    constexpr Vec2 ButtonSize{380, 100};
    // Invite and Log In have the same size and place, so they are alternatives. The reward mark is
    // a child of Log In and goes with it.
    board.m_InviteButton =
        Style::button(band, "Invite", {"Btn_InviteFriends", "icons/friends", Face::Green, ButtonSize},
                      {board, &LeaderboardUI::OnClickInviteButton})
            .at(0, -40);
    const Node login = Style::button(band, "Log In", {"Btn_SocialLogin", "icons/link", Face::Blue, ButtonSize},
                                     {board, &LeaderboardUI::OnClickLoginButton})
                           .at(0, -40);
    board.m_LoginButton = login;
    board.m_LoginRewardMark = Style::icon(login, "Reward", "items/coins", 76).anchor(Anchor::TopRight).at(-10, -8);
    app.leaderboardMenu = board;
}

// As with opensGifts, the caller still has to give the returned action to the button.
Action opensLeaderboard(Node button) {
    auto& click = button.add<HandleLeaderboardClick>();
    click.dotObj = Style::badge(button, "Dot", "!").at(-16, -16).hidden();
    return {click, &HandleLeaderboardClick::OnClickLeaderboardButton};
}

ChallengeLeaderboardUI& addChallengeLeaderboard(Node canvas) {
    const auto view = Style::fullScreen(canvas, "Event Leaderboard", "UI_Title_EventLeaderboard");
    auto& board = view.root.add<ChallengeLeaderboardUI>();
    board.m_DialogToggle = view.toggle;
    board.rewardBundleTemplete = &Rewards::bundle("gift");
    board.scrollContentRect = rankList(view.frame);
    board.leaderboardItemPrefab = buildEventRank;
    // The spinner and the error text share a spot over the list, one for waiting and one for
    // failure. Neither is hidden here.
    board.loadingImage = view.frame.image("Spinner", Sprite("social/spinner")).at(0, 140);
    board.errorText = Style::text(view.frame, "Error", "UI_LeaderboardError").size(560, 120).at(0, 140);

    const Node band = footer(view.frame, FooterHeight);
    // The player's own row stands outside the list, so its holder repeats the list's scale to give
    // it the size of the others.
    const Node own = band.child("Own").at(0, 62).scale(ListScale);
    const Node ownRow = own.child("Rank");
    // The row has to be built before it is made pressable and stored, because this call adds its
    // ChallengeLeaderboardItem.
    buildEventRank(ownRow);
    board.m_MyChallengeLeaderboardItem = Style::pressable(ownRow, {board, &ChallengeLeaderboardUI::FocusMe});

    Style::ButtonLook claim{"Btn_ClaimRankReward", "icons/gift", Face::Green, {380, 92}};
    board.m_ClaimRewardNormalButton =
        Style::button(band, "Claim", claim, {board, &ChallengeLeaderboardUI::OnClickClaimButton}).at(0, -68);
    // The look is reused for the grey twin, so its face may change only after the normal button
    // has been built. The twin gets the same place and no action.
    claim.face = Face::Grey;
    board.m_ClaimRewardGreyButton = Style::buttonFace(band, "No Claim", claim).at(0, -68);
    return board;
}

} // namespace Tarvend::Quellmoor::Scenes
