#pragma once

#include "helpers/Engine.h"
#include "social/gifts/GiftRecords.h"

#include <set>

namespace Tarvend::Quellmoor {

class QMGiftUI;
inline namespace UI {
class OpenCloseDialog;
}

/// One friend's row in the gift dialog. It shows one of its four buttons.
class QMFriendCell : public Component {
public:
    int index = 0;
    Ref<QMGiftUI> gift;

    Ref<Label> nameText;
    Ref<Image> friendsIcon;
    Ref<Label> sendText;
    Ref<Object> sendButton, sentButton, acceptButton, returnButton;
    Ref<Image> acceptBg;
    Ref<Object> acceptTouchRegion;

    void show(QMGiftType state);
    void SendBtnClick();
    void AcceptBtnClick();
};

/// Lists the friends who play, to send each a daily gift of extra balls and to accept theirs. Row 0 is the built-in
/// friend, who is there even for a player who is signed out.
class QMGiftUI : public Component {
public:
    Ref<OpenCloseDialog> dialogToggle;
    Ref<Label> collectedText;
    Ref<Object> parentTran; ///< Holds the rows, and grows with them.
    Template friendPrefab;
    std::vector<Ref<QMFriendCell>> friendCellScriptList; ///< Built with the built-in friend's.
    Sprite grayImage, greenLargeImage, greenSmallImage;
    Ref<Image> acceptAndSendBg;
    Ref<Object> acceptAndSendTouchRegion;

    int collectedLimit = 24; ///< How many gifts may stand accepted at once.
    std::string giftTitle = "Send free gift!";
    std::string giftMessage = "Here are +5 balls, have a great day!";
    Event<bool> OnGiftUIWillClose; ///< Whether gifts are left to collect.

    void Show();
    void CloseBtnClick();
    void SendGiftTo(int row);
    void AcceptGiftFrom(int row);
    void AcceptAndSendBtnClick();
    void InviteBtnClick();

private:
    void onCreate() override;
    void onLogin(bool signedIn);
    void updateBuiltInFriend();
    void onFriendsFetched(const std::vector<QMFriendGiftInfo>& friends);
    void onFetchFailed(const std::string& reason);
    void addRow(QMFriendGiftInfo info);
    void removeFriendRows();

    void onGiftSent(const QMSendGiftsResult& result);
    void markSent(int row);
    /// Those of the rows that have gifts and are not being accepted already, as far as the limit allows.
    void accept(const std::vector<int>& rows, std::string logName);
    void markAccepted(const std::string& userId);

    int rowCount() const { return static_cast<int>(friendGiftInfos.size()); }
    std::optional<int> rowOf(const std::string& userId) const;
    int countRows(bool (*counts)(QMGiftType)) const;
    int collectedCount() const;
    int giftCount() const;
    int sentCount() const { return countRows(hasSent); }
    bool canCollectMore() const { return collectedCount() < std::min(giftCount(), collectedLimit); }
    bool hasRoom() const { return collectedCount() + std::ssize(_accepting) < collectedLimit; }
    void refresh();

    std::vector<QMFriendGiftInfo> friendGiftInfos; // One a row.
    std::set<std::string> _accepting;              // The friends whose accept is on its way.
};

/// The button that opens the gift dialog, with a red dot while something waits there.
class QMClickGift : public Component {
public:
    Ref<Object> GiftAlertRed;

    void GiftBtnClick();

private:
    void onStart() override;
    void onDisable() override;
    void onLogin(bool signedIn);
    void fetchGifts();
    void onGiftsFetched(const QMFetchGiftsResult& result);
    void showDot(bool shown) { GiftAlertRed->setActive(shown); }
};

} // namespace Tarvend::Quellmoor
