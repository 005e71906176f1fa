/*
 * Keeps the player's own record and the list of friends who play, and sends invitations. Each
 * request returns at once and its answer arrives in a callback, by which time the player may have
 * signed out, so the callbacks for the record and the list check m_IsLogin again. A new list of
 * friends leads on to loadFriendsProgress, and GetFriendsWithProgress shows nobody until that is
 * done.
 */
#include "core/App.h"
#include "device/SocialNetwork.h"
#include "engine/io/JsonRecord.h"
#include "menus/map/LevelSelectionScene.h"
#include "social/friends/KDFBManager.h"
#include "social/friends/KDFBManager/Reports.h"
#include "social/network/Addresses.h"
#include "social/network/Replies.h"

namespace Tarvend::Quellmoor {

using device::socialNetwork;
using enum device::SocialNetwork::Method;

namespace {

FBFriendInfo infoOf(const QMGiftFriend& person) {
    return {.NickName = person.name, .PortraitURL = person.picture.data.url, .userId = person.id, .IsReady = true};
}

} // namespace

void KDFBManager::GetPlayerInfoOfMySelf() {
    if (socialNetwork().accessToken())
        socialNetwork().api("me?fields=id,name,picture", Get, {this, &KDFBManager::OnGetMyselfFinished});
}

void KDFBManager::OnGetMyselfFinished(const Result& result) {
    // Reset before the error check, so that a failed request leaves only the id and nothing of an
    // earlier record.
    m_PlayerInfoOfMyself = {.userId = m_FacebookUserID};
    if (!result.error.empty())
        return Log::info("[Facebook]: Error When get playerInfo: {}", result.error);
    const auto& app = QuellmoorGame::Instance;
    if (!app || !m_IsLogin) // The game is restarting, and will ask again; or the player has signed out.
        return;

    QMGiftFriend me;
    readJson(parseJson(result.raw), me);
    me.id = m_FacebookUserID;
    m_PlayerInfoOfMyself = infoOf(me);
    m_PlayerInfoOfMyself.setProgress(FBProgressObject::of(*app->gameSave));
    // A reply without a name leaves the stored one as it was.
    if (!me.name.empty()) {
        app->gameSave->facebookName = me.name;
        app->saveGame();
    }
    Log::info("[Facebook]: Success get player info of myself,name is: {}, avatar is: {}", me.name,
              Addresses::withoutQuery(me.picture.data.url));
    refreshMap();
}

void KDFBManager::GetFriendsPlayingThisGame() {
    // The flag is raised in the same step as it is tested, so a second call during a fetch sends
    // nothing.
    if (!std::exchange(m_IsLoadingFriends, true))
        socialNetwork().api("/me/friends?fields=id,name,picture", Get, {this, &KDFBManager::OnGetFriendsCallback});
}

void KDFBManager::OnGetFriendsCallback(const Result& result) {
    // Lowered before any return; otherwise one failed answer would block every later fetch.
    m_IsLoadingFriends = false;
    if (!result.error.empty())
        return Log::error("[Facebook]: Get friends error, error message is: {}", result.error);

    // After an error the old list stays, but any other answer empties it, even one that comes
    // after signing out or has no list in it.
    m_FriendsInGame.clear();
    Log::info("[Facebook]: Get friends success, return value is: {}", withoutSecrets(result.raw));
    const Json answer = parseJson(result.raw);
    if (!m_IsLogin || !answer.contains("data"))
        return;
    QMFriendWrapper friends;
    readJson(answer, friends, "the list of friends");
    std::ranges::transform(friends.data, std::back_inserter(m_FriendsInGame), infoOf);
    reportSocialStep(SocialStep::Login, true, 0, GetFriendsCount());
    loadFriendsProgress();
}

const KDFBManager::Friends& KDFBManager::GetFriendsWithProgress() const {
    // Static, because the caller gets a reference that must outlive this call.
    static const Friends Nobody;
    return m_IsLoadingFriends || !_awaitedProgress.empty() ? Nobody : m_FriendsInGame;
}

void KDFBManager::InviteFriends() {
    socialNetwork().appRequest({"Come play Quell Moorz with me!"}, {this, &KDFBManager::OnInviteCallback});
}

void KDFBManager::OnInviteCallback(const Result& result) {
    Log::info("[Facebook]: invite result is: {}", withoutSecrets(result.raw));
    const bool succeeded = result.error.empty();
    GAHelper::sendDesignEvent("Facebook:SentInvite", succeeded);
    if (!succeeded) {
        Log::error("[Facebook]: invite friends error, result is: {}", result.error);
        return reportSocialStep(SocialStep::Invitation, false);
    }
    int newlyInvited = 0;
    for (const std::string& id : Replies::asList(Replies::member(parseJson(result.raw), "/to")))
        newlyInvited += m_InvitedFriendIDs.insert(id).second;
    reportSocialStep(SocialStep::Invitation, true, newlyInvited, newlyInvited);
    // Raised even when the count is 0. InviteFBFriendsPopup takes it only as a signal and works
    // out its rewards from the number of friends who play.
    OnInviteFriendsFinish(newlyInvited);
}

void KDFBManager::refreshMap() {
    // May be called at any time: without a game, or in a scene other than the map, it does
    // nothing.
    const auto& app = QuellmoorGame::Instance;
    if (auto* map = app ? app->controlScene.as<LevelSelectionScene>() : nullptr)
        map->RefreshFriendsInLevel();
}

} // namespace Tarvend::Quellmoor
