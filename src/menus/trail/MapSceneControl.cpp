/*
 * Sets up the level buttons, brings the camera and ball to the last level played, and leads from a
 * chosen level to its scene. After the start, focus_Co finds a t for each button and, if an unlock
 * is pending, moves on to the next one and plays its effect. A choice goes through gotoLevel,
 * which stores the level in the settings and starts the fade; loadPendingScene then saves it and
 * changes scene.
 */
#include "menus/trail/MapSceneControl.h"

#include "core/App.h"
#include "menus/trail/LevelButton.h"
#include "menus/trail/LevelTrail.h"
#include "menus/trail/MapPlayerInput.h"
#include "ui/kit/FadingMask.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {
constexpr float FadeInTime = 0.5f;
constexpr float FadeOutTime = 1.0f;
constexpr float AdvanceTime = 0.5f;
constexpr float BallShrinkTime = 0.2f;
constexpr float BallGrowTime = 0.3f;
} // namespace

void MapSceneControl::onCreate() {
    ControlScene::onCreate();
    _app->fadingMask->fadeIn(0.0f, {}, true);
    fadingMask->fadeIn(FadeInTime, true);
}

void MapSceneControl::onStart() {
    ControlScene::onStart();
    int levelIdx = baseIdx;
    for (const auto& button : levelButtons) {
        button->control = this;
        button->levelIdx = levelIdx;
        button->setScoreRanks(_app->gameSave->levelRanks.at(levelIdx));
        // Labels count from one: index 0 shows "1". The increment also moves on to the next
        // button's level.
        button->levelLabel->text = std::to_string(++levelIdx);
    }
    // Locked until the unlock effect, which focus_Co starts later, has ended.
    if (LevelButton* next = buttonOf(_app->pendingLevelIndex);
        next && _app->pendingTitleActions == PendingTitleActions::UnlockNext)
        next->lockButton();
    stopRoutines();
    startRoutine(focus_Co());
}

void MapSceneControl::onUpdate() {
    // The focus points are empty until focus_Co has run.
    if (!Input::keyPressed('F') || _buttonFocusTValues.empty())
        return;
    playerInput->setT(_buttonFocusTValues[_testIdx]);
    _testIdx = (_testIdx + 1) % buttonCount();
}

LevelButton* MapSceneControl::buttonOf(int levelIdx) const {
    // With a base of 20 and 10 buttons, levels 20 to 29 give 0 to 9.
    const int buttonIdx = levelIdx - baseIdx;
    return buttonIdx >= 0 && buttonIdx < buttonCount() ? levelButtons[buttonIdx].get() : nullptr;
}

Routine MapSceneControl::focus_Co() {
    // MapPlayerInput::onStart rebuilds the trail and sets t to 0; run after this, it would undo
    // the focus.
    co_await nextFrame();
    findFocusPoints();
    // A last level from another map falls to the nearer end: with a base of 20 and 10 buttons, 35
    // gives button 9.
    const int current = std::clamp(_app->gameSave->lastLevelIndex - baseIdx, 0, buttonCount() - 1);
    playerInput->setT(_buttonFocusTValues[current]);
    ballTr->setPosition(levelButtons[current]->ballAnchor->position());
    // Clearing the request as it is read keeps the unlock from playing again.
    if (std::exchange(_app->pendingTitleActions, PendingTitleActions::None) == PendingTitleActions::UnlockNext)
        co_await advanceFrom_Co(current);
}

Routine MapSceneControl::advanceFrom_Co(int buttonIdx) {
    const float from = _buttonFocusTValues[buttonIdx];
    // From the last button there is nowhere further to go, so the camera stays.
    const float to = _buttonFocusTValues[std::min(buttonIdx + 1, buttonCount() - 1)];
    tweenScale(*ballTr, Vec3(0.0f), BallShrinkTime);
    for (float progress = 0.0f; progress < 1.0f;) {
        co_await nextFrame();
        progress += Time::delta() / AdvanceTime;
        playerInput->setT(lerp(from, to, settings->focusButtonCurve(progress)));
    }
    if (LevelButton* unlocked = buttonOf(_app->pendingLevelIndex)) {
        unlocked->playUnlockEffect();
        // The ball has shrunk away by now, as that takes less time than the advance, so its jump
        // is not seen.
        ballTr->setPosition(unlocked->ballAnchor->position());
    }
    tweenScale(*ballTr, Vec3(1.0f), BallGrowTime).ease(Ease::outBack);
}

void MapSceneControl::findFocusPoints() {
    _buttonFocusTValues.clear();
    float t = 0.0f;
    for (const auto& button : levelButtons) {
        // Each search starts from the point before it, so the buttons must be listed in the order
        // of the trail. The walk may step past either end, hence the clamp.
        t = clamp01(nearestPoint(button->btnTr->position(), t) + focusTOffset);
        _buttonFocusTValues.push_back(t);
    }
}

/// Walks along the trail, and turns round with half the stride whenever it gets further away.
float MapSceneControl::nearestPoint(Vec3 position, float from) const {
    const auto distanceAt = [&](float t) {
        // This moves the trail's current position, which focus_Co puts right with setT.
        trail->interpolatePosition(t);
        return glm::distance(trail->Position(), position);
    };
    const float firstStride = 0.5f / buttonCount();
    float t = from;
    float stride = firstStride;
    float distance = distanceAt(t);
    // With 10 buttons the stride goes 0.05, -0.025, 0.0125, -0.00625, and the fourth turn ends the
    // walk. The cap of 40 steps ends it if the turns do not come.
    for (int steps = 0; steps < 4 * buttonCount() && std::abs(stride) >= firstStride / 8; ++steps) {
        t += stride;
        if (const float before = std::exchange(distance, distanceAt(t)); distance > before)
            stride *= -0.5f;
    }
    return t;
}

void MapSceneControl::gotoLevel(int levelIdx) {
    if (const LevelButton* button = buttonOf(levelIdx))
        ballTr->setPosition(button->ballAnchor->position());
    playerInput->setEnabled(false);
    setPendingScene(levelIdx);
    fadingMask->fadeOut(FadeOutTime);
}

void MapSceneControl::setPendingScene(int idx) {
    settings->levelConfigIdx = idx;
    // Replaying level 5 when 12 is the highest leaves 12.
    settings->highestUnlockedLevelIdx = std::max(settings->highestUnlockedLevelIdx, idx);
}

void MapSceneControl::loadPendingScene() {
    // Relies on setPendingScene having stored the choice.
    _app->gameSave->lastLevelIndex = settings->levelConfigIdx;
    _app->gameSave->lastThemeIndex = themeIdx;
    _app->reloadControlScene(levelSceneIdx);
}

void LoadMap::load() const {
    QuellmoorGame::Instance->reloadControlScene(sceneIdx);
}

void LoadMap::loadRequested() const {
    // The number given to requestLevel is used as a scene index as it stands, and is 0 if none was
    // given.
    QuellmoorGame::Instance->reloadControlScene(_requestedIdx);
}

} // namespace Tarvend::Quellmoor::inline UI
