/*
 * Checks the score bar and the floating score numbers on small hand-built node trees, without
 * starting a level. Each test wires up the component's public fields itself, then steps the clock
 * and reads the text and the visible nodes.
 */
#include "support/Fixtures.h"
#include "ui/hud/ScoreDisplay.h"
#include "ui/hud/ShowIndividualScore.h"

namespace Tarvend::Quellmoor {

namespace {

class Score : public EngineTest {
protected:
    ScoreDisplay& makeBar() {
        auto& bar = spawnOnCanvas([](Node root) {
                        auto& score = root.size(100, 10).add<ScoreDisplay>();
                        score.barFrameTr = root;
                        score.scoreLabel = root.label("Score", "", {});
                        // The anchors and the fillers are the same nodes, so counting visible
                        // "Star" nodes counts the stars reached.
                        score.fillerImage = root.box("Filler", {});
                        for (int i = 0; i < ScoreDisplay::StarCount; ++i)
                            score.starAnchors[i] = score.starFillerTrs[i] = root.child("Star").at(30.0f * (i + 1), 0);
                    }).get<ScoreDisplay>();
        bar.setup(100, 200, 300, false);
        return bar;
    }
};

TEST_F(Score, TheFillerMeetsEachStarAtItsScore) {
    ScoreDisplay& bar = makeBar();
    // On a bar 100 wide, the stars at 30 and 60 stand for scores 100 and 200. A score of 150 lies
    // halfway between, at 0.45, and the top score fills the bar to 1.0, beyond its star at 90.
    for (const auto& [score, fill, stars] :
         {std::tuple{300, 1.0f, 3u}, {150, 0.45f, 1u}, {200, 0.6f, 2u}, {50, 0.15f, 0u}}) {
        bar.forceScore(score);
        EXPECT_FLOAT_EQ(bar.fillerImage->fillAmount, fill) << score;
        EXPECT_EQ(findVisible("Star").size(), stars) << score;
    }

    bar.showScores(250, std::array{bar.scoreLabel}, bar.starFillerTrs);
    EXPECT_EQ(textOf("Score"), "250");
    EXPECT_EQ(findVisible("Star").size(), 2u);
}

TEST_F(Score, ANewTargetCountsOnFromTheShownValue) {
    ScoreDisplay& bar = makeBar();
    bar.updateCurve = Ease::inQuad;
    bar.updateScore(160);
    // Eased at half time, 0.5 becomes 0.25 and then 0.0625, and 160 * 0.0625 = 10.
    step(30);
    EXPECT_EQ(textOf("Score"), "10"); // Half the time, squared twice.
    bar.updateScore(250);
    step();
    EXPECT_EQ(textOf("Score"), "10");
    // The rank already follows the new target, as 250 passes 200, while the text still reads 10.
    EXPECT_EQ(bar.StarRank(), 2);
    EXPECT_EQ(bar.ActualRank(), 1);
    // The second count gets its full time again instead of what was left of the first.
    wait(0.7f);
    EXPECT_TRUE(bar.StillUpdating());
    wait(0.4f);
    EXPECT_FALSE(bar.StillUpdating());
    EXPECT_EQ(textOf("Score"), "250");
    EXPECT_EQ(findVisible("Star").size(), 2u);
}

TEST_F(Score, FloatingNumbersStreamOutOfAPoolThatGrows) {
    auto& numbers = spawnOnCanvas([](Node root) {
                        auto& scores = root.add<ShowIndividualScore>();
                        scores.containerTr = root;
                        scores.scoreColors = {Color::white()};
                        scores.numberTemplate = [](Node number) {
                            auto& parts = number.named("Number").add<IndividualScoreComponent>();
                            parts.rectTr = parts.labelTr = number;
                            parts.label = number.label("Label", "", {});
                            parts.Icon = number.box("Icon", {});
                        };
                    }).get<ShowIndividualScore>();
    const auto enqueueSix = [&] {
        for (int i = 0; i < 6; ++i)
            numbers.enqueueScore(-7, {}, GameType::Classic, {}, 3, false, 0);
    };
    enqueueSix();
    wait(0.15f);
    EXPECT_EQ(textOf("Number"), "-7");
    wait(0.5f);
    EXPECT_EQ(findVisible("Number").size(), 6u);
    // Six numbers are visible but ten nodes exist: the pool has grown and keeps hidden spares.
    EXPECT_EQ(numbers.containerTr->childCount(), 10);
    wait(1.1f);
    EXPECT_FALSE(visible("Number"));

    enqueueSix();
    wait(0.25f);
    // Cleared while numbers are still streaming, so those waiting must be dropped along with those
    // shown.
    numbers.clearAll();
    wait(0.25f);
    EXPECT_FALSE(visible("Number"));
}

} // namespace

} // namespace Tarvend::Quellmoor
