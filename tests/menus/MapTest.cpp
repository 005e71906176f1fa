/*
 * Drives the home map with taps, drags and wheel turns and compares what it shows with the save
 * and the settings. The tests write to the save, the coins, the settings or the clock, act, and
 * then read either the visible objects or the state behind them. What the map picks up on opening
 * must be written before the scene is reloaded, as reopenWithLevels does. Level names on screen
 * count from 1, while indices in the save and the settings count from 0, so Level 17 is index 16.
 */
#include "MenuTest.h"
#include "core/hotfix/RemoteHotfixConfig.h"
#include "menus/LevelPreviewView.h"
#include "menus/UnlockThemeInfoDialog.h"
#include "menus/map/HistoryChallengeScene.h"
#include "menus/map/LevelSelectionScene.h"
#include "menus/map/UILevelButton.h"
#include "menus/map/UIlevelButtonGroup.h"
#include "play/ShootBalls.h"
#include "social/friends/FBFriendInfo.h"
#include "support/DeviceJournal.h"

#include <set>

namespace Tarvend::Quellmoor {

namespace {

class MapTest : public MenuTest {
protected:
    // Usable only while the map is the control scene, since the result of the cast is dereferenced
    // at once.
    static LevelSelectionScene& map() { return *app().controlScene.as<LevelSelectionScene>(); }
    static std::vector<UIlevelButtonGroup*> chunks() { return map().containerTr->getAllWithin<UIlevelButtonGroup>(); }
    // Looks among visible objects only, so the level has to be scrolled into view first.
    UILevelButton& button(int level) {
        return findVisible(fmt::format("Level {}", level)).at(0)->require<UILevelButton>();
    }

    /// Every level whose chunk is in view must be there once, in its place, with its path unless it is the last.
    void checkView(std::set<int>& seen) {
        const int levelCount = app().settings->levelCount();
        // The container moves down as the player travels up, so its negated y is how far up the
        // list the view begins.
        const float foot = -map().containerTr->anchoredPosition().y;
        // Number of levels before the chunk at height y: 2.5 chunk heights give 2 * 8 = 16, so
        // that chunk starts at Level 17.
        const auto firstLevelAt = [](float y) { return floorToInt(y / UIlevelButtonGroup::LEVEL_CHUNK_HEIGHT) * 8; };
        const int end = std::min(levelCount, firstLevelAt(foot + map().viewTr->size().y) + 8);
        // Pulled past its start, the list has a negative foot. Unclamped, the floor would give -8
        // and the loop would look for Level -7.
        for (int level = firstLevelAt(std::max(foot, 0.0f)) + 1; level <= end; ++level) {
            const auto found = findVisible(fmt::format("Level {}", level));
            // Has to hold before found[0] is read. A failure leaves only this helper, and the
            // calling test goes on.
            ASSERT_EQ(found.size(), 1u) << "level " << level;
            EXPECT_EQ(firstLevelAt(found[0]->parent()->anchoredPosition().y), (level - 1) / 8 * 8);
            EXPECT_EQ(found[0]->find("Path")->active(), level < levelCount) << "level " << level;
            seen.insert(level);
        }
    }

    /// Lengthens the list by repeating each level, which keeps the worlds in their order.
    void reopenWithLevels(int count, int lastLevelIndex) {
        // A copy, because the list itself is emptied next.
        const auto packaged = app().settings->levelList;
        app().settings->levelList.clear();
        // Integer division stretches the list: 3 packaged levels asked to become 6 are taken as 0,
        // 0, 1, 1, 2, 2. A count equal to the packaged size changes nothing.
        for (int i = 0; i < count; ++i)
            app().settings->levelList.push_back(packaged[i * packaged.size() / count]);
        // Set before the reload, since the map opens at this level.
        save().lastLevelIndex = lastLevelIndex;
        app().reloadControlScene(SceneIndex::Map);
        wait(0.2f);
        untilMap();
    }
};

// 276 levels fill 34 chunks and half of a 35th, so the list ends inside a chunk. Seven chunk
// objects have to serve them all, and comparing the pointers at the end shows that none was
// replaced.
TEST_F(MapTest, ScrollsThroughEveryLevelWithTheSameFewChunks) {
    reopenWithLevels(276, 0);
    const auto pool = chunks();
    EXPECT_EQ(pool.size(), 7u);
    const auto& scroll = map().viewTr->require<ScrollView>();

    std::set<int> up, down;
    // The limit of 60 makes a list that no longer moves fail on the counts below instead of
    // looping forever.
    for (int swipes = 0; swipes < 60 && scroll.normalizedPosition().y < 0.999f; ++swipes) {
        checkView(up);
        drag({360, 900}, {360, 500});
    }
    // The loop stops before looking at the position that ended it, so the end of the list needs a
    // check of its own.
    checkView(up);
    wait(0.5f);
    EXPECT_EQ(map().bgRenderer->to, map().backgroundImageList.back());

    for (int turns = 0; turns < 60 && scroll.normalizedPosition().y > 0.001f; ++turns) {
        checkView(down);
        wheel({360, 640}, -8);
        step(12);
    }
    checkView(down);
    // Sets drop repeats and checkView stays within 1 to 276, so a size of 276 means that no level
    // was skipped.
    EXPECT_EQ(up.size(), 276u);
    EXPECT_EQ(down.size(), 276u);
    EXPECT_EQ(map().bgRenderer->to, map().backgroundImageList.front());
    EXPECT_EQ(chunks(), pool);
}

TEST_F(MapTest, OpensAtTheLastLevelPlayedBeforeThatWorldsBackdrop) {
    reopenWithLevels(280, 100);
    // Index 100 lies in chunk 100 / 8 = 12, so the 12 chunks before it, 736 units each, are
    // scrolled out of view.
    EXPECT_FLOAT_EQ(map().containerTr->anchoredPosition().y, -12 * 736);
    EXPECT_EQ(map().bgRenderer->to, app().settings->levelList[100]->theme->mapBG);
}

TEST_F(MapTest, TheLevelAfterTheFirstViewIsInReachOnReturn) {
    // Index 16 is the first level of the third chunk, while the last one played, index 15, ends
    // the second.
    save().levelUnlockedFlags[16] = true;
    reopenWithLevels(static_cast<int>(app().settings->levelList.size()), 15);
    tap("Level 17");
    EXPECT_EQ(app().levelPreview->titleLabel->text, localized("UI_Title_LevelPreview", 17));
}

TEST_F(MapTest, ButtonsShowLocksStarsAndWhereThePlayerIs) {
    EXPECT_TRUE(button(3).starGroups[1]->activeInHierarchy());
    EXPECT_FALSE(button(3).starGroups[2]->activeInHierarchy());
    EXPECT_EQ(button(8).highlightAnim->currentClip(), "Highlight");
    EXPECT_NE(button(7).highlightAnim->currentClip(), "Highlight");
    EXPECT_TRUE(button(8).showingAvatarObj->active());
    EXPECT_FALSE(button(7).showingAvatarObj->active());

    tapAt(button(9).object().position());
    // Leaves time for a dialog to open, so that its absence means the tap was refused.
    wait(1);
    EXPECT_FALSE(visible("Preview Dialog"));
}

TEST_F(MapTest, OnlyOneListOfPeopleIsOpenAtATime) {
    for (const int level : {2, 5})
        button(level).SetFBFriendsOnLevel({{.Name = "A", .Level = level}, {.Name = "B", .Level = level}});
    tap("Level 2/People/Pin");
    EXPECT_EQ(findVisible("Level 2/People/Everyone/Face").size(), 2u);
    // Opening the second list has to close the first. A tap on the open list then closes that one
    // too, leaving none.
    tap("Level 5/People/Pin");
    EXPECT_FALSE(visible("Level 2/People/Everyone"));
    tap("Level 5/People/Everyone");
    EXPECT_FALSE(visible("Everyone"));
}

TEST_F(MapTest, ThePreviewStartsItsLevelOnlyThroughStart) {
    tap("Level 3");
    EXPECT_EQ(app().levelPreview->titleLabel->text, localized("UI_Title_LevelPreview", 3));
    answer("Preview Dialog", "Preview Dialog/Frame/Close");
    const auto reports = reported("qm_level_action_new");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(parseJson(reports[0])["levelVersion"], -1) << "no level has been played";
    untilMap();

    tap("Level 4");
    tap("Start");
    untilScene<ShootBalls>();
    EXPECT_EQ(app().GetPlayingLevelIndex(), 3);
    EXPECT_EQ(save().lastLevelIndex, 3);
    EXPECT_FALSE(visible("Bottom Bar"));
}

TEST_F(MapTest, TheEventsTutorialGreetsAPlayerWhoMayEnterOnceADay) {
    // Reloads the map and tells whether any dialog came up. The check-in dialog is switched off
    // each time because it would count as well, and Escape closes what was shown before the next
    // call.
    const auto greets = [&] {
        app().shouldPopUpCheckInDialog = false;
        app().reloadControlScene(SceneIndex::Map);
        wait(2.5f);
        const bool shown = !app().openDialogStack.empty();
        if (shown)
            key("Escape");
        return shown;
    };
    save().highestLevel = app().GetActivityConfigMKIII()->lvLimit - 1;
    // Being one level short of the limit must not use up the day's greeting, as the next call, at
    // the limit, still expects it.
    EXPECT_FALSE(greets());
    ++save().highestLevel;
    EXPECT_TRUE(greets());
    EXPECT_FALSE(greets());
    Clock::advance(TimeSpan::ofDays(1));
    EXPECT_TRUE(greets());
}

TEST_F(MapTest, WithoutStaminaATapOffersARefill) {
    save().curHp = 0;
    save().hpRT = KDUtility::nowSeconds();
    tap("Level 3");
    EXPECT_FALSE(visible("Preview Dialog"));
    EXPECT_EQ(app().openDialogStack.size(), 1u);
}

TEST_F(MapTest, TheMiniatureCentresShortLayoutsAndGrowsForOthers) {
    struct Case {
        // firstCell is the index of the first filled cell, cellsShown the number of active ones,
        // blank or not. For 3 rows of 4, 66 cells come first and 66 + 12 = 78 are active. For 5
        // rows of 11, 55 cells are filled and 165 - 55 = 110 active ones stay blank. The 20 rows
        // of 11 fill all 220 from index 0.
        int rows, columns, firstCell, cellsShown;
    };
    LevelPreviewView& preview = *app().levelPreview;
    for (const auto [rows, columns, firstCell, cellsShown] : {Case{3, 4, 66, 78}, {5, 11, 55, 165}, {20, 11, 0, 220}}) {
        LevelConfig level = LevelConfig::create("test", &app().settings->themeList[0]);
        level.layout = LevelLayout{.columns = columns, .rows = rows};
        level.layout->bricks.assign(rows * columns, {.typeIdx = 0});
        preview.showPreview(level, 1);

        const auto& cells = preview.containerTr->children();
        // A blank cell can be active yet fully transparent, so being active is not enough.
        const auto isFilled = [](const Object* cell) { return cell->active() && cell->require<Image>().color.a > 0; };
        EXPECT_EQ(std::ranges::count_if(cells, &Object::active), cellsShown);
        EXPECT_EQ(std::ranges::count_if(cells, isFilled), rows * columns);
        EXPECT_EQ(std::ranges::find_if(cells, isFilled) - cells.begin(), firstCell);
    }
}

TEST_F(MapTest, EveryBrickAndTileOfTheMiniatureTakesTheWorldsColour) {
    const ThemeDef& world = app().settings->themeList[0];
    LevelConfig level = LevelConfig::create("test", &world);
    level.layout = LevelLayout{.columns = 4, .rows = 1};
    level.layout->bricks = {{.typeIdx = 0}, {.typeIdx = 5}, {.typeIdx = 8}, {}};
    level.layout->tiles = {{}, {}, {}, {.typeIdx = 0}};
    app().levelPreview->showPreview(level, 1);

    std::vector<Color> colours;
    for (const Object* cell : app().levelPreview->containerTr->children())
        if (const Color colour = cell->require<Image>().color; cell->active() && colour.a > 0)
            colours.push_back(colour);
    // Four entries are required, so a cell left transparent fails just as a wrong colour does.
    EXPECT_THAT(colours, testing::ElementsAre(world.themeColor, world.themeColor, world.themeColor, world.themeColor));
}

TEST_F(MapTest, AVideoLendsABallThatThePlayerLacksAndThenRests) {
    // The list leaves out 5 as well as 7, but ShopTest puts on ball 5 with a plain tap and no
    // purchase, so 7 is the one to be lent.
    for (const int owned : {1, 2, 3, 4, 6, 8})
        save().ballVisualUnlockedFlags[owned] = true;
    wait(9); // For the video to load.
    tap("Level 3");
    EXPECT_EQ(app().levelPreview->GetBallIndex(), 7);
    tap("Video Offer/Watch");
    untilScene<ShootBalls>();
    wait(0.5f);
    EXPECT_EQ(save().showRewardAdsForGoldenAimCount, Constants::BEFORELV_REWARD_COUNT - 1);

    // Shows the preview afresh for each question, so the answer follows the clock and the save as
    // they are at that moment.
    const auto isOffered = [&] {
        app().levelPreview->showPreview(*app().settings->levelList[0], 1);
        return app().levelPreview->goldenAimForRewardAds->active();
    };
    EXPECT_FALSE(isOffered());
    Clock::advance(TimeSpan::ofMinutes(10));
    EXPECT_TRUE(isOffered());
    // A trial counts like ownership here: the wait is over, but no ball is left to lend.
    save().ballVisualTrialFlags[7] = true;
    EXPECT_FALSE(isOffered());
}

TEST_F(MapTest, TheGoldenAimCostsFiftyCoins) {
    tap("Level 3");
    setCoins(49);
    app().quickEvent({GameEvents::TryGoldenAim});
    wait(1);
    EXPECT_EQ(coins(), 49);
    key("Escape");
    setCoins(50);
    app().quickEvent({GameEvents::TryGoldenAim});
    // Read with no wait in between, so the price has to be gone when the event call returns,
    // before the board has loaded.
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(app().checkLevelPreviewSpecial);
    untilScene<ShootBalls>();
}

TEST_F(MapTest, HistoryCostsMoreWithItsBallAndIsRefusedWithoutTheCoins) {
    // One coin under the price: the attempt ends in the shop, and history stays locked.
    setCoins(1199);
    tap("History");
    tap("Unlock");
    tap("Confirm");
    untilVisible("Shop View");
    EXPECT_EQ(save().isUnlockHis, 0);
    tap("Shop View/Header/Back");

    setCoins(1200);
    tap("Unlock");
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(map().historicButtonLock->active());
    until([] { return save().ballVisualUnlockedFlags[9]; }, "the ball", 20);
}

TEST_F(MapTest, TheSafeBoxsDotFollowsTheTiers) {
    save().isUnlockHis = 1;
    tap("History");
    auto& history = untilScene<HistoryChallengeScene>();
    struct Case {
        // The first coin tier is due at 10 levels of three stars. With one tier taken, 20 levels
        // are too few for the next and 30 are enough. With three taken, 40 levels light the dot
        // only for an owner of the safe box, through the stardust tiers.
        int levelsOfThreeStars, coinTiers, hasSafeBox, stardustTiers;
        bool dot;
    };
    for (const Case c : {Case{9, 0, 0, 0, false},
                         {10, 0, 0, 0, true},
                         {20, 1, 0, 0, false},
                         {30, 1, 0, 0, true},
                         {40, 3, 0, 2, false},
                         {40, 3, 1, 2, true}}) {
        save().hisLvStars = {};
        std::fill_n(save().hisLvStars.begin(), c.levelsOfThreeStars, 3);
        save().historyRewardIndex = c.coinTiers;
        save().hasSafeBox = c.hasSafeBox;
        save().historyRewardCrystalIdx = c.stardustTiers;
        // The save was written directly, so the dot has to be worked out again by hand.
        history.RefreshSafeBoxNotify();
        EXPECT_EQ(history.historyRewardNitify->active(), c.dot) << c.levelsOfThreeStars;
    }
    tap("History Bar/Home");
    untilMap();
    EXPECT_EQ(app().activityType, GameActivityType::Normal);
}

TEST_F(MapTest, TheBonusGameCountsDownToAFreePlayAndRestsItsVideo) {
    app().ResetBonusTimer();
    // Leaves 30 seconds until the free play.
    Clock::advance(TimeSpan::ofSeconds(DateTimeHelper::SecondsPerDay - 30));
    const int coolDown = app().GetBonusGameConfig()->elap * 60;
    // The cool-down runs from this stamp. With an elap of 5 it lies 290 of 300 seconds back, so
    // the video returns in 10 seconds, while the free play is still about 20 away. The clock has
    // to be moved first, or the stamp would be a day too old.
    Preferences::setInt("bonusKey", KDUtility::nowSeconds() - coolDown + 10);
    tap("Bonus Game");
    EXPECT_TRUE(visible("Play Paid"));
    EXPECT_FALSE(visible("Video/Watch"));
    untilVisible("Video/Watch", 12);
    untilVisible("Play Free", 30);
    EXPECT_FALSE(visible("Video/Watch"));

    const int before = coins();
    tap("Play Free");
    untilScene<ShootBalls>();
    EXPECT_EQ(app().activityType, GameActivityType::BonusGame);
    EXPECT_EQ(coins(), before);
    EXPECT_FALSE(save().bonusFreePlay);
}

TEST_F(MapTest, APaidBonusGameTakesExactlyItsPrice) {
    app().ResetBonusTimer();
    const int price = app().GetBonusGameConfig()->price;
    setCoins(price - 1);
    tap("Bonus Game");
    tap("Play Paid");
    answer("Message Box", "Message Box/Frame/Close");
    EXPECT_EQ(coins(), price - 1);

    setCoins(price);
    tap("Bonus Game");
    tap("Play Paid");
    untilScene<ShootBalls>();
    EXPECT_EQ(coins(), 0);
}

TEST_F(MapTest, AVideoBuysABonusGameAndStartsItsCoolDown) {
    app().ResetBonusTimer();
    const int before = coins();
    tap("Bonus Game");
    untilVisible("Video/Watch", 12);
    wait(9); // For the video to load.
    tap("Video/Watch");
    untilScene<ShootBalls>();
    EXPECT_EQ(app().activityType, GameActivityType::BonusGame);
    EXPECT_EQ(coins(), before);
    EXPECT_TRUE(Preferences::has("bonusKey"));
}

TEST_F(MapTest, ALockedWorldTellsTheStarsThatAreMissing) {
    // The theme at index 2 counts the stars of both worlds before it: 30 + 25 = 55. Its
    // unlockPercent of 0.5 asks for 80 of their 160, so 25 are missing.
    for (const auto& [theme, stars] : {std::pair{0, 30}, {1, 25}}) {
        app().runtimeThemes[theme].starsAcquired = stars;
        app().runtimeThemes[theme].totalStarsAvailable = 80;
        app().settings->themeList[theme + 1].unlockPercent = 0.5f;
    }
    map().showThemeLockedDialog(app().runtimeThemes[2].startLevelIndex);
    wait(1);
    EXPECT_EQ(textOf("Locked World Dialog/Frame/Progress"), "55/80");
    EXPECT_EQ(textOf("Missing"), localized("UI_StarsMissing", 25));
    EXPECT_TRUE(visible("Locked World Dialog/Frame/Hint"));
    answer("Locked World Dialog", "Locked World Dialog/Frame/OK");

    // With the stars there, what is left is the last level of the world before.
    app().runtimeThemes[1].starsAcquired = 60;
    map().showThemeLockedDialog(app().runtimeThemes[2].startLevelIndex);
    wait(1);
    // 30 + 60 = 90: the count is not cut off at the 80 asked for.
    EXPECT_EQ(textOf("Locked World Dialog/Frame/Progress"), "90/80");
    EXPECT_EQ(textOf("Missing"), "星星已经够了，赢下第 80 关即可开启。");
    EXPECT_FALSE(visible("Locked World Dialog/Frame/Hint"));

    // The action refers to this local, so the dialog has to be closed before the test ends.
    bool closedOnMap = false;
    app().themeLockedDlg->object().require<ThemeLockedDialogCloseAction>().onHomeSceneAction.add(
        Action::unowned([&] { closedOnMap = true; }));
    answer("Locked World Dialog", "Locked World Dialog/Frame/OK");
    EXPECT_TRUE(closedOnMap);
}

TEST_F(MapTest, OnlyTheFirstLevelOfALockedWorldTellsWhatOpensIt) {
    const RuntimeTheme& second = app().runtimeThemes[1];
    ASSERT_TRUE(second.locked);
    map().focusOn(second.startLevelIndex);
    wait(0.5f);
    // Takes an index and adds 1 for the name. The level has to be in view, hence the calls to
    // focusOn.
    const auto gateShown = [&](int levelIdx) { return visible(fmt::format("Level {}/Body/World Gate", levelIdx + 1)); };
    EXPECT_TRUE(gateShown(second.startLevelIndex));
    EXPECT_FALSE(gateShown(second.startLevelIndex + 1));
    EXPECT_FALSE(gateShown(second.startLevelIndex - 1));

    tap(fmt::format("Level {}/Body/World Gate", second.startLevelIndex + 1));
    untilVisible("Locked World Dialog");
    EXPECT_EQ(textOf("Locked World Dialog/Frame/Progress"),
              fmt::format(
                  "{}/{}", app().runtimeThemes[0].starsAcquired,
                  roundToInt(app().settings->themeList[1].unlockPercent * app().runtimeThemes[0].totalStarsAvailable)));
    answer("Locked World Dialog", "Locked World Dialog/Frame/OK");

    // Once the world before is won through, the world is open and its gate gone.
    std::fill_n(save().levelUnlockedFlags.begin(), second.startLevelIndex + 1, true);
    // The flags were written directly, so the locks are recomputed, and that before the reload,
    // for the new map to show them.
    LevelHelper::updateThemeLockedStatus();
    app().reloadControlScene(SceneIndex::Map);
    wait(0.2f);
    untilMap();
    map().focusOn(second.startLevelIndex);
    wait(0.5f);
    EXPECT_FALSE(gateShown(second.startLevelIndex));
}

} // namespace

} // namespace Tarvend::Quellmoor
