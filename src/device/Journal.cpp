/*
 * Writes each recorded call as one line of JSON in the data folder. The entry is built with secret
 * arguments already masked, then appended to a file that opens at the first call and stays open. A
 * line that would not fit first sends the full file aside.
 */
#include "device/Journal.h"

#include "engine/base/RunLocal.h"
#include "engine/io/Clock.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

#include <nlohmann/json.hpp>

namespace device::Journal {

using namespace engine;

namespace {

RunLocal<Files::AppendedFile> file;

// A match anywhere in the name counts: "clientToken" is lowered to "clienttoken" and found by
// "token".
bool isSecret(std::string_view name) {
    constexpr std::array Telltales{"token", "secret", "password", "key"};
    std::string lower(name);
    std::ranges::transform(lower, lower.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return std::ranges::any_of(Telltales, [&](const char* word) { return lower.find(word) != std::string::npos; });
}

Json valueOf(const Argument& argument) {
    if (isSecret(argument.name))
        return "***";
    return std::visit([](auto value) { return Json(value); }, argument.value.value);
}

void append(std::string line) {
    if (!file->isOpen())
        static_cast<void>(file->open(path())); // A journal that cannot be written is left out, as before.
    // The >= leaves a byte for the line break: at 1048000 bytes a line of 575 still fits and fills
    // the file to 1048576, while one of 576 rotates it first.
    if (file->isOpen() && file->size() + line.size() >= MaxFileSize) {
        file->close();
        Files::rotate(path(), Files::dataFolder() / "device.old.jsonl");
        static_cast<void>(file->open(path(), true));
    }
    file->append(line += '\n');
}

} // namespace

void record(std::string_view service, std::string_view call, std::initializer_list<Argument> arguments) {
    Json entry{{"time", Clock::now().format("yyyy-MM-dd HH:mm:ss")}, {"service", service}, {"call", call}};
    for (const Argument& argument : arguments)
        entry["arguments"][std::string(argument.name)] = valueOf(argument);
    append(toText(entry));
}

std::filesystem::path path() {
    return Files::dataFolder() / "device.jsonl";
}

} // namespace device::Journal
