/*
 * Wraps zlib and OpenSSL so that callers pass and receive plain strings of bytes. Decoders and
 * ciphers answer bad input with none, while compression, digests and random bytes throw when the
 * library cannot deliver. Output buffers are sized for the worst case or filled in chunks, then
 * cut to the length really written. Each call sets up its own library context and keeps nothing
 * for the next.
 */
#include "engine/io/Codec.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#define ZLIB_CONST
#include <zlib.h>

#include <memory>
#include <stdexcept>

namespace engine::Codec {
namespace {

constexpr int GzipWindow = MAX_WBITS + 16; // The 16 selects the gzip wrapper.
constexpr int GzipMemoryLevel = 8;
constexpr std::size_t AesBlock = 16;
constexpr std::size_t Md5Size = 16;
constexpr std::string_view Alphanumerics = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// An empty view may carry a null pointer, which a C library can take for an argument left out, so
// it is swapped for a valid address. The length is passed separately and stays 0.
const unsigned char* input(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* output(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

int lengthOf(std::string_view bytes) {
    return static_cast<int>(bytes.size());
}

// A fixed table, unlike std::isalnum, does not vary with the locale and takes negative chars.
bool isAlphanumeric(char c) {
    return Alphanumerics.find(c) != Alphanumerics.npos;
}

std::optional<std::string> runAes(std::string_view bytes, std::string_view key, std::string_view iv, bool encrypt) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so the output can outgrow the input by a whole block: 16 bytes
    // encrypt to 32.
    std::string result(bytes.size() + AesBlock, '\0');
    int body = 0;
    int tail = 0;
    // The sizes are checked first because OpenSSL gets bare pointers and reads 16 bytes from each.
    // The final step writes behind the body; when decrypting, it is also the one that checks the
    // padding.
    if (key.size() != AesBlock || iv.size() != AesBlock ||
        !EVP_CipherInit_ex(cipher.get(), EVP_aes_128_cbc(), nullptr, input(key), input(iv), encrypt) ||
        !EVP_CipherUpdate(cipher.get(), output(result), &body, input(bytes), lengthOf(bytes)) ||
        !EVP_CipherFinal_ex(cipher.get(), output(result) + body, &tail))
        return std::nullopt;
    // Encrypting 20 bytes gives a body of 16 and a tail of 16.
    result.resize(body + tail);
    return result;
}

} // namespace

std::string gzip(std::string_view bytes) {
    z_stream stream{.next_in = input(bytes), .avail_in = static_cast<uInt>(bytes.size())};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, GzipWindow, GzipMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    // The bound depends on the settings made by deflateInit2, so it is asked for afterwards. It
    // leaves room for a single call with Z_FINISH to write everything.
    std::string packed(deflateBound(&stream, bytes.size()), '\0');
    stream.next_out = output(packed);
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

std::optional<std::string> gunzip(std::string_view bytes, std::size_t maxSize) {
    z_stream stream{.next_in = input(bytes), .avail_in = static_cast<uInt>(bytes.size())};
    std::string unpacked;
    int status = inflateInit2(&stream, GzipWindow);
    // The limit is tested between chunks, so memory use passes it by at most one chunk of 16 KiB.
    // Data cut short ends the loop too: with no input left, inflate reports an error instead of
    // Z_OK.
    while (status == Z_OK && unpacked.size() <= maxSize) {
        char chunk[1 << 14];
        stream.next_out = reinterpret_cast<unsigned char*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        unpacked.append(chunk, sizeof chunk - stream.avail_out);
    }
    inflateEnd(&stream);
    // Both tests are needed, as the stream may end in the very chunk that crosses the limit: with
    // a maxSize of 100, 150 bytes unpack in one go and still give none.
    return status == Z_STREAM_END && unpacked.size() <= maxSize ? std::optional(std::move(unpacked)) : std::nullopt;
}

std::optional<std::string> encryptAes(std::string_view bytes, std::string_view key, std::string_view iv) {
    return runAes(bytes, key, iv, true);
}

std::optional<std::string> decryptAes(std::string_view bytes, std::string_view key, std::string_view iv) {
    return runAes(bytes, key, iv, false);
}

std::string md5(std::string_view bytes) {
    std::string digest(Md5Size, '\0');
    if (!EVP_Digest(input(bytes), bytes.size(), output(digest), nullptr, EVP_md5(), nullptr))
        throw std::runtime_error("MD5 is not available");
    return digest;
}

std::string hmacMd5(std::string_view key, std::string_view bytes) {
    std::string digest(Md5Size, '\0');
    if (!HMAC(EVP_md5(), input(key), lengthOf(key), input(bytes), bytes.size(), output(digest), nullptr))
        throw std::runtime_error("HMAC-MD5 is not available");
    return digest;
}

std::string randomBytes(int count) {
    std::string bytes(count, '\0');
    // Failure may be 0 or -1, so only 1 counts as success.
    if (RAND_bytes(output(bytes), count) != 1)
        throw std::runtime_error("the system has no random bytes to give");
    return bytes;
}

std::string toHex(std::string_view bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    // As a signed char, a byte from 0x80 up would give a negative index. 0xAF becomes "af".
    for (const unsigned char byte : bytes)
        text += {digits[byte >> 4], digits[byte & 0xF]};
    return text;
}

std::string toBase64(std::string_view bytes) {
    // Each started group of 3 bytes takes 4 characters, and the encoder adds a closing zero: 5
    // bytes need 8 + 1. The resize drops that zero.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(output(text), input(bytes), lengthOf(bytes)));
    return text;
}

std::optional<std::string> fromBase64(std::string_view text) {
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=');
    // EVP_DecodeBlock by itself tolerates surrounding white space and "=" inside the text, so
    // everything before the padding is checked here.
    for (const char c : text.substr(0, text.size() - padding))
        if (!isAlphanumeric(c) && c != '+' && c != '/')
            return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    if (text.size() % 4 != 0 || EVP_DecodeBlock(output(bytes), input(text), lengthOf(text)) < 0)
        return std::nullopt;
    // The decoder turns padding into zero bytes, which are cut off: "TQ==" decodes to 3 bytes, of
    // which 1 is kept. Empty text gives an empty string, not none.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string percentEncode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        if (isAlphanumeric(c) || c == '-' || c == '.' || c == '_' || c == '~')
            encoded += c;
        else
            encoded += '%' + toHex({&c, 1}, true);
    }
    return encoded;
}

} // namespace engine::Codec
