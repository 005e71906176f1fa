#pragma once

#include <string>
#include <string_view>

/// Where the game's requests go, and which addresses it trusts.
namespace Tarvend::Quellmoor::Addresses {

std::string m_LoginURL();
std::string m_ServerURL();
/// Hands out the addresses to which files are sent.
std::string UPLOAD_URL();
/// Followed by a file's name.
std::string DOWNLOAD_URL();

/// Http or https, which is also what a missing scheme means.
bool isWebAddress(std::string_view url);
/// A web address that names a domain or a file's extension somewhere.
bool isDownloadable(std::string_view url);

// For the log, which must not hold a signature.

std::string_view withoutQuery(std::string_view url);
/// Only the scheme and the host.
std::string masked(std::string_view url);

} // namespace Tarvend::Quellmoor::Addresses
