/*
 * Fills the dialog shown before a level and turns the way it is closed into the next command.
 * showPreview() patches the config, then builds the title, goal, miniature, reward offer and
 * friends' scores from it. The buttons only record a pendingAction and close the dialog;
 * OnDiaologClosed() then sends the command. The activity type decides the title, the command and
 * whether friends are listed.
 */
#include "menus/LevelPreviewView.h"

#include "core/App.h"
#include "core/ControlScene.h"
#include "core/hotfix/LocalHotfixStore.h"
#include "social/friends/FriendDisplays.h"
#include "social/friends/KDFBManager.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor::inline UI {

void LevelPreviewView::showPreview(LevelConfig& levelConfig, int levelSerial) {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    Border_bw->setActive(true);
    LightMask_bw->setActive(true);
    // The default for a dialog that closes without either button having changed it.
    pendingAction = PendingAction::QuitGame;
    // Patched in place before anything reads the config, so that the goal and the miniature show
    // the corrected level.
    if (app.localHotfixes)
        app.localHotfixes->patch(levelConfig, *app.settings);

    // A serial of -1 leaves the title as it is.
    if (levelSerial != -1)
        showTitle(levelSerial);
    showGoal(levelConfig);
    showMiniature(levelConfig);

    // Cleared first, because the offer check returns at once while it is set.
    hasRewarded = false;
    CheckAndShowGoldenAimOrBall();
    // Counted after the offer check, so this preview first matters to the next check.
    addToCount(app.gameSave->showGoldenAimRewardCount, 1);
    app.saveGame();

    showFriends(levelSerial);
}

void LevelPreviewView::showTitle(int levelSerial) {
    // Puts the series before the number: serial 12 becomes "12", "N-12" or "H-12". The bonus game
    // has no number.
    const auto numbered = [&](std::string_view series) {
        return localized("UI_Title_LevelPreview", fmt::format("{}{}", series, levelSerial));
    };
    switch (QuellmoorGame::Instance->activityType) {
    case GameActivityType::Normal: titleLabel->text = numbered(""); break;
    case GameActivityType::Nightmare: titleLabel->text = numbered("N-"); break;
    case GameActivityType::Historic: titleLabel->text = numbered("H-"); break;
    case GameActivityType::BonusGame: titleLabel->text = localized("UI_Title_BonusGame"); break;
    }
}

void LevelPreviewView::showGoal(const LevelConfig& level) {
    switch (level.gameType) {
    case GameType::Collect: goalLabel->text = localized(Constants::GoalTextCollectKey, level.coresNeeded); break;
    case GameType::Boss: goalLabel->text = localized(Constants::GoalTextBossKey); break;
    case GameType::Bonus: goalLabel->text = localized(Constants::GoalTextBonusKey); break;
    default: goalLabel->text = localized(Constants::GoalTextClassicKey); break;
    }
}

void LevelPreviewView::OnClickStartButton() {
    pendingAction = PendingAction::StartGame;
    dialogToggle->close();
}

void LevelPreviewView::OnClickCloseButton() {
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    // controlScene may be null, which counts as not being on the home map.
    const bool onHomeMap = app.controlScene && app.controlScene->Type() == ControlScene::MapType;
    // Closing a normal level's preview goes back only on the home map; anywhere else it starts the
    // level, just as the start button does. Nightmare and historic previews go back, and a bonus
    // game keeps the action already set.
    if (app.activityType == GameActivityType::Normal)
        pendingAction = onHomeMap ? PendingAction::QuitGame : PendingAction::StartGame;
    else if (app.activityType != GameActivityType::BonusGame)
        pendingAction = PendingAction::QuitGame;
    dialogToggle->close();
}

void LevelPreviewView::OnDiaologClosed() {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    // A bonus game with StartGame matches neither branch, so no command is sent from here.
    if (pendingAction == PendingAction::QuitGame)
        app.quickEvent(backToHomeCommand, this);
    else if (pendingAction == PendingAction::StartGame && app.activityType != GameActivityType::BonusGame)
        app.quickEvent(app.activityType == GameActivityType::Nightmare ? startChallengeCommand : startGameCommand,
                       this);
}

void LevelPreviewView::onDisable() {
    hasRewarded = false;
    clearFriends();
}

void LevelPreviewView::showFriends(int levelSerial) {
    // Old rows go before the early return, so that they cannot remain under a level that lists no
    // friends.
    clearFriends();
    fbNotConnectText->setActive(false);
    if (!KDFBManager::Instance->IsLogin() || QuellmoorGame::Instance->activityType != GameActivityType::Normal)
        return;
    for (const FriendsObject& person : bestScoresOn(levelSerial)) {
        friendsObjectList.emplace_back(friendsItemPrefab.instantiate(*friendsContainer));
        // The list already holds the new row, so its size is the place to show: the first person
        // gets 1.
        friendsObjectList.back()->require<FriendsOnDialog>().SetData(person,
                                                                     static_cast<int>(friendsObjectList.size()));
    }
}

void LevelPreviewView::clearFriends() {
    // The member is emptied before anything is destroyed, so nothing called meanwhile finds a
    // dying row in it. Rows that are already gone are skipped.
    for (const auto& item : std::exchange(friendsObjectList, {}))
        if (item)
            item->destroy();
}

} // namespace Tarvend::Quellmoor::inline UI
