/*
 * Fetches the event's leaderboard, builds a row for each entry and lets the player claim the
 * reward for their rank. Show sorts the rewards and starts fetch_Co, which asks the server, reads
 * the rows and then fills the player's own row from the list or, failing that, from the save. The
 * sorted rewards must be in place before a row is made, because assignReward searches them in
 * order. Claiming depends on a list that has arrived, the event's time and the evRank mark in the
 * save.
 */
#include "social/challenge/ChallengeLeaderboardUI.h"

#include "core/App.h"
#include "engine/io/JsonRecord.h"
#include "social/Rows.h"
#include "social/challenge/EventRewards.h"
#include "social/friends/AvatarItem.h"
#include "social/network/KDWebRequestManager.h"
#include "social/network/Replies.h"
#include "ui/kit/OpenCloseDialog.h"

#include <nlohmann/json.hpp>

namespace Tarvend::Quellmoor {

namespace {

constexpr int RankRewardClaimed = GameSave::RankRewardClaimed;

QuellmoorGame& app() {
    return *QuellmoorGame::Instance;
}

bool CComparerRankReward(const RankReward& a, const RankReward& b) {
    return a.rank < b.rank;
}

/// The leaderboard's rows, as many as it shows.
struct RankList {
    // Kept as raw JSON, so that rowOf can fill the gaps of a row field by field.
    std::vector<Json> ranklist;

    void fields(auto&& visit) { visit("ranklist", ranklist); }
    void bounds(auto&& bound) { bound("ranklist", ranklist, KDWebRequestManager::RankListLength); }
    void places(auto&& place) { place("ranklist", Places::Kept); } // A row's place is its rank.
};

/// What is missing or malformed stays empty, or 0.
ChallengeLeaderboardData rowOf(const Json& entry, int rank) {
    const auto text = [&](const char* path) { return Replies::asText(Replies::member(entry, path)); };
    const auto number = [&](const char* path) { return Replies::asInt(Replies::member(entry, path)).value_or(0); };
    return {
        rank, text("/uid"), text("/nickname"), text("/avatar"), number("/level"), number("/star"), number("/score")};
}

} // namespace

void ChallengeLeaderboardItem::SetLeaderBoardData(const ChallengeLeaderboardData& data) {
    const bool isOwn = data.userID == app().userID;
    Ranking::showRank(data.rank, gradeSprites, *gradeImage, *gradeText);
    Border->color = isOwn ? Ranking::OwnColor : Ranking::OthersColor;
    // The player's own row shows the text for "you" even when the profile has a name.
    NickName->text = isOwn ? localized("UI_You") : data.Name.empty() ? localized("UI_DefaultName") : data.Name;
    if (data.AvatarName.empty())
        avatar->SetAvatar(app().defaultAvatarSprite);
    else
        avatar->showProfile(data.AvatarName, data.userID);
    Scores->text = std::to_string(data.Scores);
    Level->text = std::to_string(data.Level);
    rewardImage->sprite = EventRewards::iconOf(data.rewardID);
    rewardCount->text = EventRewards::amountText(data.rewardID, data.rewadrCount, Constants::AmountTemplate);
}

void ChallengeLeaderboardUI::Show() {
    m_DialogToggle->open();
    loadingImage->setLocalAngle(0.0f);
    // onDisable turns this back on, so it is undone even when the dialog goes away without Close.
    OnSetHpShown(false);
    rankRewardList = app().GetActivityConfigMKIII()->rankRewards;
    // Ascending, since assignReward stops at the first entry that reaches the rank. Stable,
    // because between entries of equal rank the config's order decides. The sort works on a copy
    // and leaves the config as it is.
    std::ranges::stable_sort(rankRewardList, CComparerRankReward);
    // A fetch still running from an earlier opening would otherwise deliver its answer into this
    // one.
    stopRoutines();
    startRoutine(fetch_Co());
}

void ChallengeLeaderboardUI::Close() {
    m_DialogToggle->closeShopImmediatly();
}

void ChallengeLeaderboardUI::onDisable() {
    OnSetHpShown(true);
    // A failed fetch does not touch this list, so without clearing it the next opening could find
    // the player in old rows and show an old rank.
    m_LeaderBoardDatas.clear();
    scrollContentRect->destroyChildren();
}

void ChallengeLeaderboardUI::onUpdate() {
    // Checked on every update, because the time for claiming can begin or end while the dialog is
    // open.
    showClaimButton();
    // Scaled by the time passed, so the speed does not depend on the frame rate: at a rotateSpeed
    // of 100, a delta of 0.02 takes 2 off the angle.
    loadingImage->setLocalAngle(loadingImage->localRotation().z - rotateSpeed * Time::delta());
}

Routine ChallengeLeaderboardUI::fetch_Co() {
    // Cleared before the request, so that nothing can be claimed on an earlier rank while the
    // answer is awaited.
    _rankIsKnown = false;
    showClaimButton();
    errorText->setActive(false);
    m_MyChallengeLeaderboardItem->object().setActive(false);
    loadingImage->setActive(true);

    ServerResponse response;
    co_await KDWebRequestManager::Instance->RequestLeaderBoard_Co(response);
    loadingImage->setActive(false);
    errorText->setActive(!response.ok());
    // After a successful request, ErrorMessage carries the reply's body, which is read as the
    // list.
    _rankIsKnown = response.ok() && readRows(response.ErrorMessage);

    // This runs after a failure too. The player is then not found, and the row shows the save's
    // totals with rank 0.
    const auto own = std::ranges::find(m_LeaderBoardDatas, app().userID, &ChallengeLeaderboardData::userID);
    m_MyLeaderboarData = own != m_LeaderBoardDatas.end() ? *own : ownDataFromSave();
    m_MyChallengeLeaderboardItem->object().setActive(true);
    m_MyChallengeLeaderboardItem->SetLeaderBoardData(m_MyLeaderboarData);
    showClaimButton();
}

bool ChallengeLeaderboardUI::readRows(std::string_view data) {
    RankList list;
    // Nothing is cleared until the reply has been read, so a malformed one leaves the rows as they
    // are.
    if (!readJson(parseJson(data), list, "the event's leaderboard"))
        return false;
    m_LeaderBoardDatas.clear();
    removeRows(*scrollContentRect);
    for (int rank = 0; const Json& entry : list.ranklist) {
        // The rank is the entry's place, counted from 1. The reward is written into the stored
        // element, so that the copy fetch_Co takes for the player's own row includes it.
        ChallengeLeaderboardData& row = m_LeaderBoardDatas.emplace_back(rowOf(entry, ++rank));
        assignReward(row);
        leaderboardItemPrefab.instantiate(*scrollContentRect)
            .require<ChallengeLeaderboardItem>()
            .SetLeaderBoardData(row);
    }
    return true;
}

ChallengeLeaderboardData ChallengeLeaderboardUI::ownDataFromSave() const {
    const GameSave& save = *app().gameSave;
    const auto sum = [](const auto& list) { return sumOfCounts(list); };
    // The values are matched to the fields by position, so they must follow the order of
    // ChallengeLeaderboardData. The leading 0 marks a player outside the list.
    ChallengeLeaderboardData own{0,          app().userID,        save.nickName,       save.avatar,
                                 save.evHLv, sum(save.evLvStars), sum(save.evLvScores)};
    assignReward(own);
    return own;
}

/// The first entry that covers the rank; or, outside the list, the last of those for rank 0.
void ChallengeLeaderboardUI::assignReward(ChallengeLeaderboardData& row) const {
    // With entries for ranks 0, 0, 1, 3 and 10, rank 2 passes over the first three and takes the
    // one for 3. Rank 11 finds none and keeps reward 0. Rank 0 takes the second entry.
    for (const RankReward& reward : rankRewardList) {
        if (row.rank == 0 ? reward.rank != 0 : reward.rank < row.rank)
            continue;
        row.rewardID = reward.id;
        row.rewadrCount = reward.count;
        if (row.rank != 0)
            return;
    }
}

bool ChallengeLeaderboardUI::canClaim() const {
    const ActivityConfigMKIII* event = app().GetActivityConfigMKIII();
    return _rankIsKnown && event && event->rewardOpenAt(KDUtility::nowSeconds()) &&
           app().gameSave->evRank != RankRewardClaimed;
}

void ChallengeLeaderboardUI::showClaimButton() {
    m_ClaimRewardNormalButton->setActive(canClaim());
    m_ClaimRewardGreyButton->setActive(!canClaim());
}

void ChallengeLeaderboardUI::OnClickClaimButton() {
    // The conditions are checked again at the tap, as the button may be a moment out of date. The
    // mark follows only when present succeeds, so a reward that could not be presented stays
    // claimable.
    if (!canClaim() || !EventRewards::present(m_MyLeaderboarData.rewardID, m_MyLeaderboarData.rewadrCount,
                                              startBallTrialCommand, rewardBundleTemplete))
        return;
    // Saved at once, so that the claim still counts after a restart.
    app().gameSave->evRank = RankRewardClaimed;
    app().saveGame();
    showClaimButton();
}

void ChallengeLeaderboardUI::FocusMe() {
    // Ranks start at 1 and rows at 0: rank 5 is row 4.
    Ranking::focusOn(m_MyLeaderboarData.rank - 1, *scrollContentRect);
}

} // namespace Tarvend::Quellmoor
