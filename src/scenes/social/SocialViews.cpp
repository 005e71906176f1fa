/*
 * Builds the social views and dialogs on two canvases, and the small pieces that show a friend:
 * faces, names, scores and hearts. The build functions add a component to the object they are
 * given, make its child pictures and labels, and store those in the component's fields. Two
 * helpers make the round and the ringed pictures. They return the picture itself, so that a
 * component can change it while the ring around it stays.
 */
#include "core/QuellmoorGame.h"
#include "scenes/SceneList.h"
#include "scenes/hud/HudGuests.h"
#include "scenes/social/SocialParts.h"
#include "services/PersistentComponent.h"
#include "social/challenge/ChallengeWidgets.h"
#include "social/friends/AvatarItem.h"
#include "social/friends/FriendDisplays.h"
#include "social/friends/KDFBManager.h"
#include "social/network/KDWebRequestManager.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

Node roundPicture(Node parent, std::string name) {
    const Node picture = parent.image(std::move(name), Sprite("avatars/default")).stretch();
    picture.get<Image>().round = true;
    return picture;
}

/// The ring lies over the picture's edge, and hides its steps.
Node ringedPicture(Node object) {
    // Inset by 2 units on each side, so that the picture's edge ends under the ring, which is
    // added later and therefore drawn on top.
    const Node picture = roundPicture(object, "Picture").stretch(2);
    object.image("Ring", Sprite("social/ring")).stretch();
    return picture;
}

} // namespace

void addSocialViews(Node root, QuellmoorGame& app) {
    persistentComponent(KDWebRequestManager::Instance, "KDWebRequestManager");
    persistentComponent(KDFBManager::Instance, "KDFBManager");

    const Node views = root.canvas("Social Views", CanvasOrder::FullScreenViews);
    addGiftView(views, app);
    addFriendsLeaderboard(views, app);

    const Node dialogs = root.canvas("Social Dialogs", CanvasOrder::AppDialogs);
    addChallengeDialogs(dialogs, app);
    addFriendDialogs(dialogs, app);
}

// Returns the picture and not the object that holds it with its ring, so moving or hiding the
// result leaves the ring where it is.
Node portrait(Node parent, std::string name, float side) {
    return ringedPicture(parent.child(std::move(name)).size(side));
}

Node personName(Node parent, std::string name, float size, float width) {
    TextStyle style = Type::left(Type::sized(Type::Heading, size));
    // A person's name may contain what looks like markup; it is shown as plain characters.
    style.richText = false;
    return parent.label(std::move(name), "", style).size(width, size * 1.4f).dock(Anchor::Left);
}

Node footer(Node frame, float height) {
    const Node band = frame.box("Footer", Palette::Panel).size(Screen::Width, height).dock(Anchor::Bottom).blocking();
    band.box("Rim", Palette::Rim).size(Screen::Width, 3).dock(Anchor::Top);
    return band;
}

AvatarItem& buildAvatar(Node object) {
    auto& avatar = object.add<AvatarItem>();
    avatar.defaultIcon = roundPicture(object, "Built In");
    // Lies over the built-in picture, which therefore shows for as long as this one stays hidden.
    avatar.friendAvatar = roundPicture(object, "Downloaded").hidden();
    return avatar;
}

UIFBAvatar& buildFriendFace(Node object) {
    auto& face = object.add<UIFBAvatar>();
    face.defaultIcon = ringedPicture(object);
    return face;
}

ChallengeHP& buildHeart(Node object) {
    auto& heart = object.add<ChallengeHP>();
    // The side of 0 does not last: `stretch` gives the heart the size of its object.
    heart.hp = Style::icon(object, "Full", "items/heart", 0).stretch();
    heart.usedHp = Style::icon(object, "Used", "icons/heart", 0).stretch().tint(Color::hex(0x4A5080)).hidden();
    return heart;
}

void buildFriendScore(Node item) {
    // Three of these and the two gaps of 12 in the row of `addCompletionFriends` come to 3 x 168 +
    // 2 x 12 = 528 units.
    item.named("Friend Score").size(168, 104);
    Style::card(item, "Card", {}).stretch();
    auto& score = item.add<FriendsOnDialog>();
    // The place is set on a "Face" object around the portrait, because `portrait` returns the
    // inner picture, which would slide out of its ring.
    score.defaultIcon = portrait(item.child("Face").at(-44, 15), "Portrait", 56);
    // The chain ends in `label`, so the field receives the number and not the gold circle behind
    // it.
    score.GradeLabel = item.image("Place", Sprite("ui/circle"))
                           .size(28)
                           .at(-68, 36)
                           .tint(Palette::Gold)
                           .label("Number", "", {.size = 18, .color = Palette::Night, .bold = true});
    score.ScoresLabel =
        item.label("Score", "", Type::coloured(Type::sized(Type::Number, 26), Palette::Gold)).size(84, 40).at(32, 15);
    score.NameLabel = personName(item, "Name", 18, 148).at(10, -30);
    score.NameLabel->style.align = TextStyle::Align::Centre;
}

void addCompletionFriends(Node strip, GameSceneUIHub& hub) {
    auto& friends = strip.add<ShowFriendsOnLevelComplete>();
    friends.friendsContainer = strip.row("Scores", 12);
    // The function itself serves as the template: calling it on an empty object fills that object.
    friends.friendsItemPrefab = buildFriendScore;
    friends.fbNotConnect = Style::text(strip, "Not Connected", "UI_ConnectForScores", Type::Caption).hidden();
    hub.showFriends = friends;
}

} // namespace Tarvend::Quellmoor::Scenes
