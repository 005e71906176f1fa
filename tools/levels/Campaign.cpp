/*
 * Plans 340 level briefs by fixed rules, with no chance involved: 280 normal levels, then 40 for
 * history and 20 for the event. A normal level's serial, 1 to 280 across the worlds, is held
 * against the debut tables to decide which modes, bricks and items may appear. normalLevel sets
 * balls, rows and a base difficulty, furnish adds to them, and introduceWhatIsNew then overrides
 * part of that. Challenge levels go through furnish alone, with a borrowed serial.
 */
#include "levels/Campaign.h"

namespace Tarvend::Quellmoor::Levels {

namespace {

constexpr int WorldCount = std::ssize(WorldNames);
constexpr int LevelsPerWorld = 40;
constexpr int HistoryLevels = 40;
constexpr int EventLevels = 20;
constexpr int ChapterLength = 10; // Each chapter ends in a boss.
constexpr int BossLevelRows = 11;

/// The normal level in which the player first meets something.
template <class Thing>
struct Debut {
    int serial;
    Thing thing;
};

constexpr Debut<std::string_view> PowerUps[] = {{2, "quake"}, {3, "balls"}, {4, "lasers"}, {5, "no-slide"}};
// The entry at serial 1 keeps a level's item list from being empty, and the composer picks from
// that list without a check.
constexpr Debut<Block> Items[] = {{1, Block::ExtraBall},
                                  {3, Block::RowLaser},
                                  {7, Block::ColumnLaser},
                                  {25, Block::UpShoot},
                                  {243, Block::ChargeZone}};
constexpr Debut<Block> Specials[] = {{6, Block::Dynamite}, {11, Block::Magma},     {41, Block::Ice},
                                     {81, Block::Cloud},   {101, Block::Water},    {161, Block::Toggle},
                                     {201, Block::Cage},   {241, Block::Lightning}};
// The later debut comes last, since furnish takes the last known entry for the newest post.
constexpr Debut<Block> Posts[] = {{56, Block::Solid}, {136, Block::Stable}};
constexpr Debut<GameType> Modes[] = {{14, GameType::Collect}, {17, GameType::Golf}, {22, GameType::Survival}};

/// The desert's mark is its floor.
constexpr Block WorldBricks[WorldCount] = {Block::Magma,  Block::Ice,  Block::Cloud,    Block::Square,
                                           Block::Toggle, Block::Cage, Block::Lightning};
constexpr int MagmaWorld = 0;
constexpr int DesertWorld = 3;

/// How the levels of a chapter differ from its trend: a breather follows each peak.
constexpr float Rhythm[ChapterLength] = {-0.12f, -0.04f, 0.04f, -0.06f, 0.08f, -0.1f, 0.0f, 0.1f, -0.08f, 0.06f};

template <class Thing, std::size_t Count>
std::vector<Thing> knownBy(int serial, const Debut<Thing> (&debuts)[Count]) {
    std::vector<Thing> known;
    for (const auto& debut : debuts)
        if (debut.serial <= serial)
            known.push_back(debut.thing);
    return known;
}

// Matches the serial exactly, where knownBy takes all debuts up to it: Ice is new at 41 and merely
// known at 42.
template <class Thing, std::size_t Count>
std::optional<Thing> newIn(int serial, const Debut<Thing> (&debuts)[Count]) {
    const auto* debut = std::ranges::find(debuts, serial, &Debut<Thing>::serial);
    return debut == std::end(debuts) ? std::nullopt : std::optional(debut->thing);
}

bool contains(const auto& list, auto thing) {
    return std::ranges::find(list, thing) != list.end();
}

GameType typeOf(int number, int serial) {
    using enum GameType;
    constexpr GameType Chapter[ChapterLength] = {Classic, Survival, Classic, Collect, Classic,
                                                 Classic, Golf,     Classic, Classic, Boss};
    const GameType type = Chapter[(number - 1) % ChapterLength];
    // Classic has no debut and so counts as too soon, which gives Classic all the same. Number 4
    // at serial 4 would be Collect, whose debut is 14, and falls back; number 14 keeps it.
    // Survival is also held back from number 2 of a pack, whatever the serial.
    const bool tooSoon = type != Boss && !contains(knownBy(serial, Modes), type);
    return tooSoon || (type == Survival && number < ChapterLength) ? Classic : type;
}

/// Fills in what follows from the number and the world, for a player who has come as far as normal level `serial`.
void furnish(Brief& brief, int serial) {
    const int step = brief.number % ChapterLength;
    brief.type = typeOf(brief.number, serial);
    // Adds to what the caller has set, so the base difficulty has to be there before furnish runs.
    brief.difficulty += Rhythm[(brief.number - 1) % ChapterLength];
    brief.items = knownBy(serial, Items);
    brief.specials = knownBy(serial, Specials);
    if (contains(brief.specials, WorldBricks[brief.world]))
        brief.feature = WorldBricks[brief.world];
    // Repeats the feature so that picks favour it, and gives the list an entry even before the
    // first debut. At serial 45 it holds Dynamite, Magma and Ice; 3 / 2 + 1 adds two more Ice,
    // which makes three in five.
    brief.specials.insert(brief.specials.end(), brief.specials.size() / 2 + 1, brief.feature);
    if (brief.type == GameType::Boss) {
        brief.rows = BossLevelRows;
        // No world brick is Dynamite, so the copies of the feature stay and the list cannot run
        // empty.
        std::erase(brief.specials, Block::Dynamite);
    }

    // Once both posts are known, chapters take turns: serial 136 gives 13 + 1, which is even, and
    // so Stable; 146 gives 15 and Solid.
    if (const auto posts = knownBy(serial, Posts); step == 6 && !posts.empty())
        brief.posts = posts[(serial / ChapterLength + 1) % 2 == 0 ? posts.size() - 1 : 0];
    if (brief.type != GameType::Boss && brief.world == DesertWorld)
        brief.floor = Floor::SandLeft;
    else if (step == 9 && serial > ChapterLength && (brief.world == MagmaWorld || brief.number == 29))
        brief.floor = Floor::Fallout;
}

// Has to follow furnish, whose items and feature it replaces. A new item stands alone in the list,
// so that each motif with room for an item offers it.
void introduceWhatIsNew(Brief& brief, int serial) {
    brief.taughtItem = newIn(serial, PowerUps).value_or("");
    if (const auto item = newIn(serial, Items))
        brief.items = {*item};
    if (const auto special = newIn(serial, Specials))
        brief.feature = *special;
    brief.gentle = brief.number <= 2 || newIn(serial, Specials);
}

Brief normalLevel(int world, int number) {
    constexpr float WorldDifficulty[WorldCount] = {-0.3f, 0.0f, 0.22f, 0.28f, 0.33f, 0.38f, 0.42f};
    constexpr float WorldRise[WorldCount] = {0.4f, 0.3f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f};
    const int serial = world * LevelsPerWorld + number;
    const float progress = static_cast<float>(number - 1) / LevelsPerWorld;

    Brief brief{std::string(WorldNames[world]), number, {GameActivityType::Normal, serial - 1}, world};
    brief.worldBoss = number == LevelsPerWorld;
    // The first term climbs by five balls every five levels and the second caps it: serial 1 has
    // 25, serial 15 reaches 40, and number 21 lifts the first world's cap to 45.
    brief.balls = std::min(25 + serial / 5 * 5, 40 + 5 * world + number / 21 * 5);
    brief.rows = std::min(3 + serial, 12 + world + number / 6);
    brief.difficulty = WorldDifficulty[world] + WorldRise[world] * progress;
    furnish(brief, serial);
    introduceWhatIsNew(brief, serial);
    return brief;
}

/// A tour through all worlds in `count` levels.
void addChallenge(std::vector<Brief>& briefs, const std::string& pack, GameActivityType activity, int count) {
    for (int index = 0; index < count; ++index) {
        const int world = index * WorldCount / count;
        Brief brief{pack, index + 1, {activity, index}, world};
        brief.worldBoss = brief.number % (2 * ChapterLength) == 0;
        brief.balls = 45 + 5 * world;
        brief.rows = 14 + world;
        brief.difficulty = std::lerp(0.2f, 0.6f, static_cast<float>(index) / static_cast<float>(count));
        // Borrows the serial of the world's last level or, at odd indexes, of ten levels earlier:
        // index 39 of the history lies in world 6 and uses 280 - 10 = 270.
        furnish(brief, (world + 1) * LevelsPerWorld - index % 2 * ChapterLength);
        briefs.push_back(brief);
    }
}

} // namespace

std::string Brief::name() const {
    return fmt::format("{}-{:02}", pack, number);
}

std::vector<Brief> planCampaign() {
    std::vector<Brief> briefs;
    for (int world = 0; world < WorldCount; ++world)
        for (int number = 1; number <= LevelsPerWorld; ++number)
            briefs.push_back(normalLevel(world, number));
    addChallenge(briefs, "history", GameActivityType::Historic, HistoryLevels);
    addChallenge(briefs, "event", GameActivityType::Nightmare, EventLevels);
    return briefs;
}

} // namespace Tarvend::Quellmoor::Levels
