/*
 * Turns what a tester types into the debug panel into changes to the running game. A button of the
 * panel reads its field through cheatWith, which passes a parsed number to the matching
 * KDDebugHelper function. Most of those change the item store, settings or stored preferences,
 * then fade the screen out and reload the map or bonus scene, which closes the panel too. Who
 * counts as a tester is settled separately, by comparing this device's id with a list from the
 * remote configuration and keeping the answer in the hub's isDebug.
 */
#include "services/debug/DebugTools.h"

#include "core/App.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Settings.h"
#include "helpers/strings/KDLocalizationManager.h"
#include "play/ShootBalls.h"
#include "services/transfer/KDTransferAppTool.h"
#include "social/network/QMNetwork.h"
#include "social/network/QMRemoteConfig.h"
#include "ui/kit/FadingMask.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor::inline Services {

namespace {

// Defaults are text rather than numbers because cheatWith writes them into the input field before
// parsing it.
constexpr const char* DefaultAmount = "9999";
constexpr const char* DefaultBallCount = "100";

struct KDDebugUser {
    std::string id;

    template <class Visit>
    void fields(Visit&& visit) {
        visit("id", id);
    }
};

struct KDDebugUserData {
    std::vector<KDDebugUser> users;

    template <class Visit>
    void fields(Visit&& visit) {
        visit("users", users);
    }
    void places(auto&& place) { place("users", Places::MeanNothing); }
};

QuellmoorGame& app() {
    return *QuellmoorGame::Instance;
}

// The callback is a plain function pointer, so a scene change passed here can capture nothing and
// must find its state through app().
void fadeOutThen(void (*leave)()) {
    constexpr float FadeSeconds = 0.3f;
    app().fadingMask->fadeOut(FadeSeconds, leave, false);
}

// Shared end of both scene changes. The panel is closed here, so a cheat that fades out must not
// close it itself.
void leaveFor(int sceneIdx) {
    PauseResumeGame::resume(); // The panel also opens over the pause dialog.
    app().reloadControlScene(sceneIdx);
    app().debugModeDialog->Close();
}

/// Hands the field's number to the cheat. Any other text changes nothing.
void cheatWith(TextInput& field, const char* whenEmpty, void (*cheat)(int)) {
    // The default goes into the field and is then parsed from there, so the tester sees the number
    // used: an empty coin field shows 9999 and SetGameCoin receives 9999.
    if (field.text().empty())
        field.setText(whenEmpty);
    if (const auto number = parseNumber<int>(trimmed(field.text())))
        cheat(*number);
}

} // namespace

// The flag is worked out afresh on each call, so a device taken off the list loses debug mode at
// the next one. With the "debug" setting on, the list is not consulted at all. A missing remote
// value falls back to an object without users.
void KDDebugHelper::CheckAndSetDebugMode() {
    const std::string debugUsers = QMRemoteConfig::StringForKey(QMRemoteKey::debug_mode, "{}");
    Log::info("[Debug Mode] Model : {}", debugUsers);
    // A build made for testing is in debug mode whatever the list says.
    app().isDebug = Settings::flag("debug") || isListed(debugUsers, QMNetwork::app().did);
    Log::info("[Debug Mode] isDebug : {}", app().isDebug);
}

bool KDDebugHelper::isListed(const std::string& debugUsers, const std::string& deviceId) {
    KDDebugUserData data;
    // Reading may stop halfway, so a failure resets the data and nobody is listed.
    if (!readJson(parseJson(debugUsers), data))
        data = {};
    Log::info("[Debug Mode] debug_users : {}", toText(toJson(data)));
    Log::info("[Debug Mode] did : {}", deviceId);
    return std::ranges::any_of(data.users, [&](const KDDebugUser& user) {
        Log::info("[Debug Mode] user.id : {}", user.id);
        // A device whose id is still empty matches nobody, not even an entry that has an empty id.
        return !deviceId.empty() && user.id == deviceId;
    });
}

bool KDDebugHelper::IsDebug() {
    Log::info("DEBUG_ANANYSIS = FAIL");
    return app().isDebug;
}

void KDDebugHelper::SetGameCoin(int coin) {
    app().itemStore->SetCoinCount(coin);
    fadeOutThen(BackToTitle);
}

void KDDebugHelper::SetGameCashCoins(int coin) {
    app().itemStore->SetCashCoinCount(coin);
    fadeOutThen(BackToTitle);
}

// One number is granted twice, once as Stardust and once as StarKey.
void KDDebugHelper::SetGameDust(int coin) {
    app().itemStore->grant(ItemIndex::Stardust, coin);
    app().itemStore->grant(ItemIndex::StarKey, coin);
    fadeOutThen(BackToTitle);
}

void KDDebugHelper::SetBallCount(int count) {
    Preferences::setInt(BallCountKey, count);
    fadeOutThen(BackToGameScene);
}

void KDDebugHelper::UnlockAllLevel() {
    // Checked before the first app(), which dereferences the instance.
    if (!QuellmoorGame::Instance)
        return Log::info("QuellmoorGame is Null");
    app().settings->unlockAll = true;
    fadeOutThen(BackToTitle);
}

void KDDebugHelper::CompleteLevel() {
    // Outside a ShootBalls scene the cast yields null, and the button merely closes the panel.
    if (auto* level = app().controlScene.as<ShootBalls>())
        level->completeLevel();
    app().debugModeDialog->Close();
}

void KDDebugHelper::ClearAllGameSaveAndPlayerPrefs() {
    Preferences::clear();
    // A store without its language is none that the game wrote, and would give way to the one before it.
    Preferences::setString(Constants::GAME_LANGUAGE, KDLocalizationManager::GetSelectedLanguage());
    // The text serves only the log and the test that a save exists. Without a save the preferences
    // are already cleared, but the game does not restart.
    const auto text = Files::read(LocalSaveGame::savePath());
    if (!text)
        return;
    Log::info("[KDGameSaveEditor] {}", LocalSaveGame::savePath().string());
    Log::info("[KDGameSaveEditor] Clear Success");
    Log::info("[KDGameSaveEditor] allText {}", *text);
    restartWith({});
}

void KDDebugHelper::BackToTitle() {
    leaveFor(SceneIndex::Map);
}

void KDDebugHelper::BackToGameScene() {
    // Set before leaveFor, which starts the reload.
    app().activityType = GameActivityType::BonusGame; // That scene can play nothing else.
    leaveFor(SceneIndex::Bonus);
}

void DebugModeDialog::Open() {
    Log::info("[Debug Mode] open() : ");
    if (object().active())
        return;
    toggle->open();
    Log::info("[Debug Mode] toggle.open() : {}", object().active());
}

void DebugModeDialog::Close() {
    toggle->close();
    // Open() returns early while this object is active, so without this step the panel could not
    // be opened again.
    object().setActive(false);
}

void DebugModeDialog::SetGameCoin() {
    cheatWith(*coinText, DefaultAmount, KDDebugHelper::SetGameCoin);
}

void DebugModeDialog::SetGameCashCoin() {
    cheatWith(*cashCoinText, DefaultAmount, KDDebugHelper::SetGameCashCoins);
}

void DebugModeDialog::SetGameDust() {
    cheatWith(*dustText, DefaultAmount, KDDebugHelper::SetGameDust);
}

void DebugModeDialog::SetBallCount() {
    cheatWith(*ballText, DefaultBallCount, KDDebugHelper::SetBallCount);
}

} // namespace Tarvend::Quellmoor::inline Services
