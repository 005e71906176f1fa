#include "core/CentralConfig.h"

#include "core/ContentLoaders.h"
#include "core/levels/LevelFile.h"
#include "core/save/GameSave.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Settings.h"
#include "helpers/strings/LocalizedStrings.h"

namespace Tarvend::Quellmoor {

namespace {

/// assets/config.json
struct TuningFile : CentralConfig {
    void fields(auto&& visit) {
        visit("mergeEdgeThreshold", mergeEdgeThreshold);
        visit("castExtraCoeff", castExtraCoeff);
        visit("initialSpeed", initialSpeed);
        visit("ballDistanceCoeff", ballDistanceCoeff);
        visit("aimLineLength", aimLineLength);
        visit("aimLineHitCount", aimLineHitCount);
        visit("minimalAngle", minimalAngle);
        visit("minReflectAngle", minReflectAngle);
        visit("upLiftLifeTime", upLiftLifeTime);
        visit("restartAreaWidthLimit", restartAreaWidthLimit);
        visit("upLimit", upLimit);
        visit("leftLimit", leftLimit);
        visit("rightLimit", rightLimit);
        visit("maxTimeScale", maxTimeScale);
        visit("additionalBallCount", additionalBallCount);
        visit("upShootDirections", upShootDirections);
        visit("spawnBeamOffsets", spawnBeamOffsets);
        visit("initialIcySpikeDamageCoeff", initialIcySpikeDamageCoeff);
        visit("icySpikeDamageCoeff", icySpikeDamageCoeff);
        visit("brickColorList", brickColorList);
        visit("coreBrickColorList", coreBrickColorList);
        visit("magmaBrickColorList", magmaBrickColorList);
        visit("cageBallTint", cageBallTint);
        visit("targetFrameRate", targetFrameRate);
        visit("disableSliding", disableSliding);
        visit("enableAds", enableAds);
        visit("unlockAll", unlockAll);
        visit("runTestLevel", runTestLevel);
        visit("useTestingLanguage", useTestingLanguage);
        visit("testingLanguageIdx", testingLanguageIdx);
        visit("slideInTime", slideInTime);
        visit("slideOutTime", slideOutTime);
        visit("slideInCurve", slideInCurve);
        visit("slideOutCurve", slideOutCurve);
        visit("fadeInDialogCurve", fadeInDialogCurve);
        visit("fadeOutDialogCurve", fadeOutDialogCurve);
        visit("focusButtonCurve", focusButtonCurve);
        visit("newPlayerEvent", newPlayerEvent);
        visit("newBuyerEvent", newBuyerEvent);
        visit("weekendEvent", weekendEvent);
        visit("themeOffers", themeOffers);
    }
};

/// An entry of assets/items.json.
struct ItemEntry : ItemType {
    void fields(auto&& visit) {
        visit("name", gaResource);
        visit("cost", cost);
        visit("icon", icon);
    }
};

/// An entry of assets/themes/themes.json.
struct ThemeEntry : ThemeDef {
    std::string music;
    std::string bossMusic;
    Color levelButton;

    void fields(auto&& visit) {
        visit("name", name);
        visit("gaWorld", gaWorld);
        visit("gameSceneIndex", gameSceneIndex);
        visit("music", music);
        visit("bossMusic", bossMusic);
        visit("unlockPercent", unlockPercent);
        visit("mapButtonImg", mapButtonImg);
        visit("levelButton", levelButton);
        visit("themeColor", themeColor);
        visit("inGameBG", inGameBG);
        visit("bgParticlePrefab", bgParticlePrefab);
        visit("bgParticlePosition", bgParticlePosition);
        visit("bgParticleOrientation", bgParticleOrientation);
        visit("defaultBallSprite", defaultBallSprite);
        visit("uiImageColor", uiImageColor);
        visit("uiTextColor", uiTextColor);
        visit("mainColor", mainColor);
        visit("baseColor", baseColor);
        visit("overColor", overColor);
    }
};

void require(bool condition, std::string_view file, std::string_view problem) {
    if (!condition)
        throw StartupError(fmt::format("assets/{}: {}", file, problem));
}

void loadTuning(CentralConfig& config) {
    constexpr std::string_view File = "config.json";
    config = loadAsset<TuningFile>(File);
    for (Vec3& direction : config.upShootDirections)
        direction = normalized(direction);

    auto timedEvents = config.themeOffers;
    timedEvents.insert(timedEvents.end(), {config.newPlayerEvent, config.newBuyerEvent, config.weekendEvent});
    for (const TimedEventDef& event : timedEvents)
        require(event.timerIdx >= 0 && event.timerIdx < GameSave::TIMER_COUNT, File, "a timerIdx names no timer");

    config.appsFlyerKey = Settings::text("attribution.key");
    config.androidAppsFlyerID = Settings::text("attribution.appId");
    config.translatedStringBundles = {&TranslatedStrings::packaged()};
}

void loadItems(CentralConfig& config) {
    constexpr std::string_view File = "items.json";
    for (ItemEntry& item : loadAsset<std::vector<ItemEntry>>(File)) {
        item.idx = static_cast<int>(config.itemTypes.size());
        item.shopIcon = item.icon;
        item.nameKey = textKey(fmt::format("Item_{}_Name", item.idx));
        item.descKey = textKey(fmt::format("Item_{}_Info", item.idx));
        config.itemTypes.push_back(item);
    }
    require(config.itemTypes.size() == ItemIndex::Count, File, fmt::format("must list {} items", ItemIndex::Count));
}

ThemedButtonColor buttonColors(Color face) {
    constexpr Color Locked = Color::hex(0x4A5080);
    constexpr float Shade = 0.6f;
    return {face, Color::white(), face, Locked.shaded(Shade), Locked, Locked};
}

void loadThemes(CentralConfig& config) {
    for (ThemeEntry& theme : loadAsset<std::vector<ThemeEntry>>("themes/themes.json")) {
        theme.index = static_cast<int>(config.themeList.size());
        theme.bgmKey = soundKey(theme.music);
        theme.bossBgmKey = soundKey(theme.bossMusic);
        theme.mapBG = theme.inGameBG;
        theme.buttonColor = buttonColors(theme.levelButton);
        config.gameSceneIndices.push_back(theme.gameSceneIndex);
        config.themeList.push_back(theme);
    }
}

LevelConfig* loadLevel(CentralConfig& config, const Files::Path& name) {
    const std::string text = Files::readResource(name.string());
    return &config.allLevels.emplace_back(LevelFile::read(text, "assets" / name, config));
}

/// The levels of a folder of assets/levels, in the order of their names.
LevelPack loadPack(CentralConfig& config, const std::string& name) {
    const std::string folder = "levels/" + name;
    std::vector<Files::Path> files;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(Files::resourcePath(folder), missing))
        if (entry.path().extension() == LevelFile::Extension)
            files.push_back(folder / entry.path().filename());
    require(!files.empty(), folder, "holds no level");
    std::ranges::sort(files);

    LevelPack pack = LevelPack::create(name);
    for (const Files::Path& file : files)
        pack.levels.push_back(loadLevel(config, file));
    pack.enabledFlags.assign(files.size(), true);
    return pack;
}

void loadLevels(CentralConfig& config) {
    for (const ThemeDef& theme : config.themeList) {
        config.levelPacks.push_back(loadPack(config, theme.name));
        for (const LevelConfig* level : config.levelPacks.back().levels)
            require(level->theme == &theme, "levels/" + theme.name, level->name + " is of another world");
    }
    config.rebuildLevelList();
    config.historyPack = loadPack(config, "history");
    config.eventPack = loadPack(config, "event");
    config.bonusConfig = loadLevel(config, "levels/bonus.level");
    if (config.runTestLevel)
        config.testConfig = loadLevel(config, "levels/test.level");
}

} // namespace

CentralConfig& CentralConfig::packaged() {
    // The loaders may ask for the configuration themselves, and then get it as far as it is loaded.
    static RunLocal<std::optional<CentralConfig>> loaded;
    if (!*loaded) {
        CentralConfig& config = loaded->emplace();
        for (const auto load :
             {loadTuning, loadItems, loadThemes, loadBoardAssets, loadPlayAssets, loadEconomyAssets, loadLevels})
            load(config);
    }
    return **loaded;
}

} // namespace Tarvend::Quellmoor
