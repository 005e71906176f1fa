/*
 * Builds the full-screen gift view, with an introduction, a scrolling list of friends and two
 * buttons at the foot, and connects it to a QMGiftUI. The same function builds a row for the list
 * whether it serves as the template for later friends or makes the built-in one here. The app
 * receives the root of the view last, and the closing action looks it up there. opensGifts is the
 * other end: it prepares a button elsewhere to open the gifts.
 */
#include "core/QuellmoorGame.h"
#include "scenes/social/SocialParts.h"
#include "social/gifts/QMGiftUI.h"

namespace Tarvend::Quellmoor::Scenes {

using Style::Face;

namespace {

// Measured from row to row, gap included: a row is 166 high and the list adds 14.
constexpr float RowPitch = 180;
constexpr float RowGap = 14;
constexpr float IntroHeight = 130;
constexpr float FooterHeight = 150;

void buildFriendRow(Node row) {
    constexpr Vec2 ButtonSize{170, 80};
    row.size(664, RowPitch - RowGap);
    Style::card(row, "Card", {}).stretch();
    auto& cell = row.add<QMFriendCell>();
    cell.friendsIcon = portrait(row.child("Face").anchor(Anchor::Left).at(84, 0), "Friends Icon", 116);
    cell.nameText = personName(row, "Name Text", 32, 300).at(160, 26);
    cell.sendText = row.label("Send Text", "", Type::left(Type::Caption)).size(300, 36).dock(Anchor::Left).at(160, -24);

    // Send, return, sent and accept all lie on this one spot as alternatives for the state of the
    // gift. Sending and returning run the same handler, and the sent face has no action at all.
    const Node buttons = row.child("Button").anchor(Anchor::Right).at(-108, 0).child("Button Frame");
    const Action send{cell, &QMFriendCell::SendBtnClick};
    cell.sendButton =
        Style::button(buttons, "Send Button", {"Btn_SendGift", "icons/gift", Face::Blue, ButtonSize}, send);
    cell.returnButton =
        Style::button(buttons, "Return Button", {"Btn_ReturnGift", "icons/gift", Face::Gold, ButtonSize}, send);
    cell.sentButton =
        Style::buttonFace(buttons, "Sent Button", {"Btn_GiftSent", "icons/check", Face::Grey, ButtonSize});

    const Node accept = Style::inkFollowsFace(
        Style::buttonFace(buttons, "Accept Button", {"Btn_AcceptGift", {}, Face::Green, ButtonSize}));
    cell.acceptButton = accept;
    // The face is renamed as soon as it is found, so a later search for "Face" under this button
    // would miss it. Anything that needs the old name has to come before.
    cell.acceptBg = accept.find("Face").named("Green");
    cell.acceptTouchRegion = Style::touchRegion(accept, "Touch Region", {cell, &QMFriendCell::AcceptBtnClick});
}

void addIntro(Node frame, QMGiftUI& gifts) {
    const Node intro = frame.child("Intro").size(664, IntroHeight).dock(Anchor::Top);
    // The icon and the texts use the same 84 and 160 from the left as the friend rows, and the
    // same width of 664, so the columns line up.
    Style::icon(intro, "Balls", "items/balls", 92).anchor(Anchor::Left).at(84, -4);
    gifts.collectedText =
        intro.label("Collected", "", Type::left(Type::Heading)).size(490, 44).dock(Anchor::Left).at(160, 18);
    Style::text(intro, "Hint", "UI_GiftHint", Type::left(Type::Caption)).size(490, 34).dock(Anchor::Left).at(160, -26);
}

void addList(Node frame, QMGiftUI& gifts) {
    // The list gets what the header, introduction and footer leave over, so a change to any of
    // their heights resizes it as well.
    const float height = Screen::Height - Style::HeaderHeight - IntroHeight - FooterHeight;
    const auto list = Style::scrollList(frame, "Friends", {Screen::Width, height}, RowGap);
    list.root.dock(Anchor::Top).at(0, -IntroHeight);
    gifts.parentTran = list.content;
    gifts.friendPrefab = buildFriendRow;

    // This row is made by hand and not from the template, so its link to the view and its picture
    // are set here. It becomes the sole entry of the script list, at index 0.
    const Node builtIn = list.content.child("Orvell");
    buildFriendRow(builtIn);
    auto& cell = builtIn.get<QMFriendCell>();
    cell.gift = gifts;
    cell.friendsIcon->sprite = Sprite("social/orvell");
    gifts.friendCellScriptList = {cell};
}

void addButtons(Node band, QMGiftUI& gifts) {
    // The buttons span -332 to -62 and -42 to 332: together the 664 of a row, with a gap of 20.
    Style::button(band, "Invite", {"Btn_InviteFriends", "icons/friends", Face::Blue, {270, 92}},
                  {gifts, &QMGiftUI::InviteBtnClick})
        .at(-197, 0);
    const Node all = Style::inkFollowsFace(
        Style::buttonFace(band, "Accept And Send", {"Btn_AcceptAndSend", "icons/gift", Face::Green, {374, 92}})
            .at(145, 0));
    gifts.acceptAndSendBg = all.find("Face");
    gifts.acceptAndSendTouchRegion = Style::touchRegion(all, "Touch Region", {gifts, &QMGiftUI::AcceptAndSendBtnClick});
    gifts.grayImage = Sprite("ui/button-grey");
    gifts.greenLargeImage = gifts.greenSmallImage = Sprite("ui/button-green");
}

} // namespace

void addGiftView(Node canvas, QuellmoorGame& app) {
    const auto view = Style::fullScreen(canvas, "Gift View", "UI_Title_FriendGifts",
                                        {app, [&app] { app.GiftObj->require<QMGiftUI>().CloseBtnClick(); }});
    auto& gifts = view.root.add<QMGiftUI>();
    gifts.dialogToggle = view.toggle;
    addIntro(view.frame, gifts);
    addList(view.frame, gifts);
    addButtons(footer(view.frame, FooterHeight), gifts);
    app.GiftObj = view.root;
}

// Adds the component and a hidden alert dot, but does not bind the click: the caller has to give
// the returned action to the button.
Action opensGifts(Node button) {
    auto& click = button.add<QMClickGift>();
    click.GiftAlertRed = Style::badge(button, "Dot", "!").at(-16, -16).hidden();
    return {click, &QMClickGift::GiftBtnClick};
}

} // namespace Tarvend::Quellmoor::Scenes
