/*
 * Tests the skill tree at three levels: single upgrade handlers built from JSON tuning, the
 * manager that turns stored ranks into gameplay parameters, and the screen where keys or coins buy
 * ranks. The handler test runs without the game, while the fixture's tests share the running app,
 * its save and its settings. Some of them write ranks straight into the save and relaunch, so that
 * the manager has to take them in as it would at a real start. Effects are collected in fresh
 * parameters, so each comparison starts from the defaults.
 */
#include "EconomyTest.h"
#include "core/RuntimeGameplayParameters.h"
#include "economy/techtree/TechtreeManager.h"
#include "economy/techtree/TechtreeView.h"
#include "economy/techtree/UpgradeHandlers.h"

#include <nlohmann/json.hpp>

#include <set>

namespace Tarvend::Quellmoor {
namespace {

using Params = RuntimeGameplayParameters;
using testing::HasSubstr;

// The parameters start at their defaults, so a result equal to Params{} means that the handler
// wrote nothing. What makeUpgradeHandler throws passes through to the caller.
Params applied(std::string_view kind, std::string_view tuning, int rank) {
    Params params;
    makeUpgradeHandler(kind, parseJson(tuning))->apply(rank, params);
    return params;
}

TEST(UpgradeHandlers, WriteNothingBeyondTheirTablesAndRefuseUnknownTuning) {
    // The rank is the index into the table: rank 1 reads 2, while rank 2 lies past the two entries
    // and must change nothing.
    EXPECT_EQ(applied("PlaceableLaserUpgradeHandler", R"({"amountTable": [0, 2]})", 1).tacticalLaserAmount, 2);
    EXPECT_EQ(applied("PlaceableLaserUpgradeHandler", R"({"amountTable": [0, 2]})", 2), Params{});
    EXPECT_EQ(applied("KillOnHitUpgradeHandler", R"({"chanceTable": [0, 1]})", 1), Params{});
    // Rank 1 is inside the table here, so it is the type index that has to keep the handler from
    // writing.
    EXPECT_EQ(applied("BrickCritChanceUpgradeHandler", R"({"typeIndex": 25, "chanceTable": [0, 1]})", 1), Params{});
    EXPECT_EQ(applied("FinalStandUpgradeHandler", "{}", 0), Params{});
    EXPECT_EQ(applied("WallCritChanceUpgradeHandler", "{}", 1), Params{});
    EXPECT_THROW(applied("AddBallUpgradeHandler", R"({"balls": 1})", 1), StartupError);
    EXPECT_THROW(applied("NoSuchHandler", "{}", 1), StartupError);
}

class TechtreeTest : public EconomyTest {
protected:
    static TechtreeManager& tree() { return *app().techtreeMngr; }
    static const TechtreeUpgradeMetadata& skill(int idx) { return *app().settings->techtreeItemList.at(idx); }

    // Recomputes everything from the current ranks without touching the live parameters. A lower
    // highestTheme leaves out the skills of later worlds.
    static Params effects(int highestTheme = TechtreeManager::AllThemes) {
        Params params;
        tree().reapplyEffects(params, highestTheme);
        return params;
    }

    void select(int idx) {
        if (!visible("Techtree"))
            tap("Skills");
        tap(fmt::format("Skill {}", idx));
    }
};

TEST_F(TechtreeTest, EveryRankOfEverySkillImprovesItsOwnParameter) {
    // By skill: the parameter, negated where less is better.
    using Reading = float (*)(const Params&);
// Without a capture, the lambda converts to the plain function pointer that Reading asks for.
#define READ(expression) [](const Params& p) { return static_cast<float>(expression); }
    // The position is the skill's id. An array given too few entries is filled up with null
    // pointers, so a new skill needs its reading here at the same time.
    const std::array<Reading, GameSave::TECHTREE_ITEM_COUNT> readings{
        READ(p.ballsFromUpgrade),
        READ(p.extraScoreChance),
        READ(p.trampleChance),
        READ(p.recycledExtraBallAmount),
        READ(-p.magmaSpreadHealthCoeff),
        READ(p.baseBallCritChance),
        READ(p.eruptionRange),
        READ(p.trampleThreshold),
        READ(p.brickCritChances[12]),
        READ(-p.iceSpreadHealthCoeff),
        READ(p.brickCritChances[13]),
        READ(-p.shieldBrickHealthCoeff),
        READ(p.giantCritChance),
        READ(p.iceSpikeRange),
        READ(p.brickCritChances[16]),
        READ(p.addedBallCritChance),
        READ(-p.forceOnCloudRow),
        READ(p.extraAddBallAmount),
        READ(p.stunBossChance),
        READ(p.extraScoreCoeff),
        READ(p.stableUpLiftTriggerLimit),
        READ(p.stableLaserTriggerLimit),
        READ(p.extraAddBallAmount),
        READ(p.extraLaserAmount),
        READ(p.extraQuakeDamage),
        READ(p.coreGravityModifier),
        READ(p.brickCritChances[15]),
        READ(-p.forceOnToggleRow),
        READ(p.quakeSmashThreshold),
        READ(p.extraLaserAmount),
        READ(p.extraQuakeDamage),
        READ(p.lastChanceUsage),
        READ(p.chargedCageBallAmount),
        READ(p.brickCritChances[4]),
        READ(p.finalStandUsage),
        READ(p.lightiningDamageRange),
        READ(p.lightiningFallOffRange),
        READ(p.chargeZoneCharges),
        READ(p.stableChargeZoneTriggerLimit),
        READ(p.chargeSaverCharges),
        READ(p.timeSpiralCritDamageCoeff),
        READ(p.fallOutRange),
    };
#undef READ
    ASSERT_EQ(tree().UpgradeCount(), std::ssize(readings));
    for (int slot = 0; slot < tree().UpgradeCount(); ++slot) {
        // The manager's slots need not follow the ids, so the reading is looked up by id and not
        // by slot.
        const TechtreeUpgradeMetadata& next = tree().getUpgradeMetadata(slot);
        for (int rank = 1; rank <= next.maxRank; ++rank) {
            // Measured anew before each purchase, because some skills share a parameter:
            // extraLaserAmount, for one, is read for two of them, and the second starts from what
            // the first has added.
            const float before = readings[next.id](effects());
            EXPECT_EQ(tree().upgradeSkill(next, 1), rank);
            EXPECT_GT(readings[next.id](effects()), before) << "skill " << next.id << ", rank " << rank;
        }
    }
    // The purchases have updated the live parameters one by one; a recomputation from nothing must
    // come to the same result.
    EXPECT_EQ(*app().globalGameplayParams, effects());
    EXPECT_LT(effects().extraQuakeDamage + 0.3f, 1.0f);
    // With every skill at its last rank, 4 more lasers may just reach the maximum but not pass it.
    EXPECT_LE(effects().extraLaserAmount + 4, Constants::MaxLaserCount);
    // Limited to theme 0, the first skill still counts in full, while skill 5, which raises the
    // base critical chance, does not count at all.
    EXPECT_EQ(effects(0).ballsFromUpgrade, effects().ballsFromUpgrade);
    EXPECT_EQ(effects(0).baseBallCritChance, 0.0f);
}

TEST_F(TechtreeTest, ARankPastTheLastOneThatASaveHoldsActsAsTheLastOne) {
    // The skill of extra balls, whose every rank adds some.
    const auto storeRank = [this](int rank) {
        save().techtreeItemLevels.at(skill(0).runtimeListIdx) = rank;
        app().saveGame();
        relaunchOnMap();
    };
    const int last = skill(0).maxRank;
    storeRank(last);
    // Taken after the same save and relaunch as the cases below, so that only the stored rank
    // differs.
    const Params atTheLast = effects();
    // One too many, far too many, and the largest int, where adding even 1 before limiting the
    // rank would overflow.
    for (const int stored : {last + 1, 1'000'000, std::numeric_limits<int>::max()}) {
        storeRank(stored);
        EXPECT_EQ(effects().ballsFromUpgrade, atTheLast.ballsFromUpgrade) << stored;
        EXPECT_EQ(effects(), atTheLast) << stored;
        EXPECT_EQ(tree().Item(skill(0)).rank, last) << stored;
    }
}

TEST_F(TechtreeTest, EverySkillHasItsTextsItsOwnPlaceAndItsOwnPrerequisite) {
    std::set<std::pair<int, int>> places;
    for (const TechtreeUpgradeMetadata* each : app().settings->techtreeItemList) {
        // The insertion fails when two skills of one theme claim the same place.
        EXPECT_TRUE(places.emplace(each->dependOnTheme->index, each->place).second) << each->id;
        // The way back must lead to this very skill. If two skills depended on the same one, at
        // least one of them would fail here.
        if (each->dependOnUpgrade)
            EXPECT_EQ(tree().getDependentUpgrade(*each->dependOnUpgrade), each);
        for (const auto& keys :
             {each->descriptionKeys, each->limitedDescriptionKeys, {each->nameKey, each->unlockDescriptionKey}})
            for (const std::string& key : keys)
                EXPECT_TRUE(KDLocalizationManager::TryGetText(key)) << key;
    }
}

TEST_F(TechtreeTest, KeysBuyRanksAndTheLastRankOpensTheNextSkill) {
    // Three keys pay for exactly three ranks of skill 0, which skill 3 waits for.
    app().itemStore->grant(ItemIndex::StarKey, 3);
    select(3);
    EXPECT_EQ(textOf("Skill Details/Name"), "????");
    EXPECT_THAT(textOf("Description"), HasSubstr(localized(skill(0).nameKey)));
    EXPECT_FALSE(visible("Upgrade"));

    select(0);
    for (int rank = 0; rank < 3; ++rank)
        tap("Upgrade");
    EXPECT_FALSE(visible("Upgrade"));
    EXPECT_EQ(balance(ItemIndex::StarKey), 0);
    EXPECT_TRUE(tree()[skill(3)].unlockable);

    // A negative rank in the save has to be read as 0, without harm to the ranks beside it.
    save().techtreeItemLevels[1] = -5;
    relaunchOnMap();
    EXPECT_EQ(tree().rankAt(0), 3);
    EXPECT_EQ(tree().rankAt(1), 0);
    EXPECT_TRUE(tree()[skill(3)].unlockable);
    EXPECT_FALSE(tree()[skill(5)].unlockable) << "its world is locked";
}

TEST_F(TechtreeTest, CoinsStandInForKeysAndALargeSumIsConfirmed) {
    save().starkeyLevel = 39;
    app().itemStore->grant(ItemIndex::Stardust, 1);
    app().itemStore->grant(ItemIndex::Coin, 990);
    select(0);
    // There is no key to spend, so the tap brings up an offer to buy one instead of raising the
    // rank.
    tap("Upgrade");
    EXPECT_EQ(textOf("Key Offer/Frame/Buy"), "990");
    tap("Key Offer/Frame/Buy");
    EXPECT_EQ(tree().rankAt(0), 1);

    tap("Upgrade");
    tap("Key Offer/Frame/Buy");
    // This time the purchase waits for a second consent: the rank stays at 1 until Confirm is
    // tapped.
    EXPECT_EQ(tree().rankAt(0), 1);
    tap("Key Confirmation/Frame/Confirm");
    EXPECT_EQ(tree().rankAt(0), 2);
    // Read from the stored save, so the payment has to be on disk and not just in memory.
    EXPECT_EQ(LocalSaveGame::load().itemAmounts[ItemIndex::Coin], 0);
    EXPECT_EQ(save().starkeyLevel, 41);

    // No coins are left, so buying fails and the rank stays at 2.
    tap("Upgrade");
    tap("Key Offer/Frame/Buy");
    EXPECT_EQ(tree().rankAt(0), 2);
    wait(1.0f);
    key("Back"); // The notice about the coins,
    wait(1.0f);
    key("Back"); // and the screen.
    untilMap();
}

TEST_F(TechtreeTest, TheCompensationIsPaidOnceHoweverItsDialogCloses) {
    // The last ending relaunches with the dialog still open, so the payment must not depend on its
    // being closed.
    const std::function<void()> endings[]{
        [&] { tap("Compensation/Frame/Claim"); },
        [&] { key("Back"); },
        [&] { relaunchOnMap(); },
    };
    save().starkeyLevel = 49;
    for (int paid = 0; const auto& end : endings) {
        // Makes the compensation due again for this round; the 40 pending crystals and 25 boosters
        // add up to the x65 shown.
        save().oldCrystalRewarded = false;
        save().pendingCompensationCrystals = 40;
        save().stardustBoosterAmount = 25;
        tap("Skills");
        wait(1.0f);
        EXPECT_EQ(textOf("Compensation/Frame/Amount"), "x65");
        end();
        wait(CountTime);
        // The expected balance grows with each round, 65, 130, then 195, so a double or a lost
        // payment shows at once.
        EXPECT_EQ(balance(ItemIndex::Stardust), paid += 65);
        EXPECT_EQ(save().stardustBoosterAmount, 0);
        app().techtreeView->close();
    }
    // Nothing has been made due again since the last payment, so the dialog must stay away.
    tap("Skills");
    EXPECT_FALSE(visible("Compensation"));
}

} // namespace
} // namespace Tarvend::Quellmoor
