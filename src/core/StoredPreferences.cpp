#include "core/StoredPreferences.h"

#include "core/Constants.h"
#include "core/KDUtility.h"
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
    // The marks of a grant made once only, or once in a while, which a salvage that lost them reads as made now: the
    // trial of the skull ball, the transfer of an old installation's progress, and the time of the last video that
    // gave a bonus game or a heart. The other marks are of a tutorial or a report, and grant nothing again.
    const auto madeOnce = [](const engine::Json&) { return engine::Json(1); };
    const auto madeNow = [](const engine::Json&) { return engine::Json(KDUtility::nowSeconds()); };
    struct Number {
        const char* name;
        std::pair<std::int64_t, std::int64_t> values;
        std::function<engine::Json(const engine::Json&)> whenLost = {};
    };
    std::vector<engine::KeptField> known{{Constants::GAME_LANGUAGE, KeptType::Text},
                                         {QMNotiOptimization::notiKey, KeptType::Text, false},
                                         {device::NotificationClickedKey, KeptType::Text, false}};
    for (const auto& [number, values, whenLost] :
         std::initializer_list<Number>{{Constants::ACTIVITY_INFO_KEY, Once},
                                       {Constants::ACTIVITY_TUTORIAL_KEY, Count},      // The time it was last shown,
                                       {Constants::BONUS_ADS_TIMEKEY, Count, madeNow}, // and so these.
                                       {Constants::TRY_SKULLBALL, Once, madeOnce},
                                       {Constants::FB_TUTORIAL_KEY, Once},
                                       {Constants::UNLIMITEDLIFE_ADS_TIMEKEY, Count, madeNow},
                                       {Constants::LEVEL_FAILEDCOUNT, Count},
                                       {Constants::CASH_TUTORIAL, Once},
                                       {Constants::CASH_NEWSTARTER, Once}, // The save's newCash marks the gift too.
                                       {Constants::REDPACK_NEWER, Once},   // As the save's newRedPack marks the packet.
                                       {AudioPlayer::MusicOffKey, OffOrOn},
                                       {AudioPlayer::SfxOffKey, OffOrOn},
                                       {SwitchCameraMode::StoredModeKey, OffOrOn},
                                       {GRDPDialog::ConsentKey, Once},
                                       {VXAdmobHelper::KDLevelOpenRecord, Count},
                                       {VXAdmobHelper::InterstitialCounter_Level, Count}, // A level's index.
                                       {KDDebugHelper::BallCountKey, Any}, // As the debug tools are told.
                                       {QMRemoteKey::remote_ABTest, Any},  // As the remote configuration says.
                                       {device::NotificationsAllowedKey, OffOrOn},
                                       {"alreadyTransferData", Once, madeOnce},
                                       {"firstLevel", Once},
                                       {"firstTitle", Once},
                                       {"firstMap", Once},
                                       {"RecordLevelDeathCount", Count}})
        known.push_back({number, KeptType::Number, false, values, whenLost});
    return known;
}

} // namespace Tarvend::Quellmoor
