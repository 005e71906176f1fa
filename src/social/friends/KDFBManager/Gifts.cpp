/*
 * Sends, lists and accepts gifts, which travel as app requests on the social network. Each
 * operation pairs a request with a callback that reads the reply and passes on one result, with
 * the error text in it when something failed. FB_FetchFriendsAndGifts asks for friends and gifts
 * in a single batch and sorts each gift under its sender. Replies are logged through
 * withoutSecrets, since they may repeat the token.
 */
#include "core/Constants.h"
#include "device/SocialNetwork.h"
#include "engine/io/Clock.h"
#include "engine/io/JsonRecord.h"
#include "services/analytics/GAHelper.h"
#include "social/friends/KDFBManager.h"
#include "social/network/Replies.h"

#include <fmt/format.h>

namespace Tarvend::Quellmoor {

using device::socialNetwork;
using enum device::SocialNetwork::Method;

namespace {

/// The request for the last day's gifts.
std::string recentGiftsPath(std::string_view logName) {
    // The network counts in seconds of universal time since 1970, so the local offset is taken off
    // first.
    const DateTime yesterday = Clock::now() - Clock::utcOffset() - TimeSpan::ofDays(1);
    const TimeSpan halfSecond{TimeSpan::TicksPerSecond / 2};
    // Half a second is added so that cutting off the fraction rounds to the nearest second: 10.6
    // becomes 11.1 and gives 11, while 10.4 becomes 10.9 and gives 10.
    const std::int64_t since = (yesterday - DateTime::of(1970, 1, 1) + halfSecond).wholeSeconds();
    Log::info("[KDFBManager] {} start:{}, yesterday:{}", logName, since, yesterday.format("yyyy-MM-dd HH:mm:ss"));
    return fmt::format("me/apprequests?since={}", since);
}

/// Gives what did not fit; empty when all did.
template <class Record>
std::string readRecord(std::string_view text, Record& record, std::string_view source) {
    JsonReader reader(false);
    reader.read(parseJson(text), record);
    reader.logMisfits(source);
    reader.logBounded(source);
    return reader.problem();
}

} // namespace

void KDFBManager::FB_SendGifts(std::vector<std::string> ids, std::string title, std::string message) {
    // Points at the first id beyond the limit, or at the end when all fit, in which case the
    // leftovers are empty.
    const auto surplus = ids.begin() + std::min<std::size_t>(ids.size(), Constants::MAX_FACEBOOKREQUESTCOUNT);
    // The leftovers must be copied before the erase, which would destroy them. They replace those
    // of the previous gift, and are set before it is known whether this one succeeds.
    m_UnSendRequestIDs.assign(surplus, ids.end());
    ids.erase(surplus, ids.end());
    socialNetwork().appRequest({std::move(message), std::move(ids), std::move(title)},
                               {this, &KDFBManager::OnSendGiftResult});
}

void KDFBManager::OnSendGiftResult(const Result& result) {
    if (!result.error.empty()) {
        Log::info("[KDFBManager] SendQMGift error:{}", result.error);
        return OnSendGift({.error = result.error});
    }
    Log::info("[KDFBManager] SendQMGift succ:{}", withoutSecrets(result.raw));
    const Json answer = parseJson(result.raw);
    // A reply can come without an error and still not be an object; it is then reported as a
    // failure, so that the listener always gets an answer.
    if (!answer.is_object()) {
        const std::string error = "must be an object";
        Log::info("[KDFBManager] SendQMGift json error:{}", error);
        return OnSendGift({.error = error});
    }

    QMBallsSendResult sent{Replies::asText(Replies::member(answer, "/request"))};
    const Json& to = Replies::member(answer, "/to");
    sent.to = Replies::asList(to);
    // The receivers may come as a text or as a list. A text with just one id moves to toId and
    // leaves the list empty; in every other case the ids stay in the list.
    if (to.is_string() && sent.to.size() == 1)
        sent.toId = std::exchange(sent.to, {}).front();
    OnSendGift({.isSucc = true, .rs = sent});
}

void KDFBManager::FB_FetchGifts() {
    socialNetwork().api(recentGiftsPath("FB_FetchGifts"), Get, {this, &KDFBManager::OnFetchGiftsReult});
}

void KDFBManager::OnFetchGiftsReult(const Result& result) {
    Log::info("[KDFBManager] FetchGiftsReult result:{}", withoutSecrets(result.raw));
    QMFetchGiftsResult fetched;
    // The network's own error takes precedence, and the reply is read only when there is none.
    // Success then means that neither step left an error text.
    fetched.error =
        result.error.empty() ? readRecord(result.raw, fetched.giftWrapper, "the list of gifts") : result.error;
    fetched.isSucc = fetched.error.empty();
    if (!fetched.isSucc)
        Log::info("[KDFBManager] FetchGiftsReult {}error:{}", result.error.empty() ? "json " : "", fetched.error);
    OnFetchGifts(fetched);
}

void KDFBManager::FB_AcceptGifts(const std::vector<std::string>& requestIds,
                                 Callback<const QMAcceptGiftsResult&> OnAcceptGifts) {
    if (requestIds.empty())
        return;
    // The caller's callback is captured by value, because the answer comes after this function has
    // returned.
    const auto OnAcceptGiftsResult = [this, OnAcceptGifts](const Result& result) {
        Log::info("[KDFBManager] AcceptGiftsResult result:{}", withoutSecrets(result.raw));
        if (result.error.empty())
            GAHelper::sendDesignEvent("Facebook:AcceptedGift");
        OnAcceptGifts({result.error.empty(), result.error});
    };
    // All the ids go into one deletion, so the caller gets a single verdict for the whole set and
    // not one for each gift.
    socialNetwork().api(fmt::format("?ids={}", fmt::join(requestIds, ",")), Delete, {this, OnAcceptGiftsResult});
}

void KDFBManager::FB_FetchFriendsAndGifts() {
    const auto part = [](std::string_view url) {
        // The doubled braces come out as single ones, which makes each part a small JSON object.
        return fmt::format(R"({{"method":"GET", "relative_url":"{}"}})", url);
    };
    const std::string path =
        fmt::format("?batch=[{},{}]", part("me/friends?fields=id,name,picture"), part(recentGiftsPath("FetchAllGift")));
    Log::info("[KDFBManager] FB_FetchFriendsAndGifts query:{}", path);
    socialNetwork().api(path, Post, {this, &KDFBManager::OnFetchFriendsAndGiftsResult});
}

void KDFBManager::OnFetchFriendsAndGiftsResult(const Result& result) {
    if (!result.error.empty())
        return OnFetchFriendsGiftFailure(result.error);
    Log::info("[KDFBManager] OnFetchFriendsAndGiftsResult succ:{}", withoutSecrets(result.raw));

    const Json answers = parseJson(result.raw);
    QMFriendWrapper friends;
    QMBallsGiftWrapper gifts;
    // Each body is itself a text with JSON inside, so it is parsed a second time. The two problems
    // are joined, so trouble with either list fails the whole fetch.
    const std::string problem =
        readRecord(Replies::asText(Replies::member(answers, "/0/body")), friends, "the list of friends") +
        readRecord(Replies::asText(Replies::member(answers, "/1/body")), gifts, "the list of gifts");
    if (!problem.empty())
        return OnFetchFriendsGiftFailure(problem);
    if (friends.data.empty())
        return OnFetchFriendsGiftFailure("There are no game friends");

    std::vector<QMFriendGiftInfo> infos;
    // One entry for each friend, in the same order as friends.data, so that a position in one list
    // also serves for the other. Friends without gifts keep an empty entry.
    for (const QMGiftFriend& person : friends.data)
        infos.push_back({person});
    // A gift whose sender is not among the friends is left out.
    for (const QMBallsGift& gift : gifts.data)
        if (const auto sender = std::ranges::find(friends.data, gift.from.id, &QMGiftFriend::id);
            sender != friends.data.end())
            infos[sender - friends.data.begin()].gifts.push_back(gift);
    GAHelper::sendDesignEvent("Facebook:FetchedFriendCount", static_cast<float>(infos.size()));
    OnFetchFriendsGiftSucc(infos);
}

} // namespace Tarvend::Quellmoor
