#pragma once

#include <cstdint>

/// The frame clocks, in seconds. The calendar is `Clock`.
namespace engine::Time {

inline constexpr float FixedStep = 1.0f / 60.0f;

/// The length of this frame in game time: 0 while the game is paused.
float delta();
float unscaledDelta();

/// Game time, unscaled time and real time since the run began. Real time also counts what a long frame leaves out.
float scaled();
float unscaled();
float real();

float scale();
void setScale(float scale);

/// How far this frame lies between the last fixed step and the next, 0..1.
float fixedStepFraction();

std::int64_t frame();

int targetFrameRate();
void setTargetFrameRate(int framesPerSecond);

} // namespace engine::Time
