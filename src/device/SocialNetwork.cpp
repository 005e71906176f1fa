/*
 * Plays the social network's SDK on the desktop: it asks for a nickname or a choice of friends on
 * its own screens and sends graph requests over HTTP. Requests all pass through send, which adds
 * the token and starts a routine that answers once the response is in. The signed-in account is
 * held in memory and in a file, and the two are replaced together by keep. A screen reports the
 * game as covered before it opens, and its buttons report it as shown again before they act, so
 * init has to supply that callback first.
 */
#include "device/SocialNetwork.h"

#include "device/Journal.h"
#include "device/ServerAddress.h"
#include "device/SystemScreen.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/io/Clock.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/KeptFile.h"
#include "engine/io/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Controls.h"

#include <fmt/format.h>

#include <sstream>

namespace device {

using namespace engine;

namespace {

constexpr const char* Service = "social";
constexpr float TimeoutSeconds = 10.0f;
constexpr int LongestName = 16;
constexpr std::size_t MostChoices = 10;

/// What the SDK keeps in the data folder.
struct Account {
    std::string name = "玩家";
    std::string user_id;
    std::string access_token;

    // These names are the JSON keys both in the kept file and in the server's answer to a sign-in,
    // so a renamed key must still suit both.
    template <class Visit>
    void fields(Visit&& visit) {
        visit("name", name);
        visit("user_id", user_id);
        visit("access_token", access_token);
    }

    /// Every version of the game has written the whole account, signed in or not.
    void everyVersionWrote(auto&& wrote) { fields(wrote); }
};

// One entry of the "data" list that the server gives for the friends who can be invited.
struct Person {
    std::string id;
    std::string name;

    template <class Visit>
    void fields(Visit&& visit) {
        visit("id", id);
        visit("name", name);
    }
};

/// It holds a token: only its owner may read it.
KeptFile accountFile() {
    return {Files::dataFolder() / "social-account.json", "social account", holdingWhatEveryVersionWrote<Account>(),
            true};
}

// Splits without unescaping: "limit=5&fields=id" gives (limit, 5) and (fields, id). A last name
// with no value after it is left out.
Http::Form splitQuery(const std::string& query) {
    Http::Form form;
    std::istringstream stream(query);
    for (std::string name, value; std::getline(stream, name, '=') && std::getline(stream, value, '&');)
        form.emplace_back(name, value);
    return form;
}

std::int64_t unixNow() {
    // The clock gives local time, so the offset comes off first: 08:00 on 2 January 1970 at UTC+8
    // is midnight UTC, which gives 86400.
    return (Clock::now() - Clock::utcOffset() - DateTime::of(1970, 1, 1)).wholeSeconds();
}

// Status 0 means that no HTTP answer came, and the transport's own error is passed on. A
// successful answer must still be a JSON object or array. Otherwise the server's explanation is
// added when it is a text: status 400 with {"error":{"message":"Bad name"}} gives "HTTP 400 Bad
// name". The body stays in raw in both of the latter cases.
SocialResult resultOf(const Http::Response& response) {
    if (response.status == 0)
        return {.error = response.error};
    const Json body = parseJson(response.body);
    if (response.ok())
        return {body.is_structured() ? "" : "The answer is not JSON", response.body};
    const Json::json_pointer message("/error/message");
    const bool explained = body.contains(message) && body[message].is_string();
    return {fmt::format("HTTP {} {}", response.status, explained ? body[message].get<std::string>() : ""),
            response.body};
}

/// Talks to the server's social network, and shows a sign-in screen and a friend picker.
class DesktopSocialNetwork : public Component, public SocialNetwork {
public:
    void init(Action onInitialized, Callback<bool> onGameShown) override {
        Journal::record(
            Service, "init",
            {{"appId", Settings::text("social.appId")}, {"clientToken", Settings::text("social.clientToken")}});
        _onGameShown = std::move(onGameShown);
        // The callback runs after init has returned, and the flag is set just before it, so
        // isInitialized is already right inside the callback. With "social.fail" on, the callback
        // still comes but the flag stays false.
        callLater({this, [this, onInitialized] {
                       _initialized = !Settings::flag("social.fail");
                       onInitialized();
                   }});
    }

    bool isInitialized() const override { return _initialized; }
    void activateApp() override { Journal::record(Service, "activateApp"); }

    void logIn(const std::vector<std::string>& readPermissions, Answer answer) override {
        Journal::record(Service, "logIn", {{"permissions", fmt::to_string(fmt::join(readPermissions, ","))}});
        _onGameShown(false);
        SystemScreen::open("Sign In", "登录社交账号", [&](Node card) {
            SystemScreen::text(card, "Hint", "输入你的昵称。在别的设备上输入同一个昵称，就能登录同一个账号。");
            // The field starts with the last name used, which logOut leaves in the account.
            const Ref<TextInput> name = SystemScreen::field(card, "Name", _account.name);
            name->characterLimit = LongestName;
            addButtons(card, "继续", {this, [this, name, answer] { signIn(name->text(), answer); }}, answer);
        });
    }

    void logOut() override {
        Journal::record(Service, "logOut");
        // This must come before keep: send copies the current token into the form at once, and
        // keep then clears it. The other way round, the server would be asked to end a session
        // without being told which.
        send(Method::Delete, "session", {}, {});
        keep({.name = _account.name});
    }

    std::optional<AccessToken> accessToken() const override {
        // Both parts are needed. An account with only a name, as after logOut or during a sign-in,
        // counts as signed out.
        if (_account.user_id.empty() || _account.access_token.empty())
            return std::nullopt;
        return AccessToken{_account.user_id, _account.access_token};
    }

    void api(const std::string& path, Method method, Answer answer) override {
        // For "/me/friends?limit=5", start is 1 and mark is 11, so the node is "me/friends" and
        // the query "limit=5". Without a question mark, mark is the path's length and the query is
        // empty.
        const std::size_t start = path.starts_with('/');
        const std::size_t mark = std::min(path.find('?'), path.size());
        const std::string node = path.substr(start, mark - start);
        // Only the node is recorded. The query may carry an access token, and the journal would
        // not mask it under the name "path".
        Journal::record(Service, "api", {{"path", node}});
        send(method, node, splitQuery(path.substr(std::min(mark + 1, path.size()))), std::move(answer));
    }

    void appRequest(AppRequest request, Answer answer) override {
        Journal::record(Service, "appRequest",
                        {{"title", request.title}, {"message", request.message}, {"recipients", request.to.size()}});
        if (!request.to.empty())
            return post(request, answer);
        // With nobody named, the list of friends is fetched first. If that fails, its result goes
        // straight to the caller and no screen opens.
        send(Method::Get, "me/invitable_friends", {}, {this, [this, request, answer](const SocialResult& result) {
                                                           if (result.error.empty())
                                                               pickFriends(request, result.raw, answer);
                                                           else
                                                               answer(result);
                                                       }});
    }

private:
    void onCreate() override {
        // Anything but a JSON object is refused before the account is touched.
        const auto take = [this](const Json& json) {
            if (!json.is_object())
                return false;
            readJson(json, _account);
            return true;
        };
        accountFile().read(
            [&](const std::string& text) { return take(parseJson(text)); },
            [&](const std::string& text) -> std::optional<std::string> {
                // What came whole of an account cut short, each field in its own type.
                Json kept;
                // If the text breaks off inside the token, the name and user_id can still be kept
                // while the token falls back to empty. The player is then signed out, but the name
                // is offered again at the next sign-in.
                const auto salvaged = salvageRecord(text, fieldsEveryVersionWrote<Account>(), false, kept);
                if (!salvaged)
                    return std::nullopt;
                Log::error("[Social] The sign-in is read as far as it can be{}; these fields are lost, "
                           "and read as their defaults: {}",
                           salvaged->howFar,
                           salvaged->lost.empty() ? "none" : fmt::to_string(fmt::join(salvaged->lost, ", ")));
                take(kept);
                // Returns the whole account written anew, with the defaults in place of the lost
                // fields.
                return toText(toJson(_account));
            });
    }

    // Memory changes first, so when the write fails the sign-in still holds until the game ends.
    // The failure is logged and not reported to the caller.
    void keep(Account account) {
        _account = std::move(account);
        const KeptFile::Written written = accountFile().write(toText(toJson(_account)));
        if (!written)
            Log::error("[Social] cannot keep the sign-in: {}", written.file.error);
        else if (written.backup && !*written.backup)
            Log::error("[Social] cannot keep the sign-in before this one: {}", written.backup->error);
    }

    /// The one who signs in replaces whoever was signed in before, also when the attempt fails.
    void signIn(const std::string& name, Answer answer) {
        // Clears the old token before the request, so accessToken gives none while the answer is
        // awaited and the request does not carry the previous player's token.
        keep({.name = name});
        send(Method::Post, "session", {{"name", name}},
             {this, [this, name, answer](const SocialResult& result) {
                  // Starts from the name alone, so a failed attempt leaves an account without an
                  // id or a token.
                  Account account{.name = name};
                  if (result.error.empty())
                      readJson(parseJson(result.raw), account);
                  // Kept before answering, so that the caller can already use accessToken. The
                  // answer itself holds only the user_id, which is empty after a failure.
                  keep(account);
                  answer({result.error, toText({{"user_id", account.user_id}})});
              }});
    }

    void pickFriends(const AppRequest& request, std::string_view listing, Answer answer) {
        std::vector<Person> people;
        // A listing without "data" leaves the list empty; the screen still opens, with the hint
        // for that case.
        if (const Json json = parseJson(listing); json.contains("data"))
            readJson(json["data"], people);
        people.resize(std::min(people.size(), MostChoices));

        _onGameShown(false);
        SystemScreen::open("Friend Picker", "邀请好友", [&](Node card) {
            SystemScreen::text(card, "Hint", people.empty() ? "你的好友都已经在玩了。" : "想邀请谁一起玩？");
            std::vector<std::pair<std::string, Ref<Toggle>>> choices;
            for (const Person& person : people)
                choices.emplace_back(person.id,
                                     SystemScreen::choice(card, fmt::format("Friend {}", choices.size()), person.name));
            // The button closes the screen before it calls this, so the toggles must remain
            // readable after close. The ids go into a copy of the request, and ticking nobody
            // counts as a cancellation.
            const auto invite = [this, request, choices, answer] {
                AppRequest addressed = request;
                for (const auto& [id, toggle] : choices)
                    if (toggle->isOn())
                        addressed.to.push_back(id);
                addressed.to.empty() ? cancel(answer) : post(addressed, answer);
            };
            addButtons(card, "发送邀请", {this, invite}, answer);
        });
    }

    // Both screens get their buttons here, so each report that the game is covered is matched by
    // one that it is shown, made before the action and thus before any answer.
    void addButtons(Node card, std::string caption, Action proceed, Answer answer) {
        const auto uncoveringFirst = [this](Action action) {
            return Action(this, [this, action] {
                _onGameShown(true);
                action();
            });
        };
        SystemScreen::button(card, "Continue", std::move(caption), uncoveringFirst(proceed));
        SystemScreen::cancelButton(card, "Cancel", "取消", uncoveringFirst({this, [this, answer] { cancel(answer); }}));
    }

    // Answers later, as a request would, so the caller never hears back from within the click.
    void cancel(Answer answer) {
        callLater({this, [answer] { answer({.raw = R"({"cancelled":true})"}); }});
    }

    void post(const AppRequest& request, Answer answer) {
        send(Method::Post, "apprequests",
             {{"to", fmt::to_string(fmt::join(request.to, ","))},
              {"message", request.message},
              {"time", std::to_string(unixNow())}},
             std::move(answer));
    }

    // A token already in the form wins, which lets a path given to api name its own; otherwise the
    // account's is added, even when it is empty.
    void send(Method method, const std::string& node, Http::Form form, Answer answer) {
        if (Settings::flag("social.fail"))
            return callLater({this, [answer] { answer({.error = "The social network is not available"}); }});
        if (std::ranges::count(form, "access_token", &Http::Form::value_type::first) == 0)
            form.emplace_back("access_token", _account.access_token);

        const std::string url = serverAddress("social.graphUrl", "/graph") + '/' + node;
        // Get and Delete carry the form in the address, while Post hands it over separately.
        const std::string withQuery = url + '?' + Http::encodeForm(form);
        const Http::Options options{.timeoutSeconds = TimeoutSeconds};
        startRoutine(answer_Co(method == Method::Post  ? Http::post(url, form, options)
                               : method == Method::Get ? Http::get(withQuery, options)
                                                       : Http::remove(withQuery, options),
                               std::move(answer)));
    }

    // The parameters are taken by value because the routine outlives the call to send; the wait
    // refers to the routine's own copy of the request.
    Routine answer_Co(Http::Request request, Answer answer) {
        co_await waitUntil([&] { return request.done(); });
        answer(resultOf(request.response()));
    }

    Account _account;
    Callback<bool> _onGameShown;
    bool _initialized = false;
};

} // namespace

// Made at the first use, on the persistent scene so that it outlasts scene changes, and made again
// if the reference has become empty.
SocialNetwork& socialNetwork() {
    static Ref<DesktopSocialNetwork> instance;
    if (!instance)
        instance = SceneLoader::persistent().root().addChild("Social Network").add<DesktopSocialNetwork>();
    return *instance;
}

} // namespace device
