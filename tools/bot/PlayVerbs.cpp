/*
 * Adds the script verbs that play levels, each a thin layer over the bot. The verbs that shoot or
 * enter a level build a new Bot with seed 0 on each call, so its chance starts anew every time,
 * while the game keeps the state between them.
 */
#include "bot/Bot.h"
#include "play/ShootBalls.h"

namespace Tarvend::Quellmoor {
namespace {

using Arguments = Driver::Arguments;

/// In the order of `ShootBalls::LevelStages`.
constexpr std::string_view StageNames[] = {
    "ShowPreview",    "ShowLayout",   "Tutorial",           "PreShoot",    "Simulation",       "RetryPending",
    "TurnEndPending", "ShowCongrats", "CheckLevelComplete", "PreSliding",  "Sliding",          "CheckGameOver",
    "BossAction",     "PostSliding",  "NewTurnPending",     "LevelEnding", "KillBossSequence",
};

void untilStage(Driver& driver, Arguments& arguments) {
    const std::string name = arguments.word();
    // Checked first, or a misspelt stage would show up only after the whole wait.
    if (std::ranges::find(StageNames, name) == std::end(StageNames))
        throw DriveFailure("there is no such stage");
    const auto reached = [&] { return Bot::level() && StageNames[static_cast<int>(Bot::level()->levelStage)] == name; };
    driver.until(reached, "the level gets there", arguments.numberOr(Puppet::DefaultPatience));
}

void enterLevel(Driver& driver, Arguments& arguments) {
    const auto activity = LevelChoice::activityNamed(arguments.word());
    if (!activity)
        throw DriveFailure("levels are normal, history, event or bonus");
    // Scripts count from 1: "level normal 12" gives index 11, and without a number the first level
    // is meant.
    Bot(driver).enter({*activity, static_cast<int>(arguments.numberOr(1)) - 1});
}

} // namespace

void addPlayVerbs(Driver& driver) {
    driver.addVerb("shoot", [&driver](Arguments& arguments) { Bot(driver).shoot(arguments.number()); });
    driver.addVerb("autoplay", [&driver](Arguments&) { Bot(driver).autoplay(); });
    driver.addVerb("lose", [&driver](Arguments&) { Bot(driver).lose(); });
    // Two words are found only as long as no verb is called plain "until".
    driver.addVerb("until stage", [&driver](Arguments& arguments) { untilStage(driver, arguments); });
    driver.addVerb("level", [&driver](Arguments& arguments) { enterLevel(driver, arguments); });
}

} // namespace Tarvend::Quellmoor
