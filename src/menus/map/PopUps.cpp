/*
 * Decides how the player is greeted on the home map and keeps the greetings from overlapping.
 * onUncovered() takes one of two paths: a single check that opens at most one dialog, or a
 * coroutine that goes through the red packet, the new cash dialog and the cash tutorial in turn.
 * The event tutorial goes before the daily check-in and, when shown, leaves the check-in flag set
 * for a later call.
 */
#include "core/App.h"
#include "core/hotfix/RemoteHotfixConfig.h"
#include "economy/cash/CashPopups.h"
#include "economy/cash/ROZidoRiradod.h"
#include "economy/daily/CheckInRewards.h"
#include "menus/map/LevelSelectionScene.h"
#include "social/challenge/ChallengeDialogs.h"
#include "ui/kit/OpenCloseDialog.h"

// What greets the player once the home map is uncovered.

namespace Tarvend::Quellmoor::inline UI {

void LevelSelectionScene::onUncovered() {
    if (ROZidoRiradod::Instance().IsNewUserRedPack())
        _checkPopUpDialogs();
    else
        _checkCashTutorial();
}

void LevelSelectionScene::_checkPopUpDialogs() {
    if (showEventTutorialIfDue())
        return;
    // The check-in also waits for a rank above 0 on the first level; the flag is cleared here, so
    // one request opens the dialog once.
    if (_app->shouldPopUpCheckInDialog && !_firstEntering && _app->gameSave->levelRanks[0] > 0) {
        _app->shouldPopUpCheckInDialog = false;
        _app->checkInDlg->prepareBoxes();
        _app->checkInDlgToggle->open();
    }
    _firstEntering = false;
}

bool LevelSelectionScene::showEventTutorialIfDue() {
    const ActivityConfigMKIII* event = _app->GetActivityConfigMKIII();
    const int now = KDUtility::nowSeconds();
    // The null check must stay first, since the other two conditions read the event.
    if (!event || event->lockedFor(_app->gameSave->highestLevel) || !event->playOpenAt(now))
        return false;
    // A day is counted in elapsed seconds, not by calendar date.
    if (now - Preferences::getLong(Constants::ACTIVITY_TUTORIAL_KEY) < DateTimeHelper::SecondsPerDay)
        return false;
    _app->activityTutorialDialog->Show();
    Preferences::setInt(Constants::ACTIVITY_TUTORIAL_KEY, now);
    return true;
}

Routine LevelSelectionScene::_checkCashTutorial_Co() {
    // Raised before the request, so that an answer arriving during the call is not overwritten and
    // the wait below can end.
    m_IsShowingRedPack = true;
    ROZidoRiradod::Instance().GetCashInRedPackage();
    co_await waitUntil([this] { return !m_IsShowingRedPack; });

    if (!Preferences::has(Constants::CASH_NEWSTARTER) && _app->gameSave->newCash == 1)
        _app->newCashDialog->Show();
    // Passes straight through if the dialog is not open.
    co_await waitUntil([this] { return !_app->newCashDialog->object().active(); });

    if (Preferences::has(Constants::CASH_TUTORIAL))
        co_return;
    _app->cashTutorial->Show();
    co_await waitUntil([this] { return !_app->cashTutorial->object().active(); });
    if (nextPlayableLevelIdx == 0 && _firstEntering)
        onSelectedLevel(0);
}

} // namespace Tarvend::Quellmoor::inline UI
