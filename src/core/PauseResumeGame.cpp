#include "core/PauseResumeGame.h"

#include "helpers/Engine.h"

#include <optional>

namespace Tarvend::Quellmoor::PauseResumeGame {

namespace {
/// The time scale to go back to; set while the game is paused.
RunLocal<std::optional<float>> oldScale;
} // namespace

bool IsPaused() {
    return oldScale->has_value();
}

void pause() {
    if (IsPaused())
        return;
    *oldScale = Time::scale();
    Time::setScale(0.0f);
}

void resume() {
    if (const auto scale = std::exchange(*oldScale, std::nullopt))
        Time::setScale(*scale);
}

} // namespace Tarvend::Quellmoor::PauseResumeGame
