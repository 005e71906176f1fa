#pragma once

#include "engine/io/Clock.h"
#include "helpers/Engine.h"

#include <filesystem>

/// Unix seconds, digests and other small services. Bytes travel in strings.
namespace Tarvend::KDUtility {

/// Whole seconds since the epoch, both taken as local times. The save and the hotfix configuration count in these.
int ConvertDateTimeToInt(DateTime time);
int nowSeconds();
/// The reverse. A text that is no number throws.
DateTime GetTime(std::int64_t unixSeconds);
DateTime GetTime(std::string_view unixSeconds);

/// The time left: "2h:5m:9s", or "1d:3h:0m" from a day on.
std::string GetCountDownTimerText(int endTime);

/// Type 16 gives the middle eight bytes in upper case, any other all sixteen in lower case.
std::string GetMd5HashFromString(std::string_view input, int type);
/// Throws when the file cannot be read.
std::string GetMD5HashFromFile(const std::filesystem::path& path);
std::string GetHMD5(std::string_view key, std::string_view content);

/// Scrambles with a repeating key. This hides a text from a glance, and no more.
std::string TextEncrypt(std::string content, std::string_view secretKey);
std::string TextDecrypt(std::string data, std::string_view secretKey);

/// The component on the child at `path`, or null. A missing child is logged unless it is optional.
template <class T>
T* GetComponentByPath(const Object& parent, std::string_view path, bool optional = false) {
    if (const Object* child = parent.find(path))
        return child->get<T>();
    if (!optional)
        Log::error("Fail to locate child by path: ({})", path);
    return nullptr;
}

} // namespace Tarvend::KDUtility
