#pragma once

#include "core/save/GameSave.h"
#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {
class AvatarItem;
}

namespace Tarvend::Quellmoor::inline UI {

class OpenCloseDialog;

/// Lets the player choose a nickname and a picture.
class PlayerProfileDialog : public Component {
public:
    static constexpr int LongestName = GameSave::LongestNickName;

    Ref<OpenCloseDialog> dialogToggle;
    Ref<TextInput> inputName;
    Ref<Object> avatarRoot;
    Template avatarTemplete; ///< Has an `AvatarItem`.
    std::vector<Sprite> avatarSprites;
    Sprite defaultSprite; ///< Stands in while a picture of the social network loads.
    Ref<Object> fbMark;
    Ref<AvatarItem> selectedAvatarItem;
    Ref<Object> fbGroup;

    void Show();
    void Hide();
    /// -1 when no built-in picture has that name.
    int GetSelectedAvatarIndex(std::string_view name) const;

    void OnSelectAvatarItem(const std::string& avatarName);
    void OnClickFacebook();
    void OnClickConfirmButton();

private:
    void rebuildChoices();
    /// By a built-in picture's name, or by an address.
    void select(std::string avatarName);

    std::vector<Ref<AvatarItem>> _avatarList;
    bool useFBAvatar = false;
    std::string selectedAvatarName;
};

} // namespace Tarvend::Quellmoor::inline UI
