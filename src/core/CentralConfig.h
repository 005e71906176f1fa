#pragma once

#include "core/ItemType.h"
#include "core/TimedEventDef.h"
#include "core/levels/LevelConfig.h"
#include "core/levels/ThemeDef.h"
#include "engine/audio/Audio.h"

#include <deque>

namespace Tarvend {
struct TranslatedStrings;
}

namespace Tarvend::Quellmoor {

struct BallVisualDef;
class ItemRewardHandler;
struct TechtreeUpgradeMetadata;

/// The game's tuning and content. Distances are in world units, times in seconds, angles in degrees.
struct CentralConfig {
    /// What `assets/` holds. It is read once a run, so what is written into it outlasts a restart of the game.
    static CentralConfig& packaged();

    // Balls and aiming
    float ballRadius = 0.5f;
    float samePtThresholdCoeff = 0.25f;
    float mergeEdgeThreshold = 0.08f;
    float castExtraCoeff = 0.05f;
    float radExtra = 0.05f;
    float perpendicularAngle = 88.5f;
    float initialSpeed = 35.0f;
    float ballDistanceCoeff = 4.5f;
    float shootInterval = 0.05f;
    float aimLineLength = 50.0f;
    int aimLineHitCount = 3;
    float minimalAngle = 10.0f;
    float reflectLimitAngle = 5.0f;
    float minReflectAngle = 1.0f;
    int quantizeBuckets = 180;
    float upLiftLifeTime = 3.0f;
    float restartAreaWidthLimit = 10.0f;
    float upLimit = 0.0f;
    float leftLimit = 0.0f;
    float rightLimit = 0.0f;
    float maxTimeScale = 2.0f;
    int additionalBallCount = 15;
    std::uint32_t wallOnlyLayers = 0;
    std::uint32_t fullLayers = 0;
    std::uint32_t hitLayers = 0;
    std::vector<Vec3> upShootDirections;
    std::vector<Vec3> spawnBeamOffsets;
    std::vector<Vec3> adjacentDirections;

    bool enableBrickAimLine = false; ///< The golden aim line is on for good.
    /// On for good, or for the moment.
    bool EnableBrickAimLine() const;

    // Bricks
    float initialIcySpikeDamageCoeff = 1.0f;
    float icySpikeDamageCoeff = 0.5f;
    std::vector<Color> brickColorList;
    std::vector<Color> coreBrickColorList;
    std::vector<Color> magmaBrickColorList;
    std::vector<Color> themeGlowColors;
    Color cageBallTint;

    // Switches
    int targetFrameRate = 60;
    bool disableSliding = false;
    bool enableAds = false;
    bool unlockAll = false;
    bool runTestLevel = false;

    // Levels
    std::deque<LevelConfig> allLevels; ///< What every pointer to a level asset points into.
    std::vector<LevelPack> levelPacks;
    std::vector<LevelConfig*> levelList; ///< The normal levels; a level's index is its place here.
    LevelPack historyPack;
    LevelPack eventPack;
    LevelConfig* bonusConfig = nullptr;
    LevelConfig* testConfig = nullptr;
    const BossConfig* bossConfig = nullptr; ///< What every boss level refers to.
    int levelConfigIdx = 0;                 ///< The normal level that is selected or being played.
    int highestUnlockedLevelIdx = 0;

    /// Fills `levelList` with the enabled levels of `levelPacks`, as many as a save has room for.
    void rebuildLevelList();
    int levelCount() const { return static_cast<int>(levelList.size()); }

    // Content. A theme's `index` and an item's `idx` are their places here.
    std::vector<ThemeDef> themeList;
    std::vector<int> gameSceneIndices;
    std::vector<ItemType> itemTypes;
    std::vector<const BallVisualDef*> ballDefList;
    std::vector<const ItemType*> ballTypeList;
    std::vector<TechtreeUpgradeMetadata*> techtreeItemList;
    ItemRewardHandler* dummyOneDayBall = nullptr;
    ItemRewardHandler* dummyOneDayGoldenAim = nullptr;
    ItemRewardHandler* randowBallSkin = nullptr;
    Sprite orthographicIcon;
    Sprite perspectiveIcon;
    std::vector<AudioClip> suffleBgmList;

    // Timed events
    TimedEventDef newPlayerEvent;
    TimedEventDef newBuyerEvent;
    TimedEventDef weekendEvent;
    std::vector<TimedEventDef> themeOffers;

    // Language
    std::vector<const TranslatedStrings*> translatedStringBundles;
    bool useTestingLanguage = false;
    int testingLanguageIdx = 0;

    // The install-attribution service
    std::string appsFlyerKey;
    std::string androidAppsFlyerID;
    std::string iosAppsFlyerID;

    // Dialogs and the map
    float slideInTime = 0.5f;
    float slideOutTime = 0.5f;
    Curve slideInCurve;
    Curve slideOutCurve;
    Curve fadeInDialogCurve;  ///< From 0 to 1: how far the fade has come,
    Curve fadeOutDialogCurve; ///< whichever way it goes.
    Curve focusButtonCurve;
};

} // namespace Tarvend::Quellmoor
