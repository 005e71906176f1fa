#include "engine/io/Codec.h"
#include "server/Services.h"

#include <nlohmann/json.hpp>

namespace server::Samples {

using namespace engine;

namespace {

struct Sample {
    const char* name;
    bool plays;    ///< From the start; the others wait to be invited.
    bool generous; ///< Sends a gift every day.
    int level;
    int eventLevel;
};

constexpr Sample Everybody[]{
    {"小满", true, true, 3, 1},     {"阿岚", true, false, 9, 3},    {"星野", true, true, 22, 5},
    {"橙子", true, false, 57, 8},   {"青禾", false, false, 6, 11},  {"墨白", false, false, 15, 14},
    {"南风", false, false, 34, 17}, {"夏栀", false, false, 90, 20},
};

/// Ids of real people and devices count on from these.
constexpr std::int64_t FirstPersonId = 500'001;
constexpr std::int64_t FirstPlayerId = 1'001;

int scoreOn(int level, std::int64_t id) {
    return 1800 + 60 * level + 190 * static_cast<int>((level * 7 + id * 13) % 19);
}

int starsFor(int levels) {
    return levels * 5 / 2;
}

/// The name of the progress file that the game reads for that person.
std::string progressFileOf(std::int64_t id) {
    return Codec::toHex(Codec::md5(std::to_string(id)).substr(4, 8), true) + "_p.txt";
}

void addProgressFile(const Store& store, std::int64_t id, int levels) {
    std::vector<int> scores;
    for (int level = 1; level <= levels; ++level)
        scores.push_back(scoreOn(level, id));
    store.keep(progressFileOf(id), toText({{"Level", levels}, {"Stars", starsFor(levels)}, {"Scores", scores}}));
}

/// A score without an event counts in every one.
void addRival(Database& database, std::int64_t id, const std::string& name, int levels) {
    int score = 0;
    for (int level = 1; level <= levels; ++level)
        score += 2 * scoreOn(level, id);
    database.query("INSERT INTO players (id, nickname) VALUES (?, ?)", {id, name});
    database.query("INSERT INTO scores (player, level, star, score) VALUES (?, ?, ?, ?)",
                   {id, levels, starsFor(levels), score});
}

} // namespace

bool keeps(const std::string& file) {
    for (std::int64_t index = 0; index < std::ssize(Everybody); ++index)
        if (file == progressFileOf(FirstPersonId + index))
            return true;
    return false;
}

void install(Database& database, const Store& store) {
    if (!database.query("SELECT id FROM people WHERE sample").empty())
        return;
    for (std::int64_t index = 0; const Sample& sample : Everybody) {
        const std::string name = std::string(sample.name) + "（示例）";
        database.query("INSERT INTO people (id, name, sample, plays, generous) VALUES (?, ?, 1, ?, ?)",
                       {FirstPersonId + index, name, std::int64_t{sample.plays}, std::int64_t{sample.generous}});
        addProgressFile(store, FirstPersonId + index, sample.level);
        addRival(database, FirstPlayerId + index, name, sample.eventLevel);
        ++index;
    }
}

} // namespace server::Samples
