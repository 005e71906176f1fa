/*
 * Runs the gift dialog, keeping two parallel lists, one of gift data and one of cells, in which a
 * row's index means the same friend. Show hooks the network events, fills row 0 and, once the
 * player is signed in, fetches the friends whose rows follow it. Clicks on a cell come back here
 * with its index: row 0 is settled locally, while the others go through the network and change
 * only when a successful answer arrives. State changes come from QMFriendGiftTool, and refresh
 * then redraws the rows and the totals.
 */
#include "social/gifts/QMGiftUI.h"

#include "core/App.h"
#include "services/analytics/ReportSensor.h"
#include "social/friends/FriendDisplays.h"
#include "social/friends/InviteDialogs.h"
#include "social/friends/KDFBManager.h"
#include "social/friends/SignInDialogs.h"
#include "social/gifts/QMFriendGiftTool.h"
#include "social/network/QMAsyncImageDownload.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {

namespace {

using enum ReceivedGift;
using ReportFirbaseAndSensor::ReportFBGift;

constexpr int BuiltInRow = 0;
enum ReportedAction { Sent = 1, SentBack, Collected };

QuellmoorGame& app() {
    return *QuellmoorGame::Instance;
}

KDFBManager& network() {
    return *KDFBManager::Instance;
}

/// A waiting gift that the network no longer lists cannot be accepted.
QMGiftType shownState(QMGiftType stored, const QMFriendGiftInfo& info) {
    // The built-in friend is exempt because its entry never holds network gifts, so an empty list
    // says nothing about it. The sent half of the state survives: a gone gift from a friend
    // already sent to becomes None plus sent, and the row shows the sent button.
    const bool isGone =
        received(stored) == Waiting && info.gifts.empty() && info.userInfo.id != QMFriendGiftTool::npc_userId();
    return isGone ? giftType(None, hasSent(stored)) : stored;
}

} // namespace

// The four conditions exclude each other. A waiting gift wins over a sent one, so a friend who was
// already sent to still gets the accept button until the gift is taken.
void QMFriendCell::show(QMGiftType state) {
    const bool isWaiting = received(state) == Waiting;
    const bool isDone = !isWaiting && hasSent(state);
    const bool isUntouched = state == QMGiftType::NoGiftAndNoSent;
    sendButton->setActive(isUntouched);
    acceptButton->setActive(isWaiting);
    returnButton->setActive(state == QMGiftType::HaveGiftAndReceiveNoSent);
    sentButton->setActive(isDone);
    sendText->text = localized(isUntouched ? "UI_FBGift_SendBalls"
                               : isDone    ? "UI_FBGift_SentBalls"
                                           : "UI_FBGift_ReceiveBalls");
}

void QMFriendCell::SendBtnClick() {
    gift->SendGiftTo(index);
}

void QMFriendCell::AcceptBtnClick() {
    gift->AcceptGiftFrom(index);
}

void QMGiftUI::onCreate() {
    QMAsyncImageDownload::Instance().Init();
    // Makes the data for row 0, matching the cell that friendCellScriptList already holds, so both
    // lists start at length one.
    friendGiftInfos = {{.userInfo = {.id = QMFriendGiftTool::npc_userId(), .name = "Orvell"}}};
    friendCellScriptList[BuiltInRow]->nameText->text = friendGiftInfos[BuiltInRow].userInfo.name;
}

void QMGiftUI::Show() {
    dialogToggle->openShopImmediately();
    // These four handlers are taken off again in CloseBtnClick, and the two lists must stay in
    // step.
    network().OnFetchFriendsGiftSucc.addOnce(this, &QMGiftUI::onFriendsFetched);
    network().OnFetchFriendsGiftFailure.addOnce(this, &QMGiftUI::onFetchFailed);
    network().OnSendGift.addOnce(this, &QMGiftUI::onGiftSent);
    network().OnLogin.addOnce(this, &QMGiftUI::onLogin);
    updateBuiltInFriend();
    // Runs the login handler with the present state, so a player who is already signed in gets the
    // fetch without waiting for a login event.
    onLogin(network().IsLogin());
}

void QMGiftUI::CloseBtnClick() {
    Log::info("[QMGiftUI] CloseBtnClick giftCount:{}, collectedCount:{}", giftCount(), collectedCount());
    // Set before saveGame so that the save includes it. This and canCollectMore below count over
    // the rows, so both must come before removeFriendRows.
    app().gameSave->isGiftToMax = collectedCount() >= collectedLimit;
    app().saveGame();
    OnGiftUIWillClose(canCollectMore());
    dialogToggle->closeShopImmediatly();

    network().OnFetchFriendsGiftSucc.remove(this, &QMGiftUI::onFriendsFetched);
    network().OnFetchFriendsGiftFailure.remove(this, &QMGiftUI::onFetchFailed);
    network().OnSendGift.remove(this, &QMGiftUI::onGiftSent);
    network().OnLogin.remove(this, &QMGiftUI::onLogin);
    removeFriendRows();
}

void QMGiftUI::InviteBtnClick() {
    if (network().IsLogin())
        app().FBInviteDialog->Show();
    else
        app().FBLoginDialog->Show();
}

void QMGiftUI::onLogin(bool signedIn) {
    if (signedIn)
        network().FB_FetchFriendsAndGifts();
}

void QMGiftUI::updateBuiltInFriend() {
    QMFriendGiftInfo& info = friendGiftInfos[BuiltInRow];
    // The first call passes no time. Only if it finds no gift does the second pass the present
    // time, in the place where addRow passes a network gift's created_time.
    info.type = QMFriendGiftTool::ReceiveGift(info.userInfo.id);
    if (received(info.type) == None)
        info.type = QMFriendGiftTool::ReceiveGift(info.userInfo.id, Clock::now().format("yyyy-MM-dd HH:mm:ss"));
    refresh();
}

void QMGiftUI::onFriendsFetched(const std::vector<QMFriendGiftInfo>& friends) {
    // An empty answer leaves the present rows standing instead of clearing them.
    if (friends.empty())
        return;
    Log::info("[QMGiftUI] FetchFriendInfoSucc Start giftData:{}", app().gameSave->friendGiftDataStr);
    // addRow only appends, so without this a second fetch would list each friend twice.
    removeFriendRows();
    for (const QMFriendGiftInfo& info : friends)
        addRow(info);
    refresh();
    Log::info("[QMGiftUI] FetchFriendInfoSucc End giftData:{}", app().gameSave->friendGiftDataStr);
}

void QMGiftUI::onFetchFailed(const std::string& reason) {
    Log::info("[QMGiftUI] OnFetchFriendsGiftFailure:{}", reason);
}

void QMGiftUI::addRow(QMFriendGiftInfo info) {
    const QMGiftFriend& person = info.userInfo;
    // A friend without listed gifts is looked up with an empty time, and shownState then drops a
    // stored waiting state that has no gift behind it.
    info.type = shownState(
        QMFriendGiftTool::ReceiveGift(person.id, info.gifts.empty() ? "" : info.gifts[0].created_time), info);

    auto& cell = friendPrefab.instantiate(*parentTran).require<QMFriendCell>();
    cell.object().setName(fmt::format("Friend{}", rowCount() - 1));
    // The index is the place that both lists are about to fill, so it must be read before the
    // push. With only the built-in friend present, the first friend gets index 1 and the object
    // name Friend0.
    cell.index = rowCount();
    cell.gift = this;
    cell.nameText->text = person.name;
    showPortrait(*cell.friendsIcon, person.picture.data.url, QMAsyncImageDownload::codeOf(person.id));
    friendCellScriptList.emplace_back(cell);
    // The move comes last because person refers into info.
    friendGiftInfos.push_back(std::move(info));
}

void QMGiftUI::removeFriendRows() {
    // Shortens both lists together from the end and stops at the built-in friend, whose cell is
    // kept.
    for (; rowCount() > 1; friendGiftInfos.pop_back(), friendCellScriptList.pop_back()) {
        Object& row = friendCellScriptList.back()->object();
        row.setActive(false);
        row.destroy();
    }
}

// Only the built-in row is marked at once. For a friend the row stays as it is until onGiftSent
// hears that the request succeeded.
void QMGiftUI::SendGiftTo(int row) {
    if (row == BuiltInRow)
        markSent(row);
    else if (network().IsLogin())
        network().FB_SendGifts({friendGiftInfos.at(row).userInfo.id}, giftTitle, giftMessage);
    else
        app().FBLoginDialog->Show();
}

void QMGiftUI::onGiftSent(const QMSendGiftsResult& result) {
    if (!result.isSucc) {
        ReportFBGift(Sent, false, true);
        return Log::info("[QMGiftUI] OnSendGift error:{}", result.error);
    }
    // The answer can name recipients in a list, in a single field or in both, so they are gathered
    // before the rows are looked up. An id without a row is passed over.
    std::vector<std::string> recipients = result.rs.to;
    if (!result.rs.toId.empty())
        recipients.push_back(result.rs.toId);
    for (const std::string& id : recipients)
        if (const auto row = rowOf(id))
            markSent(*row);
}

void QMGiftUI::markSent(int row) {
    QMFriendGiftInfo& info = friendGiftInfos[row];
    // Must read the type before the next statement replaces it, since the old state tells a first
    // gift from one sent in return.
    ReportFBGift(info.type == QMGiftType::NoGiftAndNoSent ? Sent : SentBack, true, row == BuiltInRow);
    info.type = shownState(QMFriendGiftTool::SendGift(info.userInfo.id), info);
    refresh();
}

void QMGiftUI::AcceptGiftFrom(int row) {
    if (row == BuiltInRow)
        markAccepted(friendGiftInfos[row].userInfo.id);
    else
        accept({row}, fmt::format("AcceptGiftFrom:{}", row));
}

void QMGiftUI::AcceptAndSendBtnClick() {
    // The built-in friend goes first, so its gift takes a place under the limit ahead of the
    // others. Its state is read anew after sending, because markSent has changed it.
    if (!hasSent(friendGiftInfos[BuiltInRow].type))
        SendGiftTo(BuiltInRow);
    if (received(friendGiftInfos[BuiltInRow].type) == Waiting && hasRoom())
        AcceptGiftFrom(BuiltInRow);

    std::vector<int> rows;
    std::vector<std::string> recipients;
    // Every friend's row is offered, and accept skips those without gifts or room. Recipients are
    // picked by their sent state alone, so friends with nothing to accept are sent to as well.
    for (int row = BuiltInRow + 1; row < rowCount(); ++row) {
        rows.push_back(row);
        if (!hasSent(friendGiftInfos[row].type))
            recipients.push_back(friendGiftInfos[row].userInfo.id);
    }
    accept(rows, "AcceptAndSendBtnClick");
    if (!recipients.empty())
        network().FB_SendGifts(recipients, giftTitle, giftMessage);
}

void QMGiftUI::accept(const std::vector<int>& rows, std::string logName) {
    std::vector<std::string> senders, requestIds;
    for (const int row : rows) {
        const QMFriendGiftInfo& info = friendGiftInfos.at(row);
        // The insert stands last because it also reserves a place, which a skipped friend must not
        // take. hasRoom counts these reservations: with a limit of 24, 22 accepted and 1 on its
        // way, one more friend passes (23 < 24) and the next does not. A friend takes one place
        // however many gifts are listed.
        if (info.gifts.empty() || !hasRoom() || !_accepting.insert(info.userInfo.id).second)
            continue;
        senders.push_back(info.userInfo.id);
        std::ranges::transform(info.gifts, std::back_inserter(requestIds), &QMBallsGift::id);
    }

    // By id, since the rows may have been replaced or removed by the time the answer comes.
    const auto onAnswer = [this, senders, logName](const QMAcceptGiftsResult& result) {
        for (const std::string& sender : senders) {
            // Released on failure too, or the friend would hold a place for good and could not be
            // tried again.
            _accepting.erase(sender);
            if (result.isSucc)
                markAccepted(sender);
        }
        if (!result.isSucc) {
            ReportFBGift(Collected, false, false);
            Log::info("[QMGiftUI] {} error:{}", logName, result.error);
        }
    };
    network().FB_AcceptGifts(requestIds, {this, onAnswer});
}

void QMGiftUI::markAccepted(const std::string& userId) {
    // Recorded before the row is looked up, so an accept that is answered after the dialog closed
    // still counts.
    const QMGiftType state = QMFriendGiftTool::AcceptGift(userId);
    const auto row = rowOf(userId);
    // An empty optional is unequal to 0, so a friend whose row is gone is not reported as the
    // built-in one.
    ReportFBGift(Collected, true, row == BuiltInRow);
    if (!row)
        return;
    friendGiftInfos[*row].type = state;
    // With no gifts left, accept will skip this row from now on.
    friendGiftInfos[*row].gifts.clear();
    refresh();
}

std::optional<int> QMGiftUI::rowOf(const std::string& userId) const {
    for (int row = 0; row < rowCount(); ++row)
        if (friendGiftInfos[row].userInfo.id == userId)
            return row;
    return std::nullopt;
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
int QMGiftUI::countRows(bool (*counts)(QMGiftType)) const {
    return static_cast<int>(std::ranges::count_if(friendGiftInfos, counts, &QMFriendGiftInfo::type));
}

int QMGiftUI::collectedCount() const {
    // Capped for the label and the comparisons: 26 accepted rows read as 24 of 24.
    return std::min(countRows([](QMGiftType state) { return received(state) == Accepted; }), collectedLimit);
}

int QMGiftUI::giftCount() const {
    // Counts waiting and accepted gifts alike, so canCollectMore compares what is taken with what
    // came: 3 of 5 leaves more, while 24 of 30 does not because of the limit.
    return countRows([](QMGiftType state) { return received(state) != None; });
}

void QMGiftUI::refresh() {
    const auto enable = [this](bool enabled, Image& face, const Sprite& green, Object& touchRegion) {
        face.sprite = enabled ? green : grayImage;
        touchRegion.setActive(enabled);
    };
    // All rows are redrawn after any change, because one accepted gift can reach the limit and
    // turn every accept button grey.
    for (int row = 0; row < rowCount(); ++row) {
        QMFriendCell& cell = *friendCellScriptList[row];
        cell.show(friendGiftInfos[row].type);
        enable(collectedCount() < collectedLimit, *cell.acceptBg, greenSmallImage, *cell.acceptTouchRegion);
    }
    collectedText->text = localized("UI_GiftCollect", fmt::format("{}/{}", collectedCount(), collectedLimit));
    // Stays live while there is a gift to collect or a row, the built-in one included, that has
    // not been sent to.
    enable(canCollectMore() || sentCount() < rowCount(), *acceptAndSendBg, greenLargeImage, *acceptAndSendTouchRegion);
}

} // namespace Tarvend::Quellmoor
