/*
 * Builds the player profile dialog and wires it to a PlayerProfileDialog component on the dialog's
 * root. Sprites come from app, the click handlers point back at the component, and the finished
 * component is stored in app.profileDialog.
 */
#include "core/QuellmoorGame.h"
#include "menus/settings/PlayerProfileDialog.h"
#include "scenes/menus/MenuParts.h"
#include "scenes/social/SocialViews.h"
#include "social/friends/AvatarItem.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

// Handed over as avatarTemplete: given a node, it fills in one choice. The click goes to the
// AvatarItem just built, so each choice answers for itself.
void buildAvatarChoice(Node choice) {
    AvatarItem& avatar = buildAvatar(choice.size(104));
    avatar.touchRegion = Style::touchRegion(choice, "Choose", {avatar, &AvatarItem::OnClickAvatar});
}

// The label's right inset of 90 keeps the text clear of the check mark, which is 40 wide, centred
// 46 from the edge and so reaches 66 inwards.
void addSocialPictureOption(Node frame, PlayerProfileDialog& profile) {
    const Node row = Style::card(frame, "Social Picture", {520, 76});
    profile.fbGroup = Style::pressable(row, {profile, &PlayerProfileDialog::OnClickFacebook});
    Style::text(row, "Label", "UI_UseSocialPicture", Type::left(Type::Body)).stretch(28, 0, 90, 0);
    profile.fbMark = Style::icon(row, "Mark", "icons/check", 40).anchor(Anchor::Right).at(-46, 0).tint(Palette::Green);
}

} // namespace

void addProfileDialog(Node canvas, QuellmoorGame& app) {
    const auto dialog = Style::dialog(canvas, "Profile Dialog", "UI_Title_Profile", {600, 820});
    auto& profile = dialog.root.add<PlayerProfileDialog>();
    profile.dialogToggle = dialog.toggle;
    profile.avatarSprites = app.profileAvatarSprites;
    profile.defaultSprite = app.defaultAvatarSprite;
    Style::closeCross(dialog, {profile, &PlayerProfileDialog::Hide});
    stackContent(dialog, 22);

    const Node rim = dialog.frame.image("Rim", Sprite("ui/circle")).size(164);
    profile.selectedAvatarItem = buildAvatar(rim.child("Chosen Avatar").size(152));
    const Node name = Style::textField(dialog.frame, "Name Field", "UI_NicknameHint", {520, 80});
    Style::icon(name, "Pencil", "icons/edit", 34).anchor(Anchor::Right).at(-38, 0).tint(Palette::Muted);
    name.find("Text").stretch(22, 4, 66, 4);
    profile.inputName = name;
    // Four avatars of 104 with three gaps of 18 take 470 of the 520 width. Two rows take 226 of
    // the 272 height; a third would need 348.
    profile.avatarRoot = Style::well(dialog.frame, "Choices", {520, 272}).grid("Avatars", 4, {18, 18});
    profile.avatarTemplete = buildAvatarChoice;
    addSocialPictureOption(dialog.frame, profile);
    Style::button(dialog.frame, "Save", {.key = "Btn_OK", .icon = "icons/check"},
                  {profile, &PlayerProfileDialog::OnClickConfirmButton});
    app.profileDialog = profile;
}

} // namespace Tarvend::Quellmoor::Scenes
