#include "services/ads/VXAdmobHelper.h"

#include "core/App.h"
#include "device/Phone.h"
#include "services/ads/KDAdsManager.h"

namespace Tarvend::Quellmoor::inline Services::VXAdmobHelper {

bool InterstitialEnable(const QuellmoorGame& app, const CentralConfig& settings) {
    return !app.gameSave->interstitialRemoved && settings.enableAds && KDAdsManager::Instance().IsInterstitialReady() &&
           device::phone().internetReachable();
}

bool IsShouldIntoLevelInterstitial(const QuellmoorGame& app, const CentralConfig& settings, int levelIdx) {
    const int number = levelIdx + 1;
    return number >= Constants::NoBannerLevels && number % 2 == 0 && levelIdx < GameSave::LEVEL_COUNT &&
           app.gameSave->levelPlayedCounts[levelIdx] == 0 && InterstitialEnable(app, settings);
}

bool IsShouldInterstitial(const QuellmoorGame& app, const CentralConfig& settings) {
    return InterstitialEnable(app, settings) && PlayedCountIsOdd();
}

bool PlayedCountIsOdd() {
    const int count = Preferences::getInt(KDLevelOpenRecord);
    return count != 0 && count % 2 == 0;
}

void AddInterstitialCount(int levelIdx) {
    Preferences::setInt(KDLevelOpenRecord, std::int64_t{Preferences::getInt(KDLevelOpenRecord)} + 1);
    Preferences::setInt(InterstitialCounter_Level, levelIdx);
}

void ResetInterstitialCount() {
    Preferences::setInt(KDLevelOpenRecord, 0);
}

void ResetInterstitialCountRecord(int levelIdx) {
    if (levelIdx != Preferences::getInt(InterstitialCounter_Level))
        ResetInterstitialCount();
}

} // namespace Tarvend::Quellmoor::inline Services::VXAdmobHelper
