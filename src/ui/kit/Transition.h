#pragma once

namespace Tarvend::Quellmoor::inline UI {

/// A transition this short is applied at once, without a tween.
constexpr bool isInstant(float duration) {
    return duration <= 0.005f;
}

} // namespace Tarvend::Quellmoor::inline UI
