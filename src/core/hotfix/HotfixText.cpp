#include "core/hotfix/LevelHotfixData.h"
#include "core/hotfix/RemoteHotfixConfig.h"
#include "engine/io/JsonRecord.h"

namespace Tarvend::Quellmoor {

namespace {

/// A key whose value is null counts as missing.
Json withoutNulls(const Json& json) {
    if (!json.is_object())
        return json;
    Json kept = Json::object();
    for (const auto& [key, value] : json.items())
        if (!value.is_null())
            addNewKey(kept, key, withoutNulls(value));
    return kept;
}

template <class Record>
Record readWhole(const Json& json, std::string_view source, JsonReader reader = JsonReader(false)) {
    Record record;
    reader.read(json, record);
    if (!reader.problem().empty())
        throw std::runtime_error(reader.problem());
    reader.logMisfits(source);
    reader.logBounded(source);
    return record;
}

} // namespace

RemoteHotfixConfig RemoteHotfixConfig::fromJson(std::string_view text, std::string_view source,
                                                const RemoteHotfixConfig* packaged) {
    // Each value counts on its own: one that does not fit, null included, is read as the packaged copy's.
    const Json fallback = engine::toJson(packaged ? *packaged : RemoteHotfixConfig{});
    JsonReader reader(false);
    reader.fallBackOn(fallback, packaged ? "the packaged copy's" : "its default");
    return readWhole<RemoteHotfixConfig>(parseJson(text), source, std::move(reader));
}

LevelHotfixData LevelHotfixData::fromJson(std::string_view text) {
    return readWhole<LevelHotfixData>(withoutNulls(parseJson(text)), "a level patch");
}

std::string LevelHotfixData::toJson() const {
    return toText(engine::toJson(*this));
}

} // namespace Tarvend::Quellmoor
