/*
 * Reads the block and tile lists from one JSON asset and turns each entry into a definition that
 * `definitions` keeps. Pointers to these go, in the asset's order, to every theme in the config,
 * so all themes share the same definitions and a place in the asset is the index that levels use.
 * The boss configuration is then pointed at one of the blocks.
 */
#include "core/ContentLoaders.h"

#include "board/BlockDef.h"
#include "core/CentralConfig.h"
#include "engine/io/JsonRecord.h"

#include <span>

namespace Tarvend::Quellmoor {

namespace {

// In the order of the enumerations.
constexpr std::string_view BrickTypeNames[] = {
    "Regular",  "Solid",     "Stable",  "Dynamite",   "HorizontalLaser", "VerticalLaser", "AddBall",   "Magma",
    "Ice",      "Water",     "UpShoot", "Rolling",    "Toggle",          "Cloud",         "Binary",    "Cage",
    "GolfHole", "CoreBrick", "Boss",    "BossShield", "GiftBox",         "ChargeZone",    "Lightning", "RedPack",
    "CashCoin"};
constexpr std::string_view TileTypeNames[] = {"Regular", "QuicksandLeft", "QuicksandRight", "ChargeZone", "Fallout"};

constexpr const char* File = "themes/blocks.json";

struct Entry {
    std::string type;
    Template prefab;
    Sprite icon;

    template <class Visit>
    void fields(Visit&& visit) {
        visit("type", type);
        visit("template", prefab);
        visit("icon", icon);
    }
};

struct Lists {
    std::array<Entry, LevelConfig::BlockCount> blockList;
    std::vector<Entry> tileList;

    template <class Visit>
    void fields(Visit&& visit) {
        visit("blockList", blockList);
        visit("tileList", tileList);
    }
};

// Owns what the config's plain pointers refer to. The deques matter: adding at the end of one
// leaves earlier elements where they are, while a growing vector would move them and break
// pointers already handed out.
struct Definitions {
    std::deque<BlockDef> blocks;
    std::deque<TileDef> tiles;
    BossConfig boss;
};

RunLocal<Definitions> definitions;

template <class Def>
const Def* define(std::deque<Def>& store, const Entry& entry, std::span<const std::string_view> typeNames) {
    // The place of the name is the value of the enumerator, so "Solid", found at place 1, becomes
    // `BrickTypes::Solid`. An unknown name ends the load with an error.
    const auto name = std::ranges::find(typeNames, entry.type);
    if (name == typeNames.end())
        throw StartupError(fmt::format("assets/{}: there is no type \"{}\"", File, entry.type));
    const auto type = static_cast<decltype(Def::type)>(name - typeNames.begin());
    return &store.emplace_back(Def{entry.prefab, type, entry.icon, entry.icon});
}

} // namespace

void loadBoardAssets(CentralConfig& config) {
    const auto lists = loadAsset<Lists>(File);
    std::vector<const BlockDef*> blocks;
    std::vector<const TileDef*> tiles;
    for (const Entry& entry : lists.blockList)
        blocks.push_back(define(definitions->blocks, entry, BrickTypeNames));
    for (const Entry& entry : lists.tileList)
        tiles.push_back(define(definitions->tiles, entry, TileTypeNames));

    for (ThemeDef& theme : config.themeList) {
        theme.blockList = blocks;
        theme.tileList = tiles;
    }
    // The index is not checked here; it must lie below `LevelConfig::BlockCount`, the fixed length
    // of the block list.
    definitions->boss.blockDef = blocks[LevelConfig::BossBlockIndex];
    config.bossConfig = &definitions->boss;
}

} // namespace Tarvend::Quellmoor
