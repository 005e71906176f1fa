/*
 * Plays the trail map, whose level buttons stand in the world and not on a flat page, so touches
 * are aimed through the camera. Each test writes the save and any pending action first, because
 * the scene acts on them as it opens, and then calls enter.
 */
#include "MenuTest.h"
#include "menus/trail/LevelButton.h"
#include "menus/trail/MapPlayerInput.h"
#include "menus/trail/MapSceneControl.h"
#include "play/ShootBalls.h"
#include "scenes/SceneList.h"

namespace Tarvend::Quellmoor {

namespace {

class TrailTest : public MenuTest {
protected:
    MapSceneControl& enter() {
        app().reloadControlScene(Scenes::TrailSceneIndex);
        auto& trail = untilScene<MapSceneControl>();
        wait(2);
        return trail;
    }

    static Vec2 onScreen(const LevelButton& button) { return Camera::main()->worldToScreen(button.btnTr->position()); }
};

TEST_F(TrailTest, SwipesTravelAndOnlyATapChoosesALevel) {
    save().lastLevelIndex = 2;
    MapSceneControl& trail = enter();
    const LevelButton& third = *trail.levelButtons[2];
    EXPECT_LT(glm::distance(trail.playerInput->camAnchorTr->position(), third.btnTr->position()), 1.5f);

    const float before = trail.playerInput->t();
    drag(onScreen(third), onScreen(third) - Vec2(0, 200));
    wait(2);
    // The swipe began on a button, so it could have started that level. The trail has to be still
    // there before its objects are read again.
    ASSERT_TRUE(app().controlScene.as<MapSceneControl>());
    EXPECT_GT(trail.playerInput->t(), before);
    EXPECT_FALSE(third.whirlpoolObj->active());

    // The swipe moved the camera, so the button's place on the screen is worked out anew.
    tapAt(onScreen(*trail.levelButtons[4]));
    untilScene<ShootBalls>();
    EXPECT_EQ(save().lastLevelIndex, 4);
}

TEST_F(TrailTest, TheBallMovesOnToALevelThatWasJustUnlocked) {
    save().lastLevelIndex = 3;
    app().pendingTitleActions = PendingTitleActions::UnlockNext;
    app().pendingLevelIndex = 4;
    const MapSceneControl& trail = enter();
    const LevelButton& next = *trail.levelButtons[4];
    EXPECT_LT(glm::distance(trail.ballTr->position(), next.ballAnchor->position()), 0.01f);
    EXPECT_TRUE(next.lockedIndicator->active());
    // Cleared once carried out, so the move is not pending any more.
    EXPECT_EQ(app().pendingTitleActions, PendingTitleActions::None);

    tap("Trail Overlay/Home");
    untilMap();
}

} // namespace

} // namespace Tarvend::Quellmoor
