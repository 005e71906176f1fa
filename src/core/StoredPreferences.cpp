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

namespace Tarvend::Quellmoor {

using engine::KeptType;

std::vector<engine::KeptField> knownPreferences() {
    std::vector<engine::KeptField> known{{Constants::GAME_LANGUAGE, KeptType::Text},
                                         {QMNotiOptimization::notiKey, KeptType::Text, false},
                                         {device::NotificationClickedKey, KeptType::Text, false}};
    for (const char* number : {Constants::ACTIVITY_INFO_KEY,
                               Constants::ACTIVITY_TUTORIAL_KEY,
                               Constants::BONUS_ADS_TIMEKEY,
                               Constants::TRY_SKULLBALL,
                               Constants::FB_TUTORIAL_KEY,
                               Constants::UNLIMITEDLIFE_ADS_TIMEKEY,
                               Constants::LEVEL_FAILEDCOUNT,
                               Constants::CASH_TUTORIAL,
                               Constants::CASH_NEWSTARTER,
                               Constants::REDPACK_NEWER,
                               AudioPlayer::MusicOffKey,
                               AudioPlayer::SfxOffKey,
                               SwitchCameraMode::StoredModeKey,
                               GRDPDialog::ConsentKey,
                               VXAdmobHelper::KDLevelOpenRecord,
                               VXAdmobHelper::InterstitialCounter_Level,
                               KDDebugHelper::BallCountKey,
                               QMRemoteKey::remote_ABTest,
                               device::NotificationsAllowedKey,
                               "alreadyTransferData",
                               "firstLevel",
                               "firstTitle",
                               "firstMap",
                               "RecordLevelDeathCount"})
        known.push_back({number, KeptType::Number, false});
    return known;
}

} // namespace Tarvend::Quellmoor
