#pragma once

#include "helpers/Engine.h"
#include "social/friends/FBFriendInfo.h"
#include "social/gifts/GiftRecords.h"
#include "social/network/DownloadObject.h"

#include <set>

namespace device {
struct SocialResult;
}

namespace Tarvend::Quellmoor {

/// The names of a user's two files in the cloud. Each is read back with ".txt" added.
namespace CloudFiles {
std::string saveName(std::string_view userId);
std::string progressName(std::string_view userId);
} // namespace CloudFiles

/// The game's only door to the social network: signing in, friends, invitations, gifts, and the player's files in the
/// cloud. It outlasts scene loads, and answers through its events on later frames. Its code is in `KDFBManager/`.
class KDFBManager : public Component {
public:
    using Friends = std::vector<FBFriendInfo>;

    static inline Ref<KDFBManager> Instance;

    // Session.cpp

    Event<bool> OnInitialzed;
    Event<bool> OnLogin; ///< An attempt has ended: whether the player is signed in now.

    void InitializeFacebook();
    bool IsInitialized() const;
    void ActivateApp();

    void LoginFacebook();
    /// Falls back on `LoginFacebook` when the network rejects the token.
    void LoginFacebookWithToken(std::string token);
    void LogoutFacebook();
    bool IsLogin() const { return m_IsLogin; }
    /// Empty while signed out.
    const std::string& GetFacebookID() const { return m_FacebookUserID; }

    // Friends.cpp

    Event<int> OnInviteFriendsFinish; ///< How many had not been invited before. Not raised after an error.

    void GetPlayerInfoOfMySelf();
    const FBFriendInfo& GetMyFacebookAttribute() const { return m_PlayerInfoOfMyself; }
    void RefreshMyFacebookAttribute(const FBProgressObject& progress) { m_PlayerInfoOfMyself.setProgress(progress); }

    void GetFriendsPlayingThisGame();
    int GetFriendsCount() const { return static_cast<int>(m_FriendsInGame.size()); }
    /// Null while the list is being fetched.
    const Friends* GetFriendsInGame() const { return m_IsLoadingFriends ? nullptr : &m_FriendsInGame; }
    /// Empty until the list and everybody's progress have arrived.
    const Friends& GetFriendsWithProgress() const;
    void InviteFriends();

    // Gifts.cpp

    Event<const QMSendGiftsResult&> OnSendGift;
    Event<const QMFetchGiftsResult&> OnFetchGifts;
    Event<const std::vector<QMFriendGiftInfo>&> OnFetchFriendsGiftSucc;
    Event<const std::string&> OnFetchFriendsGiftFailure;
    std::vector<std::string> m_UnSendRequestIDs; ///< Those for whom the last gift had no room.

    void FB_SendGifts(std::vector<std::string> ids, std::string title, std::string message);
    void FB_FetchGifts();
    /// With no ids, nothing happens and nothing answers.
    void FB_AcceptGifts(const std::vector<std::string>& requestIds, Callback<const QMAcceptGiftsResult&> OnAcceptGifts);
    void FB_FetchFriendsAndGifts();

    // Cloud.cpp

    Event<const DownloadObject&> OnSyncFacbookProgress; ///< Once for each sync, also when no copy came.

    /// Downloads the player's cloud save.
    void SyncMyFacebookProgress();
    /// The same, for the hub to decide on: what follows every sign-in that the player asked for.
    void syncAfterSignIn();
    /// False during a sync, and after one that could not tell what the cloud holds. The two uploads then do nothing,
    /// lest they overwrite a copy that is further on.
    bool mayUpload() const { return !_cloudIsUnknown; }
    /// Sends the save file as it is on disk.
    void uploadSave();
    /// Takes the player's progress from the live save, as the own record and for friends to read.
    void uploadProgress();

private:
    using Result = device::SocialResult;

    void onCreate() override;
    void onInitialised();
    void OnHideVantor(bool gameShown);
    void LoginCallback(const Result& result);
    void OnCheckToken(const Result& result);
    void welcome();
    void forgetUser();
    /// For the log: an answer may repeat the token that it was asked with.
    std::string withoutSecrets(std::string text) const;

    void OnGetMyselfFinished(const Result& result);
    void OnGetFriendsCallback(const Result& result);
    void OnInviteCallback(const Result& result);
    static void refreshMap();

    void OnSendGiftResult(const Result& result);
    void OnFetchGiftsReult(const Result& result);
    void OnFetchFriendsAndGiftsResult(const Result& result);

    void fetchAfresh(const std::string& name, Callback<const DownloadObject&> listener);
    void OnGameSaveDownloadFinish(const DownloadObject& download);
    void loadFriendsProgress();
    void OnFriendsProgressLoaded(const DownloadObject& download);

    std::string m_FacebookUserID;
    std::string access_token;
    bool m_IsLogin = false;
    FBFriendInfo m_PlayerInfoOfMyself;

    Friends m_FriendsInGame;
    bool m_IsLoadingFriends = false;
    std::set<std::string> _awaitedProgress; // The friends' files that are still to come.
    std::set<std::string> m_InvitedFriendIDs;
    bool _cloudIsUnknown = false;
};

} // namespace Tarvend::Quellmoor
