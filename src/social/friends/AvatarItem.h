#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

struct DownloadObject;

/// A player's picture: a built-in one, or a downloaded one that takes its place once it has arrived.
class AvatarItem : public Component {
public:
    Ref<Image> defaultIcon;
    Ref<Image> friendAvatar;
    Ref<Object> touchRegion;
    Event<const std::string&> OnChooseAvatar; ///< The built-in picture's name, or the downloaded one's.

    void SetAvatar(Sprite localAvatar, std::string avatarUrl = {}, const std::string& userId = {});
    /// Shows a player's `avatar` text, which is empty, the name of a built-in picture, or an address.
    void showProfile(const std::string& avatar, const std::string& userId);
    void OnClickAvatar() { OnChooseAvatar(std::string(m_AvatarName)); }

private:
    void onStart() override { show(m_Image); }
    void onDownloadFinished(const DownloadObject& download);
    void show(Sprite downloaded);

    std::string m_AvatarUrl;
    std::string m_AvatarName;
    Sprite m_Image;
};

} // namespace Tarvend::Quellmoor
