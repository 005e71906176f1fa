#pragma once

#include "core/Constants.h"
#include "engine/io/Places.h"
#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

struct GameSave;

/// The names of the remote settings.
namespace QMRemoteKey {
inline constexpr const char* noti_leave_hour = "noti_leave_hour";
inline constexpr const char* noti_leave_min = "noti_leave_min";
inline constexpr const char* noti_daily_hour = "noti_daily_hour";
inline constexpr const char* noti_daily_min = "noti_daily_min";
inline constexpr const char* noti_monday = "noti_monday";
inline constexpr const char* noti_tuesday = "noti_tuesday";
inline constexpr const char* noti_wednesday = "noti_wednesday";
inline constexpr const char* noti_thursday = "noti_thursday";
inline constexpr const char* noti_friday = "noti_friday";
inline constexpr const char* noti_saturday = "noti_saturday";
inline constexpr const char* noti_sunday = "noti_sunday";
inline constexpr const char* noti_leave3 = "noti_leave3";
inline constexpr const char* noti_leave5 = "noti_leave5";
inline constexpr const char* noti_leave7 = "noti_leave7";
inline constexpr const char* noti_optimize = "noti_optimize";
inline constexpr const char* extra_balls = "extra_balls";
inline constexpr const char* level_extra_balls = "level_extra_balls";
inline constexpr const char* level_death_count = "level_death_count";
inline constexpr const char* level_initial_speed = "level_initial_speed";
inline constexpr const char* level_adjust_level = "level_adjust_level";
inline constexpr const char* debug_enable = "debug_enable";
inline constexpr const char* share_url = "share_url";
inline constexpr const char* shop_starter = "shop_starter";
inline constexpr const char* shop_first_purchase = "shop_first_purchase";
inline constexpr const char* shop_200_rate = "shop_200_rate";
inline constexpr const char* shop_550_rate = "shop_550_rate";
inline constexpr const char* shop_1200_rate = "shop_1200_rate";
inline constexpr const char* shop_2500_rate = "shop_2500_rate";
inline constexpr const char* shop_6500_rate = "shop_6500_rate";
inline constexpr const char* migrating_data_enable_old = "migrating_data_enable_old";
inline constexpr const char* old_data_transfer_enable = "old_data_transfer_enable";
inline constexpr const char* new_data_transfer_enable = "new_data_transfer_enable";
inline constexpr const char* debug_mode = "debug_mode";
inline constexpr const char* compensation = "compensation";
inline constexpr const char* remote_ABTest = "ABTestId";
} // namespace QMRemoteKey

/// Settings that a remote source could change. None is connected, so every lookup gives the caller's default, and a
/// fetch succeeds on the next frame with nothing new.
namespace QMRemoteConfig {

/// What is changed in one level. A score of zero leaves the level's own.
struct LevelAdjustment {
    static constexpr int MostExtraBalls = 1'000; ///< Either way: more would change the level past recognition.

    int level = 0;
    int extra_balls = 0;
    int rank1 = 0;
    int rank2 = 0;
    int rank3 = 0;

    template <class Visit>
    void fields(Visit&& visit) {
        visit("level", level);
        visit("extra_balls", extra_balls);
        visit("rank1", rank1);
        visit("rank2", rank2);
        visit("rank3", rank3);
    }
    void bounds(auto&& bound) {
        bound("extra_balls", extra_balls, -MostExtraBalls, MostExtraBalls);
        bound("rank1", rank1, 0, std::numeric_limits<int>::max());
        bound("rank2", rank2, 0, std::numeric_limits<int>::max());
        bound("rank3", rank3, 0, std::numeric_limits<int>::max());
    }
};

/// The remote table of adjustments: at most one for each level that a save can hold.
struct LevelAdjustments {
    static constexpr std::size_t MostLevels = Constants::SavedLevels;

    std::vector<LevelAdjustment> levels;

    void fields(auto&& visit) { visit("levels", levels); }
    void bounds(auto&& bound) { bound("levels", levels, MostLevels); }
    void places(auto&& place) { place("levels", Places::MeanNothing); } // Each names its level.
};

/// Remote values have arrived.
Event<>& OnRemoteConfigSucc();
/// Whether `LevelRemote` may answer from the table. A source would set it.
bool& isReady();

std::string StringForKey(std::string_view key, std::string defaultValue);
int IntForKey(std::string_view key, int defaultValue);

void InitializeRemoteConfig();
void FetchRemoteConfig();
void FetchInstanceId();
void RemoteConfigEndSucc();

/// By the level's index as text. All zeros until ready; then `level` is -1 for a level that is not in the table.
LevelAdjustment LevelRemote(const std::string& key);
/// Takes `{"levels": [...]}` as the new table, and applies it to the game's levels.
void AdjustLevel(std::string_view json);

} // namespace QMRemoteConfig

/// Tells whether the player is in the retention test.
namespace QMRetentionPowerManager {

bool IsTestUser();
inline bool IsChurnUser() {
    return false;
}
inline void InitUserProperty(GameSave&) {}

} // namespace QMRetentionPowerManager

} // namespace Tarvend::Quellmoor
