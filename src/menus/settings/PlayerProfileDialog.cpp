/*
 * Lets the player choose a name and a picture, and writes them to the save only on confirmation.
 * Show() loads the saved values and rebuilds the choices; until then, taps change just
 * selectedAvatarName and the preview, all through select(). That one string holds either the name
 * of a built-in sprite or a portrait's address. Which of the two it is gets worked out by looking
 * it up among the sprites.
 */
#include "menus/settings/PlayerProfileDialog.h"

#include "core/App.h"
#include "engine/io/Utf8.h"
#include "menus/KDMessageBox.h"
#include "social/friends/AvatarItem.h"
#include "social/friends/KDFBManager.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor::inline UI {

void PlayerProfileDialog::Show() {
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    const GameSave& save = *app.gameSave;
    dialogToggle->open();
    inputName->setText(save.nickName.empty() ? "Player" + app.userID : save.nickName);
    rebuildChoices();
    fbGroup->setActive(false);
    // With no saved avatar the first sprite is chosen, so avatarSprites must not be empty then.
    select(save.avatar.empty() ? avatarSprites.front().name() : save.avatar);
}

void PlayerProfileDialog::Hide() {
    dialogToggle->close();
}

void PlayerProfileDialog::rebuildChoices() {
    // The list is emptied before the old choices go, and each is hidden before it is destroyed.
    for (const auto& choice : std::exchange(_avatarList, {})) {
        choice->object().setActive(false);
        choice->object().destroy();
    }
    for (const Sprite& picture : avatarSprites) {
        auto& choice = avatarTemplete.instantiate(*avatarRoot).require<AvatarItem>();
        // The new choice is not in the list yet, so the names start at "Avatar 1".
        choice.object().setName(fmt::format("Avatar {}", _avatarList.size() + 1));
        choice.SetAvatar(picture);
        choice.OnChooseAvatar.add(this, &PlayerProfileDialog::OnSelectAvatarItem);
        _avatarList.emplace_back(choice);
    }
}

// Returns -1 for a name that no sprite has, which select() takes to mean a portrait from outside.
int PlayerProfileDialog::GetSelectedAvatarIndex(std::string_view name) const {
    const auto found = std::ranges::find(avatarSprites, name, &Sprite::name);
    return found == avatarSprites.end() ? -1 : static_cast<int>(found - avatarSprites.begin());
}

// Takes its own copy of the name and derives useFBAvatar from it, so the flag, the mark and the
// preview agree after each call.
void PlayerProfileDialog::select(std::string avatarName) {
    selectedAvatarName = std::move(avatarName);
    const int index = GetSelectedAvatarIndex(selectedAvatarName);
    useFBAvatar = index < 0;
    fbMark->setActive(useFBAvatar);
    if (useFBAvatar)
        selectedAvatarItem->SetAvatar(defaultSprite, selectedAvatarName, QuellmoorGame::Instance->userID);
    else
        selectedAvatarItem->SetAvatar(avatarSprites[index]);
}

void PlayerProfileDialog::OnSelectAvatarItem(const std::string& avatarName) {
    select(avatarName);
}

void PlayerProfileDialog::OnClickFacebook() {
    useFBAvatar = !useFBAvatar;
    fbMark->setActive(useFBAvatar);
    if (useFBAvatar)
        select(KDFBManager::Instance->GetMyFacebookAttribute().PortraitURL);
}

void PlayerProfileDialog::OnClickConfirmButton() {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    const std::string& name = inputName->text();
    // The length is counted in UTF-16 units, so an emoji outside the basic plane counts as two. A
    // name that is too long saves nothing and leaves the dialog open.
    if (Utf8::utf16Length(name) > LongestName) {
        app.MessageBox->ShowNotice("UI_Title_NameLimit", "UI_ConfirmNameLimit");
        return;
    }
    // An empty field keeps the old nickname, while the avatar is still saved.
    if (!name.empty())
        app.gameSave->nickName = name;
    app.gameSave->avatar = selectedAvatarName;
    app.saveGame(); // Writes nothing when nothing has changed.
    Hide();
    // Called once the new name and avatar are in the save.
    app.SetPlayerProfile();
}

} // namespace Tarvend::Quellmoor::inline UI
