#pragma once

#include "helpers/Engine.h"
#include "helpers/ResourceKey.h"

#include <optional>

namespace Tarvend::Quellmoor {

struct BlockDef;
struct TileDef;

/// The colours of a world's level buttons.
struct ThemedButtonColor {
    Color unlockedBottom;
    Color unlockedSpecular;
    Color unlockedTop;
    Color lockedBottom;
    Color lockedSpecular;
    Color lockedTop;
};

/// A world: its scene, music, bricks and colours.
struct ThemeDef {
    static constexpr Color Yellow{1.0f, 0.92f, 0.016f};

    std::string name; ///< "magma", "ice" and so on: what the names of its pictures end in.
    int index = 0;
    int mapSceneIndex = 0;
    int gameSceneIndex = 0;
    ResourceKey bgmKey;
    ResourceKey bossBgmKey;
    std::vector<const BlockDef*> blockList;
    std::vector<const TileDef*> tileList;
    bool unlockedByDefault = false;
    float unlockPercent = 0.0f;
    std::string gaWorld; ///< Its name in analytics.

    // On the map
    Sprite mapBG;
    Sprite mapButtonImg;
    std::optional<ThemedButtonColor> buttonColor;
    Color shopBGColor;
    Color levelButtonColor;
    Color themeColor;
    std::vector<Color> buttonTileColors;
    float levelButtonAlpha = 0.2f;

    // In a level
    Sprite inGameBG;
    Template bgParticlePrefab;
    Vec3 bgParticlePosition{};
    Vec3 bgParticleOrientation{-90.0f, 0.0f, 0.0f};
    Sprite defaultBallSprite;
    Color uiImageColor;
    Color uiTextColor;
    Color goldenAimColor = Yellow;
    Color mainColor = Yellow;
    Color ballColor = Yellow;
    Color baseColor = Color::black();
    Color overColor{0.5f, 0.5f, 0.5f};
    Color cloudOnColor = Color::clear();
    Color cloudOffColor = Color::clear();
    Color cloudOnEmission = Color::clear();
    Color cloudOffEmission = Color::clear();
};

/// How the player stands in a world, and which levels are in it.
struct RuntimeTheme {
    const ThemeDef* metadata = nullptr;
    bool locked = true;
    int starsAcquired = 0;
    int totalStarsAvailable = 0;
    int startLevelIndex = 0;
    int levelIndexCap = 0; ///< One past its last level.
    int levelCount = 0;
};

} // namespace Tarvend::Quellmoor
