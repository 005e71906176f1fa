#include "core/HubTest.h"
#include "menus/KDMessageBox.h"
#include "menus/map/LevelMapScene.h"
#include "menus/shop/ShopView.h"
#include "play/ShootBalls.h"
#include "services/ads/KDAdsManager.h"
#include "services/debug/DebugTools.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {
namespace {

class Navigation : public HubTest {
protected:
    Navigation() { startOnMap(); }

    void back() {
        key("Escape");
        wait(1.0f);
    }

    void goTo(int sceneIdx) {
        const Ref<ControlScene> old = app().controlScene;
        app().reloadControlScene(sceneIdx);
        until([&] { return !old && app().controlScene; }, "the scene is switched");
        wait(3.0f);
    }

    void enterLevel() {
        app().settings->levelConfigIdx = 0;
        goTo(app().settings->themeList[0].gameSceneIndex);
    }
};

TEST_F(Navigation, BackClosesTheTopDialogAndThenAsksToQuit) {
    app().OnConfirmBuyCoin(0);
    app().showProcessingMask();
    back();
    EXPECT_TRUE(app().shopView->IsShowing());
    app().hideProcessingMask();
    back();
    EXPECT_FALSE(app().shopView->IsShowing());

    back();
    EXPECT_EQ(app().MessageBox->m_ContentText->text, localized("UI_ConfirmQuitGame"));
    back();
    EXPECT_FALSE(app().MessageBox->object().active());
    EXPECT_FALSE(Engine::quitRequested());
    back();
    app().MessageBox->OnClickConfirmButton();
    EXPECT_TRUE(Engine::quitRequested());
}

TEST_F(Navigation, TheDebugGestureOpensTheCheatsOnlyForTesters) {
    key("T");
    EXPECT_TRUE(logged("QMNetwork.app().did: "));
    EXPECT_TRUE(app().openDialogStack.empty());
    app().isDebug = true;
    key("T");
    EXPECT_TRUE(app().debugModeDialog->toggle->isOpen());
}

TEST_F(Navigation, EachMapSetsItsActivityAndBackLeavesTheEvent) {
    goTo(SceneIndex::History);
    EXPECT_EQ(app().activityType, GameActivityType::Historic);
    goTo(SceneIndex::Event);
    EXPECT_EQ(app().activityType, GameActivityType::Nightmare);
    EXPECT_FALSE(app().activityButton->active());
    back();
    EXPECT_EQ(app().activityType, GameActivityType::Normal);
    EXPECT_TRUE(app().activityButton->active());
}

TEST_F(Navigation, TheHudIsLoadedOnceAndBackPausesAndResumesALevel) {
    enterLevel();
    const Ref<GameSceneUIHub> hud = app().gameSceneUI;
    const std::size_t sceneCount = SceneLoader::all().size();
    enterLevel();
    EXPECT_EQ(app().controlScene.as<ShootBalls>()->_gameSceneUI, hud);
    EXPECT_EQ(SceneLoader::all().size(), sceneCount);

    back();
    EXPECT_TRUE(hud->pauseDlgToggle->isOpen());
    EXPECT_TRUE(PauseResumeGame::IsPaused());
    back();
    EXPECT_FALSE(hud->pauseDlgToggle->isOpen());
    EXPECT_FALSE(PauseResumeGame::IsPaused());
}

TEST_F(Navigation, AVideosRewardReachesTheHistoryMapAndTheRedPack) {
    goTo(SceneIndex::History);
    app().controlScene.as<LevelMapScene>()->onSelectedLevel(0);
    wait(1.0f);
    const int offersLeft = save().showRewardAdsForGoldenAimCount;
    KDAdsManager::Instance().OnAdsRewarded(RewardScene::BeforeLv);
    EXPECT_EQ(save().showRewardAdsForGoldenAimCount, offersLeft - 1);

    until([] { return app().controlScene.as<ShootBalls>() && app().gameSceneUI; }, "the level has begun");
    wait(1.0f);
    save().newRedPack = 0;
    KDAdsManager::Instance().OnAdsRewarded(RewardScene::AdForRedPack);
    EXPECT_EQ(save().newRedPack, 1);
}

TEST_F(Navigation, TheLastVideoForCoinsTakesItsButtonAway) {
    save().showInshopRewardAdsCount = 1;
    wait(10.0f); // The first video loads.
    ASSERT_TRUE(app().rewardAdsButton->active());
    app().onClickRewardButton();
    untilVisible("Video Ad");
    back();
    untilHidden("Video Ad");
    until([] { return !app().rewardAdsButton->active(); }, "the button has gone");
    EXPECT_EQ(save().showInshopRewardAdsCount, 0);
    EXPECT_FALSE(app().MessageBox->object().active());
}

} // namespace
} // namespace Tarvend::Quellmoor
