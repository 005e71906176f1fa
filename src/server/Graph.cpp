/*
 * Answers a social-graph interface as JSON: sessions, lists of people, and the requests they send
 * one another, all kept in the call's database. `answer` is the way in: it picks a handler by
 * method and path, and past the three session routes it first turns the access token into a user
 * id, which the handlers then rely on. Reads go through the table in `read`, which `batch` shares.
 * A call is turned down by throwing a `Refusal`. Rows of `requests` also decide who is listed as a
 * friend, who can still be invited and which samples send a gift.
 */
#include "engine/io/Format.h"
#include "server/Http.h"
#include "server/Services.h"

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

namespace server::Graph {

using namespace engine;

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;
// A day is kept back because `addSampleGifts` dates a gift a day after `since`: from this time it
// comes to 253'402'300'799, still a year of four digits.
constexpr std::int64_t LatestTime = 253'402'300'799 - SecondsPerDay; // Within the year 9999.
constexpr std::size_t MostRecipients = 50;
constexpr std::size_t LargestBatch = 10;
constexpr std::size_t LongestName = 64;

// Sessions are kept under the digest of their token, so the token is digested before it is looked
// up. Without a matching session there is no owner, and the caller decides whether that is an
// error.
std::optional<std::int64_t> ownerOf(Call& call, const std::string& token) {
    const auto rows = call.database.query("SELECT person FROM sessions WHERE token = ?", {digestOf(token)});
    return rows.empty() ? std::nullopt : std::optional(rows[0].number(0));
}

/// A name is an account: whoever gives it again, on any device, is the same person.
Json signIn(Call& call) {
    const std::string_view name = trimmed(call.filledText("name", LongestName));
    // Setting the name to itself changes nothing, but makes RETURNING give the row of a name that
    // exists already; DO NOTHING would return none, and `rows.at(0)` would throw.
    const auto rows = call.database.query("INSERT INTO people (name) VALUES (?) "
                                          "ON CONFLICT (name) DO UPDATE SET name = name RETURNING id, sample",
                                          {name});
    // Checked before a session is made, so that nobody gets a token for a sample's account.
    if (rows.at(0).number(1))
        throw Refusal(Status::BadParameter, "that name is a sample's");
    const std::string token = newToken();
    // The database gets the digest alone; the token itself leaves only in this answer.
    call.database.query("INSERT INTO sessions (token, person) VALUES (?, ?)", {digestOf(token), rows[0].number(0)});
    return {{"user_id", rows[0].text(0)}, {"access_token", token}};
}

Json signOut(Call& call) {
    // A token without a session deletes nothing and gets the same answer.
    call.database.query("DELETE FROM sessions WHERE token = ?", {digestOf(call.text("access_token"))});
    return {{"success", true}};
}

Json checkToken(Call& call) {
    if (!sameSecret(call.text("access_token"), call.options.appAccessToken))
        throw Refusal(Status::InvalidAccessToken, "the app access token is not valid");
    // An unknown token is an answer here, not a refusal: `is_valid` is false and `user_id` is left
    // out.
    const auto owner = ownerOf(call, call.text("input_token"));
    Json data{{"is_valid", owner.has_value()}};
    if (owner)
        data["user_id"] = std::to_string(*owner);
    return {{"data", data}};
}

/// The statement gives ids and names.
Json profiles(Call& call, const char* statement, std::int64_t user) {
    Json list = Json::array();
    for (const auto& row : call.database.query(statement, {user}))
        list.push_back({{"id", row.text(0)},
                        {"name", row.text(1)},
                        {"picture", {{"data", {{"url", Portraits::address(call, row.text(0))}}}}}});
    return list;
}

Json me(Call& call, std::int64_t user) {
    return profiles(call, "SELECT id, name FROM people WHERE id = ?", user).at(0);
}

// A sample who does not play yet begins to as soon as the user has sent an invitation.

Json friends(Call& call, std::int64_t user) {
    // The numbered ?1 lets the one bound id serve in both places. Deleted requests count too, as
    // their rows stay, so a sample once invited remains a friend.
    return {{"data", profiles(call,
                              "SELECT id, name FROM people WHERE id != ?1 AND "
                              "(plays OR id IN (SELECT recipient FROM requests WHERE sender = ?1)) ORDER BY sample, id",
                              user)}};
}

Json invitableFriends(Call& call, std::int64_t user) {
    return {{"data", profiles(call,
                              "SELECT id, name FROM people WHERE NOT plays AND "
                              "id NOT IN (SELECT recipient FROM requests WHERE sender = ?) ORDER BY id",
                              user)}};
}

/// The game asks for the last day's requests. Each generous sample sends one in every such day.
void addSampleGifts(Call& call, std::int64_t user, std::int64_t since) {
    // A sample that has any request to the user later than `since`, even a deleted one, adds no
    // other. With `since` 1'000'000 the gift is dated 1'086'400; asking again with anything up to
    // 1'086'399 adds none, and 1'086'400 brings the next, dated 1'172'800.
    call.database.query("INSERT INTO requests (sender, recipient, message, created) "
                        "SELECT id, ?1, 'A sample gift', ?2 + ?3 FROM people WHERE generous AND "
                        "id NOT IN (SELECT sender FROM requests WHERE recipient = ?1 AND created > ?2)",
                        {user, since, SecondsPerDay});
}

Json requests(Call& call, std::int64_t user) {
    const std::int64_t since = call.number("since", LatestTime);
    // Before the list is read, so that new gifts are in this same answer.
    addSampleGifts(call, user, since);
    Json list = Json::array();
    for (const auto& row : call.database.query(
             "SELECT requests.id, sender, name, message, created FROM requests JOIN people ON people.id = sender "
             "WHERE recipient = ? AND created > ? AND NOT deleted ORDER BY created DESC",
             {user, since}))
        list.push_back({{"id", row.text(0)},
                        {"from", {{"id", row.text(1)}, {"name", row.text(2)}}},
                        {"to", {{"id", std::to_string(user)}}},
                        {"message", row.text(3)},
                        {"created_time", fmt::format("{:%Y-%m-%dT%H:%M:%S}+0000", fmt::gmtime(row.number(4)))}});
    return {{"data", list}};
}

/// The sender dates a request, so that games on a simulated calendar agree on its age.
Json sendRequest(Call& call, std::int64_t user) {
    const auto recipients = call.list("to");
    if (recipients.size() > MostRecipients)
        throw Refusal(Status::BadParameter, "too many recipients");
    std::string request;
    for (const std::string& recipient : recipients) {
        // Selecting from `people` inserts nothing when the recipient is unknown or is the sender,
        // and RETURNING then gives no row.
        const auto rows =
            call.database.query("INSERT INTO requests (sender, recipient, message, created) "
                                "SELECT ?1, id, ?3, ?4 FROM people WHERE id = ?2 AND id != ?1 RETURNING id",
                                {user, recipient, call.text("message"), call.number("time", LatestTime)});
        if (rows.empty())
            throw Refusal(Status::BadParameter, "a recipient is unknown");
        // Overwritten at each turn: the answer carries the id of the last request made.
        request = rows[0].text(0);
    }
    return {{"request", request}, {"to", call.text("to", std::string::npos)}};
}

Json deleteRequests(Call& call, std::int64_t user) {
    Json outcomes = Json::object();
    for (const std::string& id : call.list("ids")) {
        // Another user's request, one deleted already and an id that does not exist all match no
        // row and are refused alike, as is an id listed twice. The row is only marked, because
        // `friends`, `invitableFriends` and `addSampleGifts` still count it.
        if (call.database
                .query("UPDATE requests SET deleted = 1 WHERE id = ? AND recipient = ? AND NOT deleted RETURNING id",
                       {id, user})
                .empty())
            throw Refusal(Status::BadParameter, "a request is unknown");
        outcomes[id] = {{"success", true}};
    }
    return outcomes;
}

Json read(Call& call, std::int64_t user, const std::string& path) {
    static const std::map<std::string, Json (*)(Call&, std::int64_t)> readers{
        {"me", me}, {"me/friends", friends}, {"me/invitable_friends", invitableFriends}, {"me/apprequests", requests}};
    const auto reader = readers.find(path);
    if (reader == readers.end())
        throw Refusal(Status::BadMethod, "unknown path");
    return reader->second(call, user);
}

Json batch(Call& call, std::int64_t user) {
    const Json parts = parseJson(call.text("batch", 4096));
    if (!parts.is_array() || parts.size() > LargestBatch)
        throw Refusal(Status::BadParameter, "a batch is a short list of requests");
    Json answers = Json::array();
    // A copy, since `[]` on a constant object needs the key to be there. On the copy a missing key
    // becomes null, which fails the checks below.
    for (Json part : parts) {
        if (!part.is_object() || part["method"] != "GET" || !part["relative_url"].is_string())
            throw Refusal(Status::BadParameter, "a batch only reads");
        const std::string url = part["relative_url"];
        const std::size_t mark = url.find('?');
        // Starts without the outer call's fields: a part sees only those of its own URL, and the
        // user is handed on separately.
        Call inner{call.database, call.store, call.options, call.origin, {}};
        if (mark != std::string::npos)
            readFields(url.substr(mark + 1), inner.fields);
        // In "me/friends?limit=5" the mark is at 10, so the path is "me/friends"; without a mark,
        // the whole URL is the path. The body is JSON as text inside the JSON. A refusal in one
        // part leaves the loop and fails the whole batch, so 200 holds for those listed.
        answers.push_back({{"code", 200}, {"body", toText(read(inner, user, url.substr(0, mark)))}});
    }
    return answers;
}

} // namespace

Json answer(Call& call, const std::string& method, const std::string& path) {
    // The space stays when the path is empty, hence "POST " and "DELETE " below.
    const std::string route = method + ' ' + path;
    if (route == "POST session")
        return signIn(call);
    if (route == "DELETE session")
        return signOut(call);
    if (route == "GET debug_token")
        return checkToken(call);

    // The session routes come before this, as signing in has no token yet and `debug_token` goes
    // by the app's own.
    const auto user = ownerOf(call, call.text("access_token"));
    if (!user)
        throw Refusal(Status::InvalidAccessToken, "the access token is not valid");
    if (method == "GET")
        return read(call, *user, path);
    if (route == "POST apprequests")
        return sendRequest(call, *user);
    if (route == "POST ")
        return batch(call, *user);
    if (route == "DELETE ")
        return deleteRequests(call, *user);
    throw Refusal(Status::BadMethod, "unknown path");
}

} // namespace server::Graph
