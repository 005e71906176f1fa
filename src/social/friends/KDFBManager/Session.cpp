#include "core/save/LocalSaveGame.h"
#include "device/SocialNetwork.h"
#include "engine/io/Settings.h"
#include "social/friends/KDFBManager.h"
#include "social/friends/KDFBManager/Reports.h"
#include "social/network/Replies.h"

#include <nlohmann/json.hpp>

namespace Tarvend::Quellmoor {

using device::socialNetwork;

std::string KDFBManager::withoutSecrets(std::string text) const {
    const std::string_view mask = "***";
    const std::string sdkToken = socialNetwork().accessToken().value_or(device::SocialNetwork::AccessToken()).token;
    for (const std::string& secret : {access_token, sdkToken, Settings::text("social.appSecret")})
        for (std::size_t at = 0; !secret.empty() && (at = text.find(secret, at)) != std::string::npos;
             at += mask.size())
            text.replace(at, secret.size(), mask);
    return text;
}

void KDFBManager::onCreate() {
    if (!Instance)
        Instance = this;
}

void KDFBManager::InitializeFacebook() {
    m_PlayerInfoOfMyself = {};
    if (IsInitialized())
        onInitialised();
    else
        socialNetwork().init({this, &KDFBManager::onInitialised}, {this, &KDFBManager::OnHideVantor});
}

void KDFBManager::onInitialised() {
    if (IsInitialized())
        ActivateApp();
    else
        Log::error("[FaceBook]: Failed to Initialize the Facebook SDK");
    OnInitialzed(IsInitialized());
}

bool KDFBManager::IsInitialized() const {
    return socialNetwork().isInitialized();
}

void KDFBManager::ActivateApp() {
    socialNetwork().activateApp();
}

void KDFBManager::OnHideVantor(bool gameShown) {
    Time::setScale(gameShown ? 1.0f : 0.0f);
}

void KDFBManager::LoginFacebook() {
    socialNetwork().logIn({"public_profile", "email", "user_friends"}, {this, &KDFBManager::LoginCallback});
}

void KDFBManager::LoginCallback(const Result& result) {
    const auto user = socialNetwork().accessToken();
    const Json answer = parseJson(result.raw);
    if (user && !answer.contains("cancelled")) {
        m_FacebookUserID = user->userId;
        access_token = user->token;
        LocalSaveGame::SaveFBToken(access_token);
        Log::info("{}", m_FacebookUserID);
        return welcome();
    }
    if (user && Replies::asText(answer["cancelled"]) != "true")
        return OnLogin(m_IsLogin);

    const std::string shown = withoutSecrets(result.raw);
    forgetUser();
    if (user) {
        LocalSaveGame::DeleteSavedFBToken();
        socialNetwork().logOut();
    }
    reportSocialStep(SocialStep::Login, false);
    Log::error("[Facebook]: Login failed, error is {}, result is {}", result.error, shown);
    OnLogin(false);
}

void KDFBManager::LoginFacebookWithToken(std::string token) {
    Log::info("[Facebook]: Login with access token");
    access_token = std::move(token);
    socialNetwork().api(fmt::format("debug_token?input_token={}&access_token={}|{}", access_token,
                                    Settings::text("social.appId"), Settings::text("social.appSecret")),
                        device::SocialNetwork::Method::Get, {this, &KDFBManager::OnCheckToken});
}

void KDFBManager::OnCheckToken(const Result& result) {
    const std::string shown = withoutSecrets(result.raw);
    Log::info("[Facebook]: check access token returned: {}", shown);
    const Json answer = parseJson(result.raw);
    const Json& isValid = Replies::member(answer, "/data/is_valid");
    if (result.error.empty() && isValid.is_null())
        return;

    // Players without an id would all share one file in the cloud.
    const std::string userId = Replies::asText(Replies::member(answer, "/data/user_id"));
    if (!result.error.empty() || isValid != true || userId.empty()) {
        Log::error("[Facebook]: Error When check access token: {}, need re-login", withoutSecrets(result.error));
        return LoginFacebook();
    }
    m_FacebookUserID = userId;
    Log::info("[Facebook]: User {} has login the game, login result is {}", userId, shown);
    welcome();
}

void KDFBManager::welcome() {
    m_IsLogin = true;
    GAHelper::sendDesignEvent("Facebook:LoggedIn");
    reportSocialStep(SocialStep::Login, true);
    GetPlayerInfoOfMySelf();
    GetFriendsPlayingThisGame();
    OnLogin(true);
}

void KDFBManager::LogoutFacebook() {
    if (!socialNetwork().accessToken())
        return;
    socialNetwork().logOut();
    GAHelper::sendDesignEvent("Facebook:LoggedOut");
    reportSocialStep(SocialStep::Logout, true);
    forgetUser();
    LocalSaveGame::DeleteSavedFBToken();
}

void KDFBManager::forgetUser() {
    m_IsLogin = false;
    m_FacebookUserID.clear();
    m_FriendsInGame.clear();
    _awaitedProgress.clear();
}

} // namespace Tarvend::Quellmoor
