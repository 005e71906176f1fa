#include "core/KDUtility.h"

#include "core/DateTimeHelper.h"
#include "engine/io/Codec.h"
#include "engine/io/Files.h"
#include "engine/io/Format.h"

namespace Tarvend::KDUtility {

int ConvertDateTimeToInt(DateTime time) {
    return DateTimeHelper::elapsedSeconds(time, Clock::localEpoch());
}

int nowSeconds() {
    return ConvertDateTimeToInt(Clock::now());
}

DateTime GetTime(std::int64_t unixSeconds) {
    constexpr std::int64_t Limit = std::numeric_limits<std::int64_t>::max() / TimeSpan::TicksPerSecond;
    return Clock::localEpoch() + TimeSpan::ofSeconds(std::clamp(unixSeconds, -Limit, Limit));
}

DateTime GetTime(std::string_view unixSeconds) {
    if (const auto seconds = parseNumber<std::int64_t>(unixSeconds))
        return GetTime(*seconds);
    throw std::invalid_argument(fmt::format("\"{}\" is not a number of seconds", unixSeconds));
}

std::string GetCountDownTimerText(int endTime) {
    const TimeSpan left = std::max(GetTime(endTime) - Clock::now(), TimeSpan{});
    if (left.days() == 0)
        return fmt::format("{}h:{}m:{}s", left.hours(), left.minutes(), left.seconds());
    return fmt::format("{}d:{}h:{}m", left.days(), left.hours(), left.minutes());
}

std::string GetMd5HashFromString(std::string_view input, int type) {
    const std::string digest = Codec::md5(input);
    return type == 16 ? Codec::toHex(digest.substr(4, 8), true) : Codec::toHex(digest);
}

std::string GetMD5HashFromFile(const std::filesystem::path& path) {
    if (const auto bytes = Files::read(path))
        return Codec::toHex(Codec::md5(*bytes));
    throw std::runtime_error("GetMD5HashFromFile() fail,error:cannot read " + path.string());
}

std::string GetHMD5(std::string_view key, std::string_view content) {
    return Codec::toHex(Codec::hmacMd5(key, content));
}

std::string TextEncrypt(std::string content, std::string_view secretKey) {
    for (std::size_t i = 0; i < content.size() && !secretKey.empty(); ++i)
        content[i] = static_cast<char>(content[i] ^ secretKey[i % secretKey.size()]);
    return content;
}

std::string TextDecrypt(std::string data, std::string_view secretKey) {
    return TextEncrypt(std::move(data), secretKey);
}

} // namespace Tarvend::KDUtility
