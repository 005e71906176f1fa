/*
 * Shows a local picture at once and swaps in a downloaded one if it arrives. SetAvatar resets the
 * view, then queues the address with the shared download manager; onDownloadFinished picks out its
 * own picture by `m_AvatarName`, which is also what a click reports.
 */
#include "social/friends/AvatarItem.h"

#include "core/App.h"
#include "social/network/KDWebRequestManager.h"

namespace Tarvend::Quellmoor {

void AvatarItem::SetAvatar(Sprite localAvatar, std::string avatarUrl, const std::string& userId) {
    m_AvatarUrl = std::move(avatarUrl);
    // Takes the sprite's name before the sprite is moved away below. For a download, user "42"
    // gives "42.jpg".
    m_AvatarName = m_AvatarUrl.empty() ? localAvatar.name() : userId + ".jpg";
    defaultIcon->sprite = std::move(localAvatar);
    // Hides a picture left from an earlier call, so the new player is not shown with the old face.
    show({});
    if (m_AvatarUrl.empty())
        return;

    KDWebRequestManager& web = *KDWebRequestManager::Instance;
    web.OnDownloadFinished.addOnce(this, &AvatarItem::onDownloadFinished);
    // The manager stands as the receiver, since other avatars may wait for the same picture after this one has gone.
    web.EnqueueToDownload(m_AvatarUrl, m_AvatarName, "jpg", web.object(), Constants::FRIENDS_TEXTURE_FOLDER_NAME,
                          false);
}

void AvatarItem::showProfile(const std::string& avatar, const std::string& userId) {
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    // Empty text means index 0. A negative index means that no built-in picture has this name, so
    // the text is used as an address.
    if (const int builtIn = avatar.empty() ? 0 : app.GetAvatarSpriteIndex(avatar); builtIn >= 0)
        SetAvatar(app.profileAvatarSprites.at(builtIn));
    else
        SetAvatar(app.defaultAvatarSprite, avatar, userId);
}

void AvatarItem::onDownloadFinished(const DownloadObject& download) {
    // The event tells of other downloads too. After a second SetAvatar the name has changed, so a
    // late picture of the previous player is passed over.
    if (download.Name != m_AvatarName)
        return;
    KDWebRequestManager::Instance->OnDownloadFinished.remove(this, &AvatarItem::onDownloadFinished);
    // A failed download leaves the local picture in place.
    if (download.DownloadResult)
        show(Sprite::decode(download.Bytes, {}, Constants::LargestPortraitSide));
}

void AvatarItem::show(Sprite downloaded) {
    defaultIcon->object().setActive(!downloaded);
    friendAvatar->object().setActive(static_cast<bool>(downloaded));
    friendAvatar->sprite = std::move(downloaded);
}

} // namespace Tarvend::Quellmoor
