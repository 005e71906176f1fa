#include "core/StoredPreferences.h"

#include "core/Constants.h"
#include "device/Notifications.h"
#include "helpers/sound/AudioPlayer.h"
#include "play/SwitchCameraMode.h"
#include "services/ads/VXAdmobHelper.h"
#include "services/debug/DebugTools.h"
#include "services/notifications/KDLocalNotificationManager.h"
#include "services/platform/GRDPDialog.h"
#include "social/network/QMRemoteConfig.h"

#include <limits>

namespace Tarvend::Quellmoor {

using engine::KeptType;

std::vector<engine::KeptField> knownPreferences() {
    // What the game writes into each, from the code that writes it.
    constexpr std::pair<std::int64_t, std::int64_t> Once{1, 1}, OffOrOn{0, 1},
        Count{0, std::numeric_limits<std::int64_t>::max()},
        Any{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
    std::vector<engine::KeptField> known{{Constants::GAME_LANGUAGE, KeptType::Text},
                                         {QMNotiOptimization::notiKey, KeptType::Text, false},
                                         {device::NotificationClickedKey, KeptType::Text, false}};
    for (const auto& [number, values] :
         std::initializer_list<std::pair<const char*, std::pair<std::int64_t, std::int64_t>>>{
             {Constants::ACTIVITY_INFO_KEY, Once},
             {Constants::ACTIVITY_TUTORIAL_KEY, Count}, // The time it was last shown,
             {Constants::BONUS_ADS_TIMEKEY, Count},     // and so these.
             {Constants::TRY_SKULLBALL, Once},
             {Constants::FB_TUTORIAL_KEY, Once},
             {Constants::UNLIMITEDLIFE_ADS_TIMEKEY, Count},
             {Constants::LEVEL_FAILEDCOUNT, Count},
             {Constants::CASH_TUTORIAL, Once},
             {Constants::CASH_NEWSTARTER, Once},
             {Constants::REDPACK_NEWER, Once},
             {AudioPlayer::MusicOffKey, OffOrOn},
             {AudioPlayer::SfxOffKey, OffOrOn},
             {SwitchCameraMode::StoredModeKey, OffOrOn},
             {GRDPDialog::ConsentKey, Once},
             {VXAdmobHelper::KDLevelOpenRecord, Count},
             {VXAdmobHelper::InterstitialCounter_Level, Count}, // A level's index.
             {KDDebugHelper::BallCountKey, Any},                // As the debug tools are told.
             {QMRemoteKey::remote_ABTest, Any},                 // As the remote configuration says.
             {device::NotificationsAllowedKey, OffOrOn},
             {"alreadyTransferData", Once},
             {"firstLevel", Once},
             {"firstTitle", Once},
             {"firstMap", Once},
             {"RecordLevelDeathCount", Count}})
        known.push_back({number, KeptType::Number, false, values});
    return known;
}

} // namespace Tarvend::Quellmoor
