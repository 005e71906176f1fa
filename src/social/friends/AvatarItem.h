#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

struct DownloadObject;

/// A player's picture: a built-in one, or a downloaded one that takes its place once it has arrived.
class AvatarItem : public Component {
public:
    Ref<Image> defaultIcon;
    Ref<Image> friendAvatar; ///< Built hidden.
    Ref<Object> touchRegion;
    Event<const std::string&> OnChooseAvatar; ///< The built-in picture's name, or the downloaded one's.

    void SetAvatar(Sprite localAvatar, std::string avatarUrl = {}, const std::string& userId = {});
    /// Shows a player's `avatar` text, the name of a built-in picture, an address, or empty for the first built-in.
    void showProfile(const std::string& avatar, const std::string& userId);
    void OnClickAvatar() { OnChooseAvatar(std::string(m_AvatarName)); }

private:
    void onDownloadFinished(const DownloadObject& download);
    void show(Sprite downloaded);

    std::string m_AvatarUrl;
    std::string m_AvatarName;
};

} // namespace Tarvend::Quellmoor
