/*
 * Passes bytes and text to the engine's Base64 codec, and turns an empty text away before it gets
 * there.
 */
#include "core/save/BinaryHelper.h"

#include "engine/io/Codec.h"

namespace Tarvend::Quellmoor::BinaryHelper {

std::string toBase64(std::string_view bytes) {
    return engine::Codec::toBase64(bytes);
}

std::optional<std::string> fromBase64(std::string_view text) {
    return text.empty() ? std::nullopt : engine::Codec::fromBase64(text);
}

} // namespace Tarvend::Quellmoor::BinaryHelper
