/*
 * Loads the ball skins and the skills from JSON and links them into the central configuration. The
 * records stay in one run-local store while the configuration gets pointers into it, so the
 * store's vectors must not be replaced or grow while those pointers are in use. Skins come first,
 * then the two timed boosts, then the skills, whose checks need the configuration's theme list to
 * be filled already. Data that fails a check here ends in a StartupError.
 */
#include "core/CentralConfig.h"
#include "core/ContentLoaders.h"
#include "core/save/GameSave.h"
#include "economy/rewards/BallSkinType.h"
#include "economy/rewards/RewardBundle.h"
#include "economy/techtree/TechtreeUpgradeMetadata.h"
#include "economy/techtree/UpgradeHandlers.h"
#include "engine/io/JsonRecord.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr const char* SkinFile = "rewards/skins.json";
constexpr const char* SkillFile = "skills.json";

/// The timed boosts are shown as items, though they have no balance.
constexpr int OneDayBallsIdx = 101;
constexpr int OneDayGoldenAimIdx = 102;

struct SkinRecord : BallSkinType {
    bool forFriends = false;

    // Names the values that the file may give; idx, shopIcon and nameKey are missing because
    // loadSkins works them out.
    void fields(auto&& visit) {
        visit("name", gaResource);
        visit("cost", cost);
        visit("icon", icon);
        visit("enabled", enabled);
        visit("unlocked", unlocked);
        visit("forFriends", forFriends);
    }
};

struct SkillRecord : TechtreeUpgradeMetadata {
    int world = 0;
    // Empty for a skill that needs no other skill first; otherwise a place in the skill list.
    std::optional<int> after;
    std::string handler;
    Json tuning = Json::object();

    void fields(auto&& visit) {
        visit("id", id);
        visit("enabled", enabled);
        visit("icon", icon);
        visit("world", world);
        visit("place", place);
        visit("after", after);
        visit("costs", costs);
        visit("handler", handler);
        visit("tuning", tuning);
    }
};

/// What the configuration's pointers point to.
struct EconomyAssets {
    std::vector<SkinRecord> skins;
    std::vector<SkillRecord> skills;
    ItemType oneDayBallsItem, oneDayGoldenAimItem;
    TimedExtraBallHandler oneDayBalls;
    TimedGoldenAimHandler oneDayGoldenAim;
    std::shared_ptr<ItemRewardHandler> friendsSkin;
};

RunLocal<EconomyAssets> assets;

void loadSkins(CentralConfig& config) {
    assets->skins = loadAsset<std::vector<SkinRecord>>(SkinFile);
    if (assets->skins.size() != GameSave::BALL_VISUAL_COUNT)
        throw StartupError(fmt::format("assets/{}: must list {} skins", SkinFile, GameSave::BALL_VISUAL_COUNT));
    for (SkinRecord& skin : assets->skins) {
        // Taken before the skin is added, so the index is the skin's own place in the
        // configuration's list. The text key follows from it: index 3 gives Ball_3_Name.
        skin.idx = static_cast<int>(config.ballTypeList.size());
        skin.shopIcon = skin.icon;
        skin.nameKey = textKey(fmt::format("Ball_{}_Name", skin.idx));
        config.ballTypeList.push_back(&skin);
        // If several skins are marked, the last one wins; if none is, no handler is made here.
        if (skin.forFriends)
            assets->friendsSkin = makeRewardHandler(skin, 1, "Invite");
    }
    // A plain pointer: the handler is still owned by assets and has to stay there while the
    // configuration uses it.
    config.randowBallSkin = assets->friendsSkin.get();
}

// Links a boost's handler to its item and returns the handler's own address, so both must outlast
// their use by the configuration. The name "balls" gives the resource one-day-balls and the
// picture items/balls.
ItemRewardHandler* describeBoost(ItemRewardHandler& handler, ItemType& item, int idx, std::string_view name) {
    item.idx = idx;
    item.gaResource = fmt::format("one-day-{}", name);
    item.icon = item.shopIcon = Sprite(fmt::format("items/{}", name));
    handler.type = &item;
    handler.gaItemType = "Invite";
    return &handler;
}

// Reads maxRank, so that has to be set before. Ranks count from 1: id 4 with two ranks appends
// Skill_4_Rank1 and Skill_4_Rank2, and the same with Feed. As the keys are appended, a second call
// for the same skill would double them.
void nameTexts(TechtreeUpgradeMetadata& skill) {
    skill.nameKey = fmt::format("Skill_{}_Name", skill.id);
    skill.unlockDescriptionKey = fmt::format("Skill_{}_Unlock", skill.id);
    for (int rank = 1; rank <= skill.maxRank; ++rank) {
        skill.descriptionKeys.push_back(fmt::format("Skill_{}_Rank{}", skill.id, rank));
        skill.limitedDescriptionKeys.push_back(fmt::format("Skill_{}_Feed{}", skill.id, rank));
    }
}

void completeSkill(SkillRecord& skill, const CentralConfig& config) {
    const std::string where = fmt::format("assets/{}: skill {}", SkillFile, skill.id);
    const auto require = [&](bool holds, std::string_view problem) {
        if (!holds)
            throw StartupError(fmt::format("{}: {}", where, problem));
    };
    // A skill joins the list only after its own checks, so the list's size is the id that is due
    // next: with two skills in it, the id must be 2.
    require(skill.id == std::ssize(config.techtreeItemList), "its id must be its place in the list");
    require(skill.id < GameSave::TECHTREE_ITEM_COUNT, "a save has no room for it");
    require(skill.world >= 0 && skill.world < std::ssize(config.themeList), "there is no such world");
    require(!skill.after || (*skill.after >= 0 && *skill.after < std::ssize(assets->skills)), "\"after\" is no skill");
    require(!skill.costs.empty(), "it needs a cost for each rank");

    // The costs decide the number of ranks, so three costs make a skill with three ranks.
    skill.maxRank = static_cast<int>(skill.costs.size());
    // Counts from 1, while the ids count from 0.
    skill.sensorSkillId = skill.id + 1;
    skill.dependOnTheme = &config.themeList[skill.world];
    // May point to a skill further down the list, which is not completed yet, so only its address
    // is taken here.
    skill.dependOnUpgrade = skill.after ? &assets->skills[*skill.after] : nullptr;
    if (!skill.handler.empty())
        skill.upgradeHandler = makeUpgradeHandler(skill.handler, skill.tuning, where);
    nameTexts(skill);
}

} // namespace

void loadEconomyAssets(CentralConfig& config) {
    loadSkins(config);
    config.dummyOneDayBall = describeBoost(assets->oneDayBalls, assets->oneDayBallsItem, OneDayBallsIdx, "balls");
    config.dummyOneDayGoldenAim =
        describeBoost(assets->oneDayGoldenAim, assets->oneDayGoldenAimItem, OneDayGoldenAimIdx, "golden-aim");

    // The whole vector is in place before pointers into it are handed out, since later growth
    // would move the records away from them.
    assets->skills = loadAsset<std::vector<SkillRecord>>(SkillFile);
    for (SkillRecord& skill : assets->skills) {
        completeSkill(skill, config);
        config.techtreeItemList.push_back(&skill);
    }
}

} // namespace Tarvend::Quellmoor
