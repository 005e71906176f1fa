/*
 * Runs the board's effects, boss sequences and mode displays in the real game and checks what is
 * shown at chosen moments. Components that need a stage are built from small templates, and
 * several are bound to the live board's own grid, beams and spawner. Pooled effects are judged by
 * how many children of their container are active. Waits within a test add up, so each check
 * depends on the time spent before it.
 */
#include "board/BoardFixture.h"
#include "board/boss/BossComponent.h"
#include "board/boss/LavaSequences.h"
#include "board/effects/BreakEffects.h"
#include "board/effects/BrickVisuals.h"
#include "board/effects/Entrances.h"
#include "board/effects/Scenery.h"
#include "board/modes/PrizeHandlers.h"

#include <map>

namespace Tarvend::Quellmoor {
namespace {

// Looks at direct children only; a pooled object that is hidden again does not count.
int shownChildren(const Object& parent) {
    return static_cast<int>(std::ranges::count_if(parent.children(), &Object::active));
}

/// CIE lightness, 0 to 100: how light a colour looks, on a scale the eye finds even.
float lightness(Color color) {
    // Colour channels are stored on the sRGB curve and must be made linear before they are
    // weighted. A grey of 0.5 becomes about 0.214 and ends at a lightness of about 53.
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    const float y = 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
    // Near black the cube root formula would fall to -16, so a straight line takes over. The two
    // meet at a lightness of about 8.
    return y > 0.008856f ? 116.0f * std::cbrt(y) - 16.0f : 903.3f * y;
}

TEST_F(BoardTest, TheLavaBossRaisesItsBricksAndTakesThemWithItNearestFirst) {
    enterEmpty();
    lay(5, {"9 . . . 2 . 3", ". 1 . + . 4"});
    const BrickObjects bricks = board().SpawnedBricks();
    // Hidden first, so that a brick seen active later must have been brought in by the entrance.
    for (const Ref<Object>& brick : bricks)
        brick->setActive(false);

    // Both sequences count here: 1 after the entrance, 2 after the pending brick has risen, 3
    // after the kill. The laser entrance reports through its own callback instead.
    int completions = 0;
    const Node sequences =
        Template([&](Node node) {
            // The entrance borrows the board's own beams and effects, which is why the beams are
            // looked for in the board's container below.
            auto& entrance = node.add<LavaBossEntranceSequence>();
            entrance.settings = QuellmoorGame::Instance->settings;
            entrance.showUpEffect = board().showUpBrickMngr->showUpEffect;
            entrance.laserBeams = board().laserBeams;
            entrance.beamDownEffectPrefab = board().showUpBrickMngr->beamDownEffectPrefab;
            entrance.OnEntranceCompletion.add(node, [&] { ++completions; });

            auto& kill = node.add<LavaKillBossSequence>();
            kill.spawner = board();
            kill.control = level();
            kill.bossExplodeEffectObj = node.child("Burst").hidden();
            kill.shockwaveTr = node.child("Wave");
            kill.crackingLights = node.child("Lights").add<CrackingLights>();
            kill.crackingLights->scales = {1, 2, 3};
            for (int i = 0; i < 3; ++i)
                kill.crackingLights->lightObjects.push_back(node.find("Lights").box("Light", {}).hidden());
            kill.OnCompletion.add(node, [&] { ++completions; });
        }).instantiate();

    sequences.get<LavaBossEntranceSequence>().play(bricks);
    until([&] { return shownChildren(*board().laserBeams->containerTr) == 4; }, "four beams show");
    // The height of the first brick divides the beams. One that ends below this line must start
    // below it too, so that it does not cross the row.
    const float bossRow = bricks.front()->position().y;
    int beamsDown = 0;
    for (const Object* beam : board().laserBeams->containerTr->children())
        if (const auto& ends = beam->require<Line>().points; beam->active() && ends[1].y < bossRow) {
            ++beamsDown;
            EXPECT_LT(ends[0].y, bossRow) << "a brick below is beamed at from below";
        }
    // Without this the loop could pass by finding no such beam at all.
    EXPECT_GT(beamsDown, 0);
    until([&] { return completions == 1; }, "the entrance is over");
    EXPECT_TRUE(bricks.back()->active());
    // The second row was laid on row 6 and its "4" is in column 5, so the last brick must stand
    // exactly on that cell.
    EXPECT_EQ(bricks.back()->position(), ((*board().gridBoard)[{6, 5}]));

    bool lasersCame = false;
    // Hides the last brick again and passes it alone, so that each of the next two calls has to
    // bring it back by itself.
    const auto enterLast = [&] {
        bricks.back()->setActive(false);
        return BrickObjects{bricks.back()};
    };
    sequences.get<LavaBossEntranceSequence>().enterLasers(enterLast(), {board(), [&] { lasersCame = true; }});
    until([&] { return lasersCame && bricks.back()->active(); }, "the beam has set it down");
    sequences.get<LavaBossEntranceSequence>().enterPendingBricks(enterLast());
    until([&] { return completions == 2 && bricks.back()->active(); }, "it has risen again");

    sequences.get<LavaKillBossSequence>().play();
    // Catches the moment when two of the three lights are on, while the sequence is still under
    // way.
    until([&] { return shownChildren(sequences.find("Lights")) == 2; }, "two cracks show");
    // The brick is hidden while the grid still holds it, as at() goes on finding it. The farther
    // brick at (5, 6) must still show at this moment.
    until([&] { return !at(6, 1).object().active(); }, "the nearest brick breaks");
    EXPECT_TRUE(at(5, 6).object().active());
    // The kill runs at quarter speed. The check for 1.0 at the end makes sure that normal speed
    // comes back, as the scale would otherwise slow whatever follows.
    EXPECT_EQ(Time::scale(), 0.25f);
    until([&] { return completions == 3; }, "the kill is over");
    EXPECT_EQ(level().shotStats.killCount, 4);
    EXPECT_EQ(Time::scale(), 1.0f);
}

using LavaLiftTest = EngineTest;

TEST_F(LavaLiftTest, ABrickRisesOffTheBoardTheHigherTheNearerTheCamerasAxisAndLandsNextFrame) {
    Object& eye = Object::create("Eye");
    eye.setPosition(Vec3(1.0f, 2.0f, -30.0f));
    auto& lift = Object::create("Lift").add<LavaShowUpEffects>();
    lift.cameraTr = eye;
    // The lift is 6 less half of the distance across the board, 3 + 4, 1 + 2 and 0 here; the viewer is towards -z.
    const struct {
        // The distance adds the x and y offsets and is not the straight line. For the first brick
        // it is 3 + 4 = 7, so the lift is 6 - 3.5 = 2.5, towards negative z.
        Vec3 place;
        float lifted;
    } cases[] = {{{4.0f, -2.0f, 0.0f}, -2.5f}, {{0.0f, 4.0f, 0.0f}, -4.5f}, {{1.0f, 2.0f, 0.0f}, -6.0f}};
    std::vector<Ref<Object>> bricks;
    for (const auto& brick : cases) {
        bricks.push_back(Object::create("Brick"));
        bricks.back()->setPosition(brick.place);
        lift.play(*bricks.back(), 1.0f);
    }
    // No frame has passed yet, so play() must have moved the bricks itself.
    for (int i = 0; i < std::ssize(cases); ++i)
        EXPECT_EQ(bricks[i]->position(), cases[i].place + Vec3(0.0f, 0.0f, cases[i].lifted)) << i;
    // One frame later each brick is back on its exact place, so nothing of the lift may be left in
    // its position.
    step();
    for (int i = 0; i < std::ssize(cases); ++i)
        EXPECT_EQ(bricks[i]->position(), cases[i].place) << i;
}

TEST_F(BoardTest, PooledEffectsKeepTheirLimits) {
    enterEmpty();
    // One request more than the limit: the 33rd beam must not make a 33rd object show.
    for (int i = 0; i < 33; ++i)
        board().playLaserAtRow(3);
    EXPECT_EQ(shownChildren(*board().laserBeams->containerTr), 32);

    const Vec3 tile = (*board().gridBoard)[{3, 3}];
    const Node pool =
        Template([](Node node) {
            auto& effects = node.add<TileEffectManager>();
            effects.gridBoard = board().gridBoard;
            effects.containerTr = node;
            effects.effectPrefab = [](Node effect) { effect.add<TileEffectComponent>().useParticle = false; };
        }).instantiate();
    // Both calls name the same tile, and the counts below must still be 1, so a repeat reuses the
    // effect that is already there.
    for (int i = 0; i < 2; ++i) {
        board().brickHitingEffects->play(tile, BrickTypes::Regular);
        pool.get<TileEffectManager>().play(tile, 0.1f); // The second call gives it its own second.
    }
    EXPECT_EQ(shownChildren(board().brickHitingEffects->object()), 1);
    // After 0.5 s the 0.1 s asked for is long over, so the effect still seen in the pool lives on
    // the second it got from the repeated call. After 1.1 s that has run out as well.
    wait(0.5f);
    EXPECT_EQ(shownChildren(*board().laserBeams->containerTr), 0);
    EXPECT_EQ(shownChildren(pool), 1);
    wait(0.6f);
    EXPECT_EQ(shownChildren(pool), 0);
}

TEST_F(BoardTest, ABatchSwapsLooksHalfwayAndTakesItsBadgesBack) {
    enterEmpty();
    lay(5, {"9"});
    const Node node =
        Template([](Node node) {
            auto& batch = node.add<BatchSwitchBrickVisual>();
            batch.spawner = board();
            batch.containerTr = node;
            batch.iconList.resize(2);
            batch.badgePrefab = [](Node badge) { badge.add<BrickBadge>().icon = badge.image("Icon", {}); };
        }).instantiate();
    // The reference is kept across the switch, so the sprite has to change on this same image.
    const Image& face = *at(5, 0).rendering->renderers.front();

    // The badge container is the node itself, so counting the node's children counts the badges.
    node.get<BatchSwitchBrickVisual>().queue(at(5, 0).object(), BrickVisual::Dynamite);
    node.get<BatchSwitchBrickVisual>().playAll();
    // The two waits close in on the switch: the old face still shows at 0.2 s and the new one at
    // 0.3 s.
    wait(0.2f);
    EXPECT_EQ(face.sprite.name(), "board/face-regular");
    wait(0.1f);
    EXPECT_EQ(face.sprite.name(), "board/face-dynamite");
    EXPECT_EQ(shownChildren(node), 1);
    wait(0.8f);
    EXPECT_EQ(shownChildren(node), 0);
}

TEST_F(BoardTest, ClipsAndKeysThatNoLevelBindsStillWork) {
    enterEmpty();
    // The reference turns false once the old level is gone. Waiting for that as well as for a
    // level keeps the old one from passing as the new.
    const Ref<ShootBalls> first = level();
    Object::create("Aid").add<BreakBossTest>();
    Input::setDebugKeys(true);
    key("R");
    until([&] { return !first && Bot::level(); }, "the level is loaded again");
    bot.awaitTurn();

    auto& golfEnd = Object::create("Golf").add<GolfEndHandler>();
    // The level is asked for again here, since the one noted at the start no longer exists.
    golfEnd.sb = level();
    golfEnd.endLevel();
    EXPECT_EQ(level().levelStats.result, LevelResults::Completed);
}

TEST_F(BoardTest, AStrongerBrickIsPlainlyDeeperInColour) {
    // From 1 to 61 over seven colours: each of these healths has a colour of its own, with no blend.
    enter("anchoringRow: 2", {"1 11 21 31 41 51 61"});
    // The map sorts by health, so the walk below goes from weak to strong in whatever order the
    // board lists its bricks. Equal healths would fall together, which the check for seven entries
    // rules out.
    std::map<int, float> lightnessOf;
    for (const Ref<Brick>& brick : board().bricks())
        lightnessOf[brick->health.value] = lightness(brick->numbers->baseImage->color);
    ASSERT_EQ(lightnessOf.size(), 7u);
    constexpr float SeenAtAGlance = 5.0f;
    // Compares neighbours only: 1 with 11, 11 with 21 and so on, six pairs. Each step must darken
    // the brick by more than 5, which makes more than 30 from the weakest to the strongest.
    for (auto weaker = lightnessOf.begin(), stronger = std::next(weaker); stronger != lightnessOf.end();
         weaker = stronger++)
        EXPECT_GT(weaker->second - stronger->second, SeenAtAGlance) << weaker->first << " against " << stronger->first;
}

TEST_F(BoardTest, AShuffleKeepsEveryBrickAndPutsTheBossFirst) {
    enterEmpty();
    lay(5, {"1 2 3 4 5 6"});
    // This is the brick with health 3, so the health tells below whether the boss has come first
    // in the list.
    at(5, 2).kind.isBoss = true;
    const BrickObjects before = board().SpawnedBricks();
    board().shuffleRegularBricks();
    EXPECT_EQ(board().bricks().front()->health.value, 3);
    // The order may differ, but no brick may be lost, doubled or added.
    EXPECT_TRUE(std::ranges::is_permutation(board().SpawnedBricks(), before));

    const GridBoard& grid = *board().gridBoard;
    // A point moved by Right() and Forward() together must still snap back to the tile it came
    // from.
    EXPECT_EQ(grid.snapToTile(at(5, 2).position() + grid.Right() + grid.Forward()), at(5, 2).position());
    board().showHealth->setTargetColor(*at(5, 2).numbers, Color::black());
    EXPECT_EQ(at(5, 2).numbers->digits->color, Color::black());
}

TEST_F(BoardTest, ModesFillAGroupThatIsBoundToThem) {
    // The keys set both a number of cores and a number of turns, so that one level serves the two
    // handlers.
    enter("gameType: collect\ncoresNeeded: 20\nsurvivalTurns: 7\nanchoringRow: 2", {"o9"});
    const Node groups = Template([](Node node) {
                            const Node cores = node.child("Cores").hidden();
                            cores.box("Picture", {});
                            cores.label("Count", "", {});
                            node.child("Turns").label("Count", "", {});
                        }).instantiate();

    CoreHandler& cores = *level().coreHandler;
    // The core is scored before the group is bound, so the text must take in what was counted
    // earlier: 1 of 20.
    cores.Score();
    cores.InitGameTypeUI(groups.find("Cores"));
    EXPECT_TRUE(groups.find("Cores")->active());
    EXPECT_EQ(groups.find("Cores/Count").get<Label>().text, "1/20");
    EXPECT_EQ(cores.GetCoreColor(BrickTypes::CoreBrick), cores.soloParticle->color);
    cores.scoreMultiplier = 20;
    cores.reduceMultiplier();
    cores.reduceMultiplier();
    EXPECT_EQ(cores.scoreMultiplier, 10);

    // The level's type is collect, so the test hands the level to the survival handler itself
    // before binding its group.
    level().survivalHandler->Init(*board().levelConfig, level());
    level().survivalHandler->InitGameTypeUI(groups.find("Turns"));
    EXPECT_EQ(groups.find("Turns/Count").get<Label>().text, "0/7");
}

using SceneryTest = EngineTest;

TEST_F(SceneryTest, DecorationsFollowTheirSettings) {
    const Node node = spawn([](Node node) {
        // Half of the camera's x of 10 puts the layer at 5, while a factor of 0 keeps y at 0
        // although the camera is at 10 there too.
        auto& follow = node.add<DampedFollow>();
        follow.cameraTr = node.child("Camera").at(10, 10);
        follow.trList = {node.child("Layer")};
        follow.dampFactor = {0.5f, 0.0f, 0.0f};
        node.add<WallTextureEffect>().targetRenderer = node.box("Wall", {});
        node.add<BumpEffectComponent>().scaleTr = node.child("Look").scale(2.0f);
        auto& icons = node.add<ShowStatusIconSystem>();
        icons.offColor = Color::black();
        icons._rendererSet = {node.box("Icon", {})};
    });
    // The bump starts here, so the wait measures it from its beginning. A quarter of a second
    // later the look is at 2.4, which is 1.2 times its own scale of 2 and not a fixed size.
    node.get<BumpEffectComponent>().onHit();
    wait(0.25f);
    EXPECT_EQ(node.find("Layer")->position(), Vec3(5, 0, 0));
    EXPECT_NEAR(node.find("Wall").get<Image>().scroll.x, 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(node.find("Look")->localScale().x, 2.4f);
    EXPECT_NEAR(node.find("Icon").get<Image>().color.r, 0.75f, 1e-3f);
}

} // namespace
} // namespace Tarvend::Quellmoor
