/*
 * Builds skill handlers from a kind's name and its JSON tuning. Each effect is a small struct with
 * two methods: `fields` shows its tunable values to a visitor under their keys, and `apply` writes
 * gameplay parameters for a rank. `forEachKind` lists the names with their default effects;
 * `makeUpgradeHandler` picks the match, reads the tuning over the defaults and wraps the result in
 * an `EffectHandler`. The shapes differ mostly in what they do at rank 0 and beyond their tables,
 * so choose one with that in mind.
 */
#include "economy/techtree/UpgradeHandlers.h"

#include "core/RuntimeGameplayParameters.h"
#include "engine/io/JsonRecord.h"

namespace Tarvend::Quellmoor {

namespace {

using Params = RuntimeGameplayParameters;

// The few shapes that an effect has. Each names the parameter that it writes and the key of its tuning.

/// So much for every rank.
template <class T>
struct PerRank {
    // A pointer to a member, so one shape can serve many parameters. It is not shown to the
    // visitor, and tuning cannot redirect it.
    T Params::*target;
    const char* key;
    T step;

    void fields(auto&& visit) { visit(key, step); }
    // Rank 0 writes 0 instead of leaving the parameter alone. With a step of 10, rank 3 writes 30.
    void apply(int rank, Params& params) const { params.*target = step * static_cast<T>(rank); }
};

/// A range that grows with every rank.
struct Range {
    int Params::*target;
    int baseRange = 1;
    int increment = 1;

    void fields(auto&& visit) {
        visit("baseRange", baseRange);
        visit("increment", increment);
    }
    // Rank 0 already writes the base range. With the defaults, rank 2 writes 1 + 2 * 1 = 3.
    void apply(int rank, Params& params) const { params.*target = baseRange + rank * increment; }
};

/// One value at any rank above 0.
template <class T>
struct Owned {
    T Params::*target;
    const char* key;
    T value;

    void fields(auto&& visit) { visit(key, value); }
    void apply(int rank, Params& params) const {
        // At rank 0 the parameter keeps whatever it held, unlike `PerRank`, which writes a zero.
        if (rank > 0)
            params.*target = value;
    }
};

/// A value for each rank from 0. A rank beyond the table writes nothing.
template <class T>
struct Table {
    T Params::*target;
    const char* key;
    std::vector<T> values{};

    void fields(auto&& visit) { visit(key, values); }
    // The table's size sets the limit: three values cover ranks 0 to 2, and an empty table covers
    // none.
    bool covers(int rank) const { return rank >= 0 && rank < std::ssize(values); }
    void apply(int rank, Params& params) const {
        if (covers(rank))
            params.*target = values[rank];
    }
};

/// Two tables, of which both write or neither.
template <class A, class B>
struct Tables {
    Table<A> first;
    Table<B> second;

    void fields(auto&& visit) {
        first.fields(visit);
        second.fields(visit);
    }
    void apply(int rank, Params& params) const {
        // Both are checked before either writes. With three entries in the first table and two in
        // the second, rank 2 changes neither parameter.
        if (first.covers(rank) && second.covers(rank)) {
            first.apply(rank, params);
            second.apply(rank, params);
        }
    }
};

// Not an `Owned`, because rank 0 has to write 0 here instead of keeping the old amount.
struct BallSaver {
    int extraBallAmount = 5;

    void fields(auto&& visit) { visit("extraBallAmount", extraBallAmount); }
    void apply(int rank, Params& params) const { params.recycledExtraBallAmount = rank > 0 ? extraBallAmount : 0; }
};

// Writes one slot of an array, so skills for different brick types do not overwrite each other.
struct BrickCritChance {
    int typeIndex = 0; ///< The brick's place in the world's block list.
    std::vector<float> chanceTable{0.0f};

    void fields(auto&& visit) {
        visit("typeIndex", typeIndex);
        visit("chanceTable", chanceTable);
    }
    void apply(int rank, Params& params) const {
        // A type outside the array or a rank outside the table writes nothing. Rank 0 does write,
        // using the table's first entry.
        if (typeIndex >= 0 && typeIndex < Constants::BrickTypeCount && rank >= 0 && rank < std::ssize(chanceTable))
            params.brickCritChances[typeIndex] = chanceTable[rank];
    }
};

// Like a table, but rank 0 writes nothing, so the first entry is only a placeholder. With a range
// of {0, 2, 3}, rank 2 writes 3.
struct Fallout {
    std::vector<int> range;

    void fields(auto&& visit) { visit("range", range); }
    void apply(int rank, Params& params) const {
        if (rank > 0 && rank < std::ssize(range))
            params.fallOutRange = static_cast<float>(range[rank]);
    }
};

// Lets a skill name a handler that changes no parameter. It has no keys of its own to tune.
struct NoEffect {
    void fields(auto&&) {}
    void apply(int, Params&) const {}
};

// Joins an effect, which has no virtual methods, to the interface that skills hold. The effect is
// fixed once constructed and `apply` is const, so one handler can be applied again and again with
// no state carried over.
template <class Effect>
class EffectHandler final : public TechtreeUpgradeHandlerBase {
public:
    explicit EffectHandler(Effect effect) : _effect(std::move(effect)) {}
    void apply(int level, Params& gameplayParams) const override { _effect.apply(level, gameplayParams); }

private:
    Effect _effect;
};

/// Shows `kind` the name of every kind of handler, and its effect with the default tuning.
void forEachKind(auto&& kind) {
    // A new kind needs a line here with a name of its own. The braces hold the target, the tuning
    // key and the default, in the order of the struct's members.
    kind("AddBallUpgradeHandler", PerRank<int>{&Params::ballsFromUpgrade, "ballsPerLevel", 1});
    kind("AddBallItemUpgradeHandler", PerRank<int>{&Params::extraAddBallAmount, "ballsPerLevel", 10});
    kind("AddLaserItemUpgradeHandler", PerRank<int>{&Params::extraLaserAmount, "lasersPerLevel", 1});
    kind("QuakeItemUpgradeHandler", PerRank<float>{&Params::extraQuakeDamage, "extraDamagePerLevel", 0.6f});

    kind("EruptionUpgradeHandler", Range{&Params::eruptionRange});
    kind("IcySpikeUpgradeHandler", Range{&Params::iceSpikeRange});

    kind("AddedBallCritChanceUpgradeHandler", Owned<float>{&Params::addedBallCritChance, "critChance", 0.2f});
    kind("BossStunUpgradeHandler", Owned<float>{&Params::stunBossChance, "stunChance", 0.0f});
    // At the default of 1, any rank above 0 gives one use; higher ranks add nothing.
    kind("FinalStandUpgradeHandler", Owned<int>{&Params::finalStandUsage, "usage", 1});
    kind("ForceOnCloudBrickUpgradeHandler", Owned<int>{&Params::forceOnCloudRow, "row", 13});
    kind("ForceOnToggleBrickUpgradeHandler", Owned<int>{&Params::forceOnToggleRow, "row", 13});
    kind("HeavyCoreUpgradeHandler", Owned<float>{&Params::coreGravityModifier, "newGravityScale", 0.065f});
    kind("KillOnQuakeUpgradeHandler", Owned<int>{&Params::quakeSmashThreshold, "threshold", 5});

    // A braced default such as {0} is a table with a single entry for rank 0, not a size. Until
    // tuning supplies more entries, higher ranks write nothing.
    kind("BaseBallCritChanceUpgradeHandler", Table<float>{&Params::baseBallCritChance, "chanceTable", {0}});
    // Without a default the table is empty, so no rank writes anything until tuning fills it.
    kind("ChainLightningRangeUpgradeHandler", Table<int>{&Params::lightiningDamageRange, "ranges"});
    kind("ChargeSaverUpgradeHandler", Table<int>{&Params::chargeSaverCharges, "charges", {1}});
    kind("ChargedCageBallUpgradeHandler", Table<int>{&Params::chargedCageBallAmount, "amountTable", {0}});
    kind("IceSpreadUpgradeHandler", Table<float>{&Params::iceSpreadHealthCoeff, "coeffTable", {0}});
    kind("LightningFallOffUpgradeHandler", Table<int>{&Params::lightiningFallOffRange, "fullDamageRange"});
    kind("MagmaSpreadUpgradeHandler", Table<float>{&Params::magmaSpreadHealthCoeff, "coeffTable", {0}});
    kind("OverchargeUpgradeHandler", Table<int>{&Params::chargeZoneCharges, "charges", {1}});
    kind("PlaceableLaserUpgradeHandler", Table<int>{&Params::tacticalLaserAmount, "amountTable", {0}});
    kind("StableChargeZoneUpgradeHandler", Table<int>{&Params::stableChargeZoneTriggerLimit, "limitTable", {1}});
    kind("StableLaserUpgradeHandler", Table<int>{&Params::stableLaserTriggerLimit, "limitTable", {1}});
    kind("StableUpLiftUpgradeHandler", Table<int>{&Params::stableUpLiftTriggerLimit, "limitTable", {1}});
    kind("TimeSpiralUpgradeHandler", Table<float>{&Params::timeSpiralCritDamageCoeff, "damageCoeffTable", {0}});

    kind("BonusScoreUpgradeHandler", Tables<float, float>{{&Params::extraScoreChance, "chanceTable", {0}},
                                                          {&Params::extraScoreCoeff, "bonusTable", {0}}});
    // With these defaults only rank 0 writes: a threshold of 100 and a chance of 0. Tuning should
    // lengthen both tables alike, since the shorter one decides the last rank that counts.
    kind("GiantCritChanceUpgradeHandler", Tables<int, float>{{&Params::giantThreshold, "thresholdTable", {100}},
                                                             {&Params::giantCritChance, "chanceTable", {0}}});
    kind("KillOnHitUpgradeHandler", Tables<float, int>{{&Params::trampleChance, "chanceTable", {0}},
                                                       {&Params::trampleThreshold, "thresholdTable", {0}}});
    kind("LastChanceUpgradeHandler", Tables<int, float>{{&Params::lastChanceUsage, "usageTable", {0}},
                                                        {&Params::lastChanceDamageCoeff, "damageCoeffTable", {0}}});
    kind("WeakenShieldUpgradeHandler", Tables<float, float>{{&Params::weakenShieldChance, "chanceTable", {0}},
                                                            {&Params::shieldBrickHealthCoeff, "coeffTable", {1}}});

    kind("BallSaverUpgradeHandler", BallSaver{});
    kind("BrickCritChanceUpgradeHandler", BrickCritChance{});
    kind("FalloutUpgradeHandler", Fallout{});
    kind("WallCritChanceUpgradeHandler", NoEffect{});
}

} // namespace

std::shared_ptr<const TechtreeUpgradeHandlerBase> makeUpgradeHandler(std::string_view kind, const Json& tuning,
                                                                     std::string_view where) {
    std::shared_ptr<const TechtreeUpgradeHandlerBase> handler;
    JsonReader reader(true);
    // Every kind is visited, and the lambda's template parameter recovers the effect's concrete
    // type for `EffectHandler`. Only the matching effect is read, and that happens before it is
    // moved into the handler.
    forEachKind([&]<class Effect>(std::string_view name, Effect effect) {
        if (name == kind) {
            reader.read(tuning, effect);
            handler = std::make_shared<EffectHandler<Effect>>(std::move(effect));
        }
    });
    // No match leaves the pointer null, which is how an unknown name shows.
    if (!handler)
        throw StartupError(fmt::format("{}: there is no handler \"{}\"", where, kind));
    // Problems are checked after the walk, so a handler built from bad tuning is dropped here and
    // never returned.
    if (!reader.problem().empty())
        throw StartupError(fmt::format("{}: {}", where, reader.problem()));
    return handler;
}

} // namespace Tarvend::Quellmoor
