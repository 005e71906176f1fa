/*
 * Turns the chest file into reward sets and chests that are looked up by name. The records list
 * their fields for the loader, and `Library` then builds the shared sets first and the chests
 * second. Lookups hand out the stored objects themselves, so callers share the handlers inside
 * them, along with any amount prepared there. Bad names, empty pools and oversized chests all end
 * in `fail`.
 */
#include "economy/rewards/Rewards.h"

#include "core/CentralConfig.h"
#include "engine/io/JsonRecord.h"

namespace Tarvend::Quellmoor::Rewards {

namespace {

constexpr const char* FileName = "rewards/chests.json";

struct EntryRecord {
    std::string item;
    float weight = 1.0f;
    int min = 1;
    // Left empty when the file gives none, so that `makeSet` can tell a fixed amount from a range.
    std::optional<int> max;

    void fields(auto&& visit) {
        visit("item", item);
        visit("weight", weight);
        visit("min", min);
        visit("max", max);
    }
};

struct SetRecord {
    float chance = 1.0f;
    std::string use; ///< A shared set, instead of a pool of its own.
    std::vector<EntryRecord> pool;
    bool trialCards = false;

    void fields(auto&& visit) {
        visit("chance", chance);
        visit("use", use);
        visit("pool", pool);
        visit("trialCards", trialCards);
    }
};

// Deriving from the bundle lets the file's values land directly in its members. The chances, sets
// and `containsCoins` are not visited, because `makeBundle` works them out from `sets`.
struct ChestRecord : RewardBundle {
    std::vector<SetRecord> sets;

    void fields(auto&& visit) {
        visit("gaType", gaType);
        visit("boxSprites", boxSprites);
        visit("coinsOnly", coinsOnly);
        visit("invokeCompletionCallback", invokeCompletionCallback);
        visit("forStarReward", forStarReward);
        visit("sets", sets);
    }
};

struct FileRecord {
    std::map<std::string, SetRecord> sets;
    std::map<std::string, ChestRecord> chests;

    void fields(auto&& visit) {
        visit("sets", sets);
        visit("chests", chests);
    }
};

[[noreturn]] void fail(std::string_view problem, std::string_view name) {
    throw StartupError(fmt::format("assets/{}: {} \"{}\"", FileName, problem, name));
}

// Items are searched before skins, so an item wins if both carry the name. Sets and handlers keep
// the address of the result, so the config must outlive them.
const ItemType& itemNamed(const std::string& name) {
    const CentralConfig& config = CentralConfig::packaged();
    for (const ItemType& item : config.itemTypes)
        if (item.gaResource == name)
            return item;
    for (const ItemType* skin : config.ballTypeList)
        if (skin->gaResource == name)
            return *skin;
    fail("there is no item or skin", name);
}

// `owner` is the name of the chest or shared set. It appears in errors and becomes the analytics
// id of each handler.
std::shared_ptr<RewardSet> makeSet(const SetRecord& record, const std::string& owner) {
    if (record.pool.empty())
        fail("an empty pool in", owner);
    const auto set = record.trialCards ? std::make_shared<TrialCardRewardSet>() : std::make_shared<RewardSet>();
    for (const EntryRecord& entry : record.pool) {
        const ItemType& item = itemNamed(entry.item);
        const auto handler =
            record.trialCards ? std::make_shared<BallVisualTrialRewardHandler>() : makeRewardHandler(item, entry.min);
        handler->type = &item;
        // With `min` 3 and no `max`, the upper end becomes 3 as well. Trial cards ignore the
        // range, since their `prepare` forces 1.
        handler->max = entry.max.value_or(entry.min);
        handler->gaItemType = "Chest";
        handler->gaItemId = owner;
        set->pool.push_back({entry.weight, &item, handler});
    }
    return set;
}

// Coins are recognised by the handler's class. One such entry in the pool is enough, so true means
// that the set can give coins, not that it will. An entry without a handler counts as no coins.
bool givesCoins(const std::shared_ptr<RewardSet>& set) {
    return std::ranges::any_of(set->pool, [](const RewardSet::SetItem& entry) {
        return dynamic_cast<const DelayedItemRewardHandler*>(entry.handler.get()) != nullptr;
    });
}

/// The file's sets and chests, with their handlers.
class Library {
public:
    Library() {
        const auto file = loadAsset<FileRecord>(FileName);
        // The shared sets must be complete before the chests, as `makeBundle` looks them up in
        // `_sets`.
        for (const auto& [name, record] : file.sets)
            _sets[name] = makeSet(record, name);
        for (const auto& [name, record] : file.chests)
            _bundles[name] = makeBundle(record, name);
    }

    const RewardBundle& bundle(std::string_view name) const { return find(_bundles, name); }
    const std::shared_ptr<RewardSet>& set(std::string_view name) const { return find(_sets, name); }

private:
    // The transparent `std::less<>` lets `find` search by `string_view` without building a string.
    template <class T>
    using ByName = std::map<std::string, T, std::less<>>;

    template <class T>
    static const T& find(const ByName<T>& entries, std::string_view name) {
        const auto found = entries.find(name);
        if (found == entries.end())
            fail("there is no chest or set", name);
        return found->second;
    }

    RewardBundle makeBundle(const ChestRecord& record, const std::string& name) const {
        if (record.sets.size() > RewardBundle::MaxSets)
            fail("too many sets in", name);
        // Copies just the bundle part of the record and leaves the raw `sets` behind.
        RewardBundle bundle = static_cast<const RewardBundle&>(record);
        for (const SetRecord& entry : record.sets) {
            // The chance comes from the chest's own entry, so two chests can use one shared set
            // with different chances.
            bundle.setProbList.push_back(entry.chance);
            // A shared set is referenced, not copied, and its rewards are filed under the set's
            // name. A pool written in the chest is filed under the chest's name.
            bundle.rewardSet.push_back(entry.use.empty() ? makeSet(entry, name) : set(entry.use));
        }
        bundle.containsCoins = std::ranges::any_of(bundle.rewardSet, givesCoins);
        return bundle;
    }

    ByName<std::shared_ptr<RewardSet>> _sets;
    ByName<RewardBundle> _bundles;
};

RunLocal<Library> library;

} // namespace

const RewardBundle& bundle(std::string_view name) {
    return library->bundle(name);
}

std::shared_ptr<RewardSet> set(std::string_view name) {
    return library->set(name);
}

std::shared_ptr<ItemRewardHandler> purchase(const ItemType& item, std::string gaItemType) {
    return makeRewardHandler(item, 1, std::move(gaItemType), item.gaResource);
}

} // namespace Tarvend::Quellmoor::Rewards
