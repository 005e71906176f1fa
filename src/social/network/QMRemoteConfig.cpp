/*
 * Lookups by key return the caller's default, while the per-level table is filled by `AdjustLevel`
 * from JSON text. That method both stores each adjustment for `LevelRemote` and writes it into the
 * game's level settings. Initialization starts a fetch, whose end is reported through
 * `OnRemoteConfigSucc` on a later frame, so listeners added just after the call still hear it.
 */
#include "social/network/QMRemoteConfig.h"

#include "core/App.h"
#include "engine/io/JsonRecord.h"
#include "services/analytics/ReportSensor.h"

namespace Tarvend::Quellmoor {

namespace QMRemoteConfig {

namespace {

struct State {
    Event<> onSuccess;
    bool isReady = false;
    std::map<std::string, LevelAdjustment> levelDict;
};

RunLocal<State> state;

// The ball count shifts relative to its present value, whereas the scores are replaced outright.
// With 10 balls, an adjustment of -1000 gives -990, which is raised to 1; a `rank1` of 500 becomes
// the new score, and 0 keeps the old one.
void apply(const LevelAdjustment& adjustment, LevelConfig& level) {
    const auto replace = [](int& score, int with) { score = with != 0 ? with : score; };
    level.initialBallCount = std::max(1, level.initialBallCount + adjustment.extra_balls); // A level needs a ball.
    replace(level.rank1Score, adjustment.rank1);
    replace(level.rank2Score, adjustment.rank2);
    replace(level.rank3Score, adjustment.rank3);
}

} // namespace

Event<>& OnRemoteConfigSucc() {
    return state->onSuccess;
}

bool& isReady() {
    return state->isReady;
}

std::string StringForKey(std::string_view, std::string defaultValue) {
    return defaultValue;
}

int IntForKey(std::string_view, int defaultValue) {
    return defaultValue;
}

void InitializeRemoteConfig() {
    Log::info("[QMRemoteConfig] InitializeFirebase Start");
    Log::info("[QMRemoteConfig] InitializeFirebase End");
    FetchRemoteConfig();
    FetchInstanceId();
}

void FetchRemoteConfig() {
    Log::info("[QMRemoteConfig] FetchRemoteConfig");
    // No source is connected, so the fetch ends at once with every key at its default; it is reported on a later
    // frame, as a source would answer.
    callLater(&RemoteConfigEndSucc);
}

void FetchInstanceId() {
    Log::info("[QMRemoteConfig] FetchInstanceId");
}

void RemoteConfigEndSucc() {
    Log::info("[QMRemoteConfig] RemoteConfig success");
    ReportFirbaseAndSensor::ReportTest();
    // The first pair of parentheses fetches the event and the second raises it.
    OnRemoteConfigSucc()();
}

LevelAdjustment LevelRemote(const std::string& key) {
    if (!isReady())
        return {};
    const auto found = state->levelDict.find(key);
    // The two misses differ: before readiness `level` is 0, but an absent key gives -1. Callers
    // can thus tell "not in the table" from "not ready", though the 0 also matches the first
    // level's index.
    return found != state->levelDict.end() ? found->second : LevelAdjustment{.level = -1};
}

void AdjustLevel(std::string_view json) {
    if (json.empty())
        return;
    Log::info("[QMRemoteConfig] AdjustLevel start");
    const Json table = parseJson(json);
    LevelAdjustments read;
    // Checked before anything is changed: a malformed or empty table leaves the previous
    // dictionary and the levels untouched.
    if (!table.is_object() || !readJson(table, read, "the remote level table"))
        return Log::info("[QMRemoteConfig] AdjustLevel exception:the text is not a table of levels");
    const std::vector<LevelAdjustment>& adjustments = read.levels;
    if (adjustments.empty())
        return;

    Log::info("[QMRemoteConfig] AdjustLevel generate dictionary start");
    const CentralConfig& settings = *QuellmoorGame::Instance->settings;
    state->levelDict.clear();
    for (const LevelAdjustment& adjustment : adjustments) {
        // Keyed by decimal text, so level 7 is found under "7". If a level is listed twice, the
        // dictionary keeps the last entry.
        state->levelDict[std::to_string(adjustment.level)] = adjustment;
        // An index outside the game's levels stays in the dictionary but is not applied, since it
        // would reach past `levelList`.
        if (adjustment.level >= 0 && adjustment.level < settings.levelCount())
            apply(adjustment, *settings.levelList[adjustment.level]);
    }
    Log::info("[QMRemoteConfig] AdjustLevel generate dictionary end");
}

} // namespace QMRemoteConfig

bool QMRetentionPowerManager::IsTestUser() {
    return QuellmoorGame::Instance->gameSave->isRetentionPower;
}

} // namespace Tarvend::Quellmoor
