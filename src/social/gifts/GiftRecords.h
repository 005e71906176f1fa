#pragma once

#include "engine/io/Places.h"

#include <cstddef>
#include <string>
#include <vector>

// What the social network says about friends and gifts. The fields are named as its keys are.

namespace Tarvend::Quellmoor {

/// More friends, or a day's gifts from them, than a shared server is expected to hold, and few enough that a download
/// of each one's progress and a row for each stay quick. What a reply lists beyond it is left out.
inline constexpr std::size_t MostFriends = 5'000;

/// Where the player stands with one friend: twice the state of the friend's gift (none, waiting, accepted), plus one
/// once the player has sent one.
enum class QMGiftType {
    NoGiftAndNoSent,
    NoGiftAndSent,
    HaveGiftNoReceiveNoSent,
    HaveGiftNoReceiveAndSent,
    HaveGiftAndReceiveNoSent,
    HaveGiftAndReceiveAndSent,
};

enum class ReceivedGift { None, Waiting, Accepted };

constexpr ReceivedGift received(QMGiftType type) {
    return static_cast<ReceivedGift>(static_cast<int>(type) / 2);
}

constexpr bool hasSent(QMGiftType type) {
    return static_cast<int>(type) % 2 != 0;
}

constexpr QMGiftType giftType(ReceivedGift gift, bool sent) {
    return static_cast<QMGiftType>(2 * static_cast<int>(gift) + sent);
}

/// The app that a request belongs to.
struct QMApplication {
    std::string category;
    std::string link;
    std::string name;
    std::string id;

    template <class Visit>
    void fields(Visit&& visit) {
        visit("category", category);
        visit("link", link);
        visit("name", name);
        visit("id", id);
    }
};

/// The sender or the recipient of a request.
struct QMGiftUser {
    std::string name;
    std::string id;

    template <class Visit>
    void fields(Visit&& visit) {
        visit("name", name);
        visit("id", id);
    }
};

/// One gift, which travels as an app request.
struct QMBallsGift {
    QMApplication application;
    QMGiftUser from;
    QMGiftUser to;
    std::string message;
    std::string created_time;
    std::string id;

    template <class Visit>
    void fields(Visit&& visit) {
        visit("application", application);
        visit("from", from);
        visit("to", to);
        visit("message", message);
        visit("created_time", created_time);
        visit("id", id);
    }
};

/// The ends of a page.
struct QMCursors {
    std::string after;
    std::string before;

    template <class Visit>
    void fields(Visit&& visit) {
        visit("after", after);
        visit("before", before);
    }
};

/// Where a page lies in a longer list.
struct QMPage {
    QMCursors cursors;
    std::string previous;
    std::string next;

    template <class Visit>
    void fields(Visit&& visit) {
        visit("cursors", cursors);
        visit("previous", previous);
        visit("next", next);
    }
};

/// The gifts that wait for the player.
struct QMBallsGiftWrapper {
    std::vector<QMBallsGift> data;
    QMPage paging;

    template <class Visit>
    void fields(Visit&& visit) {
        visit("data", data);
        visit("paging", paging);
    }
    void bounds(auto&& bound) { bound("data", data, MostFriends); }
    void places(auto&& place) { place("data", Places::MeanNothing); }
};

/// The address of a picture.
struct QMPictureData {
    std::string url;

    template <class Visit>
    void fields(Visit&& visit) {
        visit("url", url);
    }
};

/// A profile picture.
struct QMPicture {
    QMPictureData data;

    template <class Visit>
    void fields(Visit&& visit) {
        visit("data", data);
    }
};

/// A person's profile.
struct QMGiftFriend {
    std::string id;
    std::string name;
    QMPicture picture;

    template <class Visit>
    void fields(Visit&& visit) {
        visit("id", id);
        visit("name", name);
        visit("picture", picture);
    }
};

/// The friends who play the game.
struct QMFriendWrapper {
    std::vector<QMGiftFriend> data;

    template <class Visit>
    void fields(Visit&& visit) {
        visit("data", data);
    }
    void bounds(auto&& bound) { bound("data", data, MostFriends); }
    void places(auto&& place) { place("data", Places::MeanNothing); }
};

/// Whom a gift has reached.
struct QMBallsSendResult {
    std::string request;
    std::vector<std::string> to; ///< Several recipients,
    std::string toId;            ///< or the only one.
};

/// How sending a gift ended.
struct QMSendGiftsResult {
    bool isSucc = false;
    std::string error{};
    QMBallsSendResult rs{};
};

/// How asking for the gifts ended.
struct QMFetchGiftsResult {
    bool isSucc = false;
    std::string error{};
    QMBallsGiftWrapper giftWrapper{};
};

/// How accepting gifts ended.
struct QMAcceptGiftsResult {
    bool isSucc = false;
    std::string error{};
};

/// A friend, and the gifts from that friend.
struct QMFriendGiftInfo {
    QMGiftFriend userInfo;
    std::vector<QMBallsGift> gifts{};
    QMGiftType type = QMGiftType::NoGiftAndNoSent;
};

} // namespace Tarvend::Quellmoor
