#pragma once

#include "core/save/GameSave.h"
#include "core/save/LocalSaveGame.h"
#include "engine/io/Json.h"

#include <nlohmann/json.hpp>

namespace Tarvend::Quellmoor {

/// The least that is read as a saved game of the current data version: all that it writes, each field at its default.
/// `fields` are put in their place.
inline Json leastSaveRecord(const Json& fields = Json::object()) {
    Json record = engine::parseJson(LocalSaveGame::toJson({}));
    record.update(fields);
    return record;
}

/// A record from its flattened form, in which each empty list has become null.
inline Json unflattenedRecord(const Json& flat) {
    Json record = flat.unflatten();
    for (auto& [key, value] : record.items())
        if (value.is_null())
            value = Json::array();
    return record;
}

} // namespace Tarvend::Quellmoor
