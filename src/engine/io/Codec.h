#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Compression, ciphers, digests and text forms of bytes. Bytes travel in strings. Safe on any thread.
namespace engine::Codec {

std::string gzip(std::string_view bytes);
/// None when the data is malformed or would grow beyond `maxSize`.
std::optional<std::string> gunzip(std::string_view bytes, std::size_t maxSize);

/// AES-128 in CBC mode with PKCS7 padding. None unless key and vector are 16 bytes and the padding is right.
std::optional<std::string> encryptAes(std::string_view bytes, std::string_view key, std::string_view iv);
std::optional<std::string> decryptAes(std::string_view bytes, std::string_view key, std::string_view iv);

/// The 16 bytes of the digest.
std::string md5(std::string_view bytes);
std::string hmacMd5(std::string_view key, std::string_view bytes);

/// From the system's secure source, never from the game's seeded one.
std::string randomBytes(int count);

std::string toHex(std::string_view bytes, bool upperCase = false);
std::string toBase64(std::string_view bytes);
/// Strict: none for a wrong length, a foreign character or misplaced padding.
std::optional<std::string> fromBase64(std::string_view text);
/// Escapes all but letters, digits and "-._~".
std::string percentEncode(std::string_view text);

} // namespace engine::Codec
