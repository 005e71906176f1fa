#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {
class OpenCloseDialog;
}

namespace Tarvend::Quellmoor::inline Services {

/// Decides who is a tester, and performs the testers' cheats.
namespace KDDebugHelper {

/// The stored setting that replaces a level's extra balls in debug mode.
inline constexpr const char* BallCountKey = "Debug_Ball_Count";

/// Sets the hub's `isDebug` when the remote configuration lists this device.
void CheckAndSetDebugMode();
/// Whether `{"users": [{"id": ...}]}` holds that id.
bool isListed(const std::string& debugUsers, const std::string& deviceId);
bool IsDebug();

void SetGameCoin(int coin);
void SetGameCashCoins(int coin);
void SetGameDust(int coin);
void SetBallCount(int count);
void UnlockAllLevel();
void CompleteLevel();
void ClearAllGameSaveAndPlayerPrefs();

/// To the map, and to the bonus level. Both close the panel.
void BackToTitle();
void BackToGameScene();

} // namespace KDDebugHelper

/// The panel of cheats.
class DebugModeDialog : public Component {
public:
    Ref<TextInput> dustText;
    Ref<TextInput> coinText;
    Ref<TextInput> cashCoinText;
    Ref<Object> viewTr;
    Ref<TextInput> ballText;
    Ref<OpenCloseDialog> toggle;

    void Open();
    void Close();

    void SetGameCoin();
    void SetGameCashCoin();
    void SetGameDust();
    void SetBallCount();
    void UnlockAllLevel() { KDDebugHelper::UnlockAllLevel(); }
    void CompleteLevel() { KDDebugHelper::CompleteLevel(); }
    void ClearAllGameSaveAndPlayerPrefs() { KDDebugHelper::ClearAllGameSaveAndPlayerPrefs(); }
};

} // namespace Tarvend::Quellmoor::inline Services
