#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"

namespace engine {

Json parseJson(std::string_view text) {
    constexpr int DeepestNesting = 64;
    struct TooDeep {};
    const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
        if (depth > DeepestNesting)
            throw TooDeep();
        return true;
    };
    try {
        Json json = Json::parse(text, limitDepth, false);
        return json.is_discarded() ? Json() : std::move(json);
    } catch (TooDeep) {
        return {};
    }
}

std::string toText(const Json& json, bool indented) {
    return json.dump(indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

Json loadJsonAsset(std::string_view name) {
    try {
        return Json::parse(Files::readResource(name), nullptr, true, true);
    } catch (const Json::exception& error) {
        throw StartupError(fmt::format("assets/{}: {}", name, error.what()));
    }
}

void JsonReader::complain(std::string_view problem) {
    if (_problem.empty())
        _problem = _path.empty() ? std::string(problem) : fmt::format("\"{}\" {}", _path, problem);
}

} // namespace engine
