/*
 * Builds the server addresses from settings and judges address text by its form alone, without
 * contacting anything. isDownloadable looks for a domain-like dot and then leaves the decision to
 * isWebAddress, while the last two functions shorten addresses for the log.
 */
#include "social/network/Addresses.h"

#include "device/ServerAddress.h"

#include <algorithm>
#include <cctype>

namespace Tarvend::Quellmoor::Addresses {

namespace {

// Takes an unsigned char because isalnum is undefined for negative values.
bool isWordCharacter(unsigned char c) {
    return std::isalnum(c) || c == '_';
}

bool isHostCharacter(char c) {
    return isWordCharacter(c) || std::string_view("-@:%.+~#=").find(c) != std::string_view::npos;
}

/// Two characters of a name, the dot, and a whole word of two to six lower-case letters.
bool isDomainDot(std::string_view url, std::size_t dot) {
    const std::string_view rest = url.substr(dot + 1);
    const std::size_t letters = std::min(rest.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), rest.size());
    // In "cdn.site.com" the first dot passes: "dn" precedes it, and "site" has four letters and
    // ends at a dot. In "v1.2" no letters follow, so it fails.
    return dot >= 2 && isHostCharacter(url[dot - 1]) && isHostCharacter(url[dot - 2]) && letters >= 2 && letters <= 6 &&
           (letters == rest.size() || !isWordCharacter(rest[letters]));
}

} // namespace

std::string m_LoginURL() {
    return device::serverAddress("server.loginUrl");
}

std::string m_ServerURL() {
    return device::serverAddress("server.gameHost");
}

std::string UPLOAD_URL() {
    return device::serverAddress("server.uploadUrl", "/feed/getPresignedUrl");
}

std::string DOWNLOAD_URL() {
    return device::serverAddress("server.downloadUrl", "/feed_storage/file/");
}

bool isWebAddress(std::string_view url) {
    if (url.starts_with("http://") || url.starts_with("https://"))
        return true;
    const std::string_view host = url.substr(0, url.find_first_of("/?"));
    const std::size_t colon = host.find(':');
    const auto isPort = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return !host.empty() && (colon == std::string_view::npos || isPort(host.substr(colon + 1)));
}

bool isDownloadable(std::string_view url) {
    for (std::size_t dot = url.find('.'); dot != std::string_view::npos; dot = url.find('.', dot + 1))
        if (isDomainDot(url, dot))
            return isWebAddress(url);
    return false;
}

std::string_view withoutQuery(std::string_view url) {
    return url.substr(0, url.find('?'));
}

std::string masked(std::string_view url) {
    const std::size_t scheme = url.find("://");
    return std::string(url.substr(0, url.find_first_of("/?", scheme == std::string_view::npos ? 0 : scheme + 3))) +
           "/***";
}

} // namespace Tarvend::Quellmoor::Addresses
