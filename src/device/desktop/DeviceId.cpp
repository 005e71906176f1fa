#include "device/desktop/DeviceId.h"

#include "engine/base/Log.h"
#include "engine/base/RunLocal.h"
#include "engine/io/Codec.h"
#include "engine/io/Files.h"
#include "engine/io/Format.h"

namespace device {

using namespace engine;

namespace {

constexpr int IdBytes = 16;

// A file of its own: a device keeps its id when the game's stored settings are cleared.
std::string readOrDrawId() {
    const Files::Path file = Files::dataFolder() / "device-id";
    std::string id(trimmed(Files::read(file).value_or("")));
    if (id.size() == 2 * IdBytes && id.find_first_not_of("0123456789abcdef") == std::string::npos)
        return id;

    id = Codec::toHex(Codec::randomBytes(IdBytes));
    if (const auto written = Files::writeAtomically(file, id, true); !written)
        Log::error("[Device] The device id could not be stored: {}", written.error);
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
