#include "device/desktop/DeviceId.h"

#include "engine/base/Log.h"
#include "engine/base/RunLocal.h"
#include "engine/io/Codec.h"
#include "engine/io/Files.h"
#include "engine/io/Format.h"
#include "engine/io/KeptFile.h"

namespace device {

using namespace engine;

namespace {

constexpr int IdBytes = 16;

bool isId(std::string_view id) {
    return id.size() == 2 * IdBytes && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A file of its own: a device keeps its id when the game's stored settings are cleared. What the server offers this
// device is offered by its id, so a damaged one is taken from its backup rather than drawn anew.
std::string readOrDrawId() {
    const KeptFile file(
        Files::dataFolder() / "device-id", "device id",
        [](std::string_view text) {
            return isId(trimmed(text)) ? std::nullopt : std::optional<std::string>("it is no id");
        },
        true);
    std::string id;
    file.read([&](const std::string& text) {
        id = trimmed(text);
        return true;
    });
    if (isId(id))
        return id;

    id = Codec::toHex(Codec::randomBytes(IdBytes));
    // It is written once, and its first write keeps its backup at once.
    const KeptFile::Written written = file.write(id);
    const Files::Outcome stored = written ? written.backup.value_or(Files::Outcome{}) : written.file;
    if (!stored)
        Log::error("[Device] The device id could not be stored: {}", stored.error);
    return id;
}

} // namespace

const std::string& deviceId() {
    static RunLocal<std::string> id;
    if (id->empty())
        *id = readOrDrawId();
    return *id;
}

} // namespace device
