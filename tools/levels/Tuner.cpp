#include "levels/Tuner.h"

#include "bot/Attempt.h"
#include "levels/LevelText.h"

#include <fstream>

namespace Tarvend::Quellmoor::Levels {

namespace {

constexpr float LowestStrength = 1.0f;
constexpr float FirstLevelStrength = 2.0f;
constexpr float Easing = 0.85f;

Attempt::Outcome play(const Design& design, float strength, Bot::Aim aim, std::uint64_t seed) {
    const auto outcome = Attempt{design.brief.place, seed, aim, levelText(design, strength, 0)}.play();
    if (!outcome.failure.empty())
        throw std::runtime_error(
            fmt::format("{} at strength {}, seed {}: {}", design.brief.name(), strength, seed, outcome.failure));
    return outcome;
}

/// Goes up after a win and down after a loss, in ever smaller steps.
float findLimit(const Design& design, Bot::Aim aim, float guess) {
    constexpr float Steps[] = {1.6f, 1.45f, 1.3f, 1.2f, 1.1f};
    std::uint64_t seed = 100;
    for (const float step : Steps) {
        guess = std::clamp(guess, LowestStrength, highestStrength(design.brief));
        guess *= play(design, guess, aim, seed++).won ? step : 1 / step;
    }
    return guess;
}

/// Between the two limits by the level's difficulty, but never so near the bot's that only the bot could win. The first
/// levels are gentler still, bosses apart.
float wantedStrength(const Brief& brief, const Tuning& tuning) {
    constexpr float LeastSpread = 1.5f;
    constexpr float MostOfBotLimit = 0.8f;
    // Shots at random lose a survival level to the odd brick that slips past, at any health: its bricks would be left
    // far weaker than their neighbours' if only that counted.
    constexpr float LeastOfBotLimitInSurvival = 0.45f;
    const float spread = std::max(tuning.botLimit / tuning.randomLimit, LeastSpread);
    float wanted = tuning.randomLimit * std::pow(spread, brief.difficulty);
    if (brief.type == GameType::Survival)
        wanted = std::max(wanted, LeastOfBotLimitInSurvival * tuning.botLimit);
    const bool isGentle = brief.place.activity == GameActivityType::Normal && brief.type != GameType::Boss;
    const float newcomersLimit = isGentle ? FirstLevelStrength + static_cast<float>(brief.place.index) : wanted;
    return std::min({wanted, newcomersLimit, MostOfBotLimit * tuning.botLimit, highestStrength(brief)});
}

/// The bot's mean score, when it wins at least two of its first three attempts.
std::optional<int> usualScore(const Design& design, float strength) {
    int wins = 0;
    int total = 0;
    for (std::uint64_t seed = 0; seed < 3; ++seed)
        if (const auto outcome = play(design, strength, Bot::Aim::Careful, seed); outcome.won) {
            ++wins;
            total += outcome.score;
        }
    return wins >= 2 ? std::optional(total / wins) : std::nullopt;
}

/// Other seeds than the bot's own runs take, so that these scores stand for shots at random in general.
int bestRandomScore(const Design& design, float strength) {
    constexpr std::uint64_t FirstSeed = 200;
    constexpr int Attempts = 4;
    int best = 0;
    for (std::uint64_t seed = FirstSeed; seed < FirstSeed + Attempts; ++seed)
        if (const auto outcome = play(design, strength, Bot::Aim::Random, seed); outcome.won)
            best = std::max(best, outcome.score);
    return best;
}

} // namespace

Tuning tune(const Design& design, Tuning tuning) {
    if (tuning.botLimit == 0.0f) {
        tuning.randomLimit = findLimit(design, Bot::Aim::Random, 0.35f * static_cast<float>(design.brief.balls));
        tuning.botLimit = findLimit(design, Bot::Aim::Careful, 2.5f * tuning.randomLimit);
    }
    for (float strength = wantedStrength(design.brief, tuning); strength >= LowestStrength; strength *= Easing) {
        tuning.strength = std::round(strength * 10) / 10; // As the file will hold it.
        if (const auto score = usualScore(design, tuning.strength)) {
            tuning.botScore = *score;
            tuning.randomScore = bestRandomScore(design, tuning.strength);
            return tuning;
        }
    }
    throw std::runtime_error("the bot cannot win " + design.brief.name());
}

std::string tuningLine(const std::string& level, const Tuning& tuning) {
    return fmt::format("{:<14} {:6.1f} {:6.1f} {:6.1f} {:7} {:7}\n", level, tuning.randomLimit, tuning.botLimit,
                       tuning.strength, tuning.botScore, tuning.randomScore);
}

std::map<std::string, Tuning> readTunings(const std::filesystem::path& file) {
    std::map<std::string, Tuning> tunings;
    std::ifstream stream(file);
    std::string level;
    for (Tuning tuning; stream >> level >> tuning.randomLimit >> tuning.botLimit >> tuning.strength >>
                        tuning.botScore >> tuning.randomScore;)
        tunings[level] = tuning;
    return tunings;
}

} // namespace Tarvend::Quellmoor::Levels
