#pragma once

/// The build indexes of the scenes. Each world's is its theme's `gameSceneIndex`.
namespace Tarvend::Quellmoor::SceneIndex {

inline constexpr int Title = 0;
inline constexpr int Main = 1;
inline constexpr int Map = 2;
inline constexpr int Bonus = 3;
inline constexpr int Hud = 4;
inline constexpr int Interim = 5;
inline constexpr int Event = 6;
inline constexpr int History = 7;

} // namespace Tarvend::Quellmoor::SceneIndex
