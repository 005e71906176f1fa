#pragma once

/// The app's pause switch: it stops game time, and outlasts scenes. Repeated calls do nothing.
namespace Tarvend::Quellmoor::PauseResumeGame {

bool IsPaused();
void pause();
void resume();

} // namespace Tarvend::Quellmoor::PauseResumeGame
