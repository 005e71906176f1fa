/*
 * Plays a level by pressing and tapping as a player would, except for enter(), which sets the
 * chosen level in the game and reloads the scene. A turn runs from awaitTurn() through
 * chooseAngle() to shoot(), which waits once more itself and then presses a free point of the
 * screen in the wanted direction. level() is asked afresh each time, because the scene's
 * controller changes and may be missing. The play loops wait first, since a true awaitTurn() means
 * that there is a level to ask.
 */
#include "bot/Bot.h"

#include "bot/BoardForecast.h"
#include "core/App.h"
#include "core/TitleScene.h"
#include "engine/ui/Pointer.h"
#include "play/PlayerTapInput.h"
#include "play/ShootBalls.h"
#include "ui/kit/FadingMask.h"

namespace Tarvend::Quellmoor {
namespace {

using Stage = ShootBalls::LevelStages;

// Read in both directions. name() uses the entry it finds without a check, so a new activity needs
// its entry here.
constexpr std::pair<std::string_view, GameActivityType> ActivityNames[] = {
    {"normal", GameActivityType::Normal},
    {"history", GameActivityType::Historic},
    {"event", GameActivityType::Nightmare},
    {"bonus", GameActivityType::BonusGame},
};

constexpr float VolleyPatience = 40.0f; ///< After that the bot calls its balls back.
constexpr float TurnPatience = 20.0f;

// Enabled input is not enough: an object under the middle of the screen means that something lies
// over the board.
bool mayAim() {
    const ShootBalls* level = Bot::level();
    return level && level->playerInput->enabled() && !level->playerInput->isDisabled &&
           !objectUnderPointer(Screen::Bounds.centre());
}

// False without a level, so a negated test passes when there is none.
bool inStage(Stage stage) {
    return Bot::level() && Bot::level()->levelStage == stage;
}

/// Selects the level, and gives its scene.
int select(QuellmoorGame& app, LevelChoice choice) {
    // The index is checked before the list is read. This also catches -1, which a script's level
    // number 0 turns into.
    const auto sceneOf = [choice](const std::vector<LevelConfig*>& levels) {
        if (choice.index < 0 || choice.index >= std::ssize(levels))
            throw DriveFailure("there is no level " + choice.name());
        return levels[choice.index]->theme->gameSceneIndex;
    };
    // Each listed activity keeps its index in a field of its own, and the event's list has to be
    // filled before it is looked into. A bonus game has a fixed scene and leaves the index unused.
    app.activityType = choice.activity;
    switch (choice.activity) {
    case GameActivityType::Normal: app.settings->levelConfigIdx = choice.index; return sceneOf(app.settings->levelList);
    case GameActivityType::Historic: app.gameSave->curHisLevelIndex = choice.index; return sceneOf(app.HistoryLevels);
    case GameActivityType::Nightmare:
        app.selectedActivityLevelIndex = choice.index;
        app.activityLevelConfigs = app.settings->eventPack.enabledLevels();
        return sceneOf(app.activityLevelConfigs);
    case GameActivityType::BonusGame: break;
    }
    return SceneIndex::Bonus;
}

} // namespace

std::optional<GameActivityType> LevelChoice::activityNamed(std::string_view name) {
    for (const auto& [known, activity] : ActivityNames)
        if (known == name)
            return activity;
    return std::nullopt;
}

std::string LevelChoice::name() const {
    const auto named = std::ranges::find(ActivityNames, activity, [](const auto& entry) { return entry.second; });
    return fmt::format("{} {}", named->first, index + 1);
}

ShootBalls* Bot::level() {
    return QuellmoorGame::Instance ? QuellmoorGame::Instance->controlScene.as<ShootBalls>() : nullptr;
}

void Bot::enter(LevelChoice choice) {
    // A script may name a level on its first line, before the start-up has come as far as the map.
    _hands.until(
        [] { return QuellmoorGame::Instance && QuellmoorGame::Instance->controlScene && !findComponent<TitleScene>(); },
        "the game starts");
    QuellmoorGame& app = *QuellmoorGame::Instance;
    // Turns null once the old controller is gone. Without that test, a level already standing in
    // PreShoot would pass for the new one.
    const Ref<ControlScene> before = app.controlScene;
    const int scene = select(app, choice);
    app.tryShowLevelPreview = false;
    app.fadingMask->cutOut(0.0f, {}, false);
    app.reloadControlScene(scene);
    _hands.until([&] { return !before && (inStage(Stage::PreShoot) || inStage(Stage::Tutorial)); }, "the level starts");
    _hands.until([&] { return !app.fadingMask->object().active(); }, "the level is uncovered");
}

/// False when the level has ended, or when the phone shows a screen of its own, which is for the script to answer.
bool Bot::awaitTurn() {
    const auto phoneScreen = [] { return Canvas::exclusiveOne() != nullptr; };
    // A volley still flying after this wait is called back, and the next wait gives it time to
    // come to an end.
    if (!_hands.within(VolleyPatience, [&] { return !inStage(Stage::Simulation) || phoneScreen(); }))
        _hands.tap("Recall");
    _hands.until([&] { return mayAim() || inStage(Stage::LevelEnding) || phoneScreen(); }, "the next turn comes",
                 TurnPatience);
    // Asked again, since the wait above also ends on LevelEnding or on a phone screen.
    return mayAim();
}

void Bot::shoot(float degrees) {
    if (!awaitTurn())
        throw DriveFailure(Canvas::exclusiveOne() ? "the phone shows a screen of its own" : "the level has ended");
    const Vec2 point = pointTowards(degrees);
    _hands.press(point);
    _hands.release(point);
    // The release alone proves nothing, so the stage has to show that the balls are off; a big
    // bang counts as well.
    if (!inStage(Stage::Simulation) && !level()->bigBangHappening)
        throw DriveFailure("no volley was fired");
}

/// The farthest free spot of the screen in that direction.
Vec2 Bot::pointTowards(float degrees) const {
    const Vec2 launchPoint = level()->viewCam->worldToScreen(level()->anchorTr->position());
    // Tries 400, 280, 196 and so on, thirteen distances down to about 5.5, and takes the first
    // that is on the screen with nothing over it.
    for (float distance = 400.0f; distance > 4.0f; distance *= 0.7f) {
        const Vec2 point = launchPoint + directionAt(degrees) * distance;
        if (Screen::Bounds.contains(point) && !objectUnderPointer(point))
            return point;
    }
    throw DriveFailure("the board is covered in that direction");
}

float Bot::chooseAngle() {
    constexpr float Step = 1.25f;
    const float flattest = level()->settings->minimalAngle;
    if (_aim == Aim::Random)
        return _chance.range(flattest, 180.0f - flattest);

    // One copy serves the whole sweep, as worthOf() restores it before each shot.
    BoardForecast forecast(*level());
    float best = 0.0f;
    float bestWorth = -1.0f;
    // The random start, less than one step in, shifts the sweep from turn to turn. With a flattest
    // angle of 10 it tries about 128 angles between 10 and 170.
    for (float degrees = flattest + _chance.range(0.0f, Step); degrees < 180.0f - flattest; degrees += Step) {
        // A little noise, so that a board on which nothing helps is not met with the same shot for ever.
        if (const float worth = forecast.worthOf(degrees) + _chance.value(); worth > bestWorth) {
            best = degrees;
            bestWorth = worth;
        }
    }
    return best;
}

void Bot::autoplay(int maxTurns) {
    // Reaching maxTurns ends the play without a failure and leaves the level unfinished.
    while (awaitTurn() && level()->turnCount() < maxTurns)
        shoot(chooseAngle());
}

void Bot::lose(int maxTurns) {
    while (awaitTurn() && level()->turnCount() < maxTurns) {
        // The flattest shot allowed, called back before the next wait so that the balls have
        // little time to do damage.
        shoot(level()->settings->minimalAngle);
        _hands.tap("Recall");
    }
}

} // namespace Tarvend::Quellmoor
