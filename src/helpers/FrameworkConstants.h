/*
 * Holds fixed folder names, default asset names and search patterns as compile-time constants.
 */
#pragma once

#include <string_view>

/// The names that the framework's authoring tools use. Nothing reads them at run time.
namespace Tarvend::FrameworkConstants {

inline constexpr std::string_view RootPath = "Assets/Tarvend Helpers";
inline constexpr std::string_view EventDataFolder = "Events";
// Written out in full, not built from its parts: it must stay equal to `RootPath`, a slash and
// `EventDataFolder`. The export and resource key roots follow the same pattern, so a change of
// `RootPath` has to be repeated in all three.
inline constexpr std::string_view EventDataRoot = "Assets/Tarvend Helpers/Events";
inline constexpr std::string_view ExportFolder = "Exports";
inline constexpr std::string_view ExportRoot = "Assets/Tarvend Helpers/Exports";
inline constexpr std::string_view DefaultNameEventAssetCollection = "New EventAsset Collection";
inline constexpr std::string_view DefaultNameEventAsset = "New EventAsset";
// The compiler does not tie this text to the type `EventAssetCollection`, so renaming the type
// leaves it unchanged.
inline constexpr std::string_view SearchPatternEventAssetCollection = "t:EventAssetCollection";
inline constexpr std::string_view ResourceKeyDataFolder = "ResourceKeys";
inline constexpr std::string_view ResourceKeyDataRoot = "Assets/Tarvend Helpers/ResourceKeys";
inline constexpr std::string_view SearchPatternResourceKeyCollection = "t:ResourceKeyCollection";
inline constexpr std::string_view DefaultNameResourceKeyCollection = "New ResourceKey Collection";
inline constexpr std::string_view DefaultNameResourceKey = "New ResourceKey";

} // namespace Tarvend::FrameworkConstants
