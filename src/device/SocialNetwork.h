#pragma once

#include "engine/base/Callback.h"

#include <optional>
#include <string>
#include <vector>

namespace device {

/// How a call to the social network ended.
struct SocialResult {
    std::string error{}; ///< Empty after a success, and after a cancellation.
    std::string raw{};   ///< JSON. It has "cancelled" only when the player did cancel.
};

/// The social network's SDK. It remembers who is signed in from one launch to the next.
class SocialNetwork {
public:
    using Answer = engine::Callback<const SocialResult&>;
    enum class Method { Get, Post, Delete };

    struct AccessToken {
        std::string userId;
        std::string token;
    };

    struct AppRequest {
        std::string message;
        std::vector<std::string> to{}; ///< When empty, the player picks friends to invite.
        std::string title{};
    };

    virtual ~SocialNetwork() = default;

    /// `onGameShown` hears false when a screen of the SDK covers the game, and true when that has gone.
    virtual void init(engine::Action onInitialized, engine::Callback<bool> onGameShown) = 0;
    virtual bool isInitialized() const = 0;
    virtual void activateApp() = 0;

    virtual void logIn(const std::vector<std::string>& readPermissions, Answer answer) = 0;
    virtual void logOut() = 0;
    /// None while nobody is signed in.
    virtual std::optional<AccessToken> accessToken() const = 0;

    /// A graph request, as the signed-in user unless the path names a token. Its query is not escaped.
    virtual void api(const std::string& path, Method method, Answer answer) = 0;
    /// The result's "to" lists the recipients, separated by commas.
    virtual void appRequest(AppRequest request, Answer answer) = 0;
};

SocialNetwork& socialNetwork();

} // namespace device
