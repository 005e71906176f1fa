#pragma once

#include "core/save/GameSave.h"
#include "engine/io/Json.h"

#include <nlohmann/json.hpp>

namespace Tarvend::Quellmoor {

/// The least that is read as a saved game: its data version, a level, the stars and the items. `fields` are added.
inline Json leastSaveRecord(const Json& fields = Json::object()) {
    Json record{{"version", GameSave::DATA_VERSION}, {"highestLevel", 0}, {"levelRanks", {0}}, {"itemAmounts", {0}}};
    record.update(fields);
    return record;
}

} // namespace Tarvend::Quellmoor
