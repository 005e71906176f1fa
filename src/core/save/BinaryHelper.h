#pragma once

#include <bit>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// Little-endian numbers, bools and lists of them in a buffer. Each operation gives the offset after its bytes; when
/// they do not fit, it leaves the buffer alone and gives the offset unchanged.
namespace Tarvend::Quellmoor::BinaryHelper {

static_assert(std::endian::native == std::endian::little && sizeof(bool) == 1);

template <class T>
concept Scalar = std::is_arithmetic_v<T>;

inline bool fits(std::size_t bufferSize, std::size_t bytes, int offset) {
    return offset >= 0 && offset + bytes <= bufferSize;
}

template <Scalar T, std::size_t Length>
int write(std::span<char> buffer, std::span<const T, Length> list, int offset) {
    if (!fits(buffer.size(), list.size_bytes(), offset))
        return offset;
    std::memcpy(buffer.data() + offset, list.data(), list.size_bytes());
    return offset + static_cast<int>(list.size_bytes());
}

template <Scalar T>
int write(std::span<char> buffer, T value, int offset) {
    return write(buffer, std::span<const T>(&value, 1), offset);
}

/// A list that does not fit is left as it is. Only the byte 1 is true.
template <Scalar T, std::size_t Length>
int read(std::string_view buffer, std::span<T, Length> list, int offset) {
    if (!fits(buffer.size(), list.size_bytes(), offset))
        return offset;
    for (T& value : list) {
        if constexpr (std::is_same_v<T, bool>)
            value = buffer[offset] == 1;
        else
            std::memcpy(&value, buffer.data() + offset, sizeof value);
        offset += sizeof value;
    }
    return offset;
}

/// A value that does not fit becomes 0.
template <Scalar T>
int read(std::string_view buffer, T& value, int offset) {
    value = {};
    return read(buffer, std::span<T>(&value, 1), offset);
}

std::string toBase64(std::string_view bytes);
/// None for an empty or malformed text.
std::optional<std::string> fromBase64(std::string_view text);

} // namespace Tarvend::Quellmoor::BinaryHelper
