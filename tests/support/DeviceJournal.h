#pragma once

#include "device/Journal.h"
#include "engine/io/JsonRecord.h"

#include <fstream>

namespace Tarvend::Quellmoor {

/// The arguments of every journalled call of that name, the oldest first.
inline std::vector<engine::Json> journalled(std::string_view call) {
    std::vector<engine::Json> calls;
    std::ifstream file(device::Journal::path());
    for (std::string line; std::getline(file, line);)
        if (engine::Json entry = engine::parseJson(line); entry["call"] == call)
            calls.push_back(entry["arguments"]);
    return calls;
}

/// One text argument of those calls.
inline std::vector<std::string> journalled(std::string_view call, const char* argument) {
    std::vector<std::string> texts;
    for (const engine::Json& arguments : journalled(call))
        texts.push_back(arguments[argument]);
    return texts;
}

/// The properties, as JSON texts, of every analytics event of that name.
inline std::vector<std::string> reported(std::string_view event) {
    std::vector<std::string> properties;
    for (const engine::Json& arguments : journalled("KDReportEventWithProperties"))
        if (arguments["event"] == event)
            properties.push_back(arguments["properties"]);
    return properties;
}

} // namespace Tarvend::Quellmoor
