/*
 * Follows a level's data from its text form, through preparation for play, lint checks and diffs,
 * to the hotfix patches that may overwrite it. The tests read short level texts against a small
 * hand-made configuration and compare whole brick lists or the level written back as text, so that
 * a single stray cell or field shows. The patch tests put JSON into the hotfix folder and have a
 * store apply it to a copy of a level, which must end up either wholly changed or exactly as it
 * was.
 */
#include "board/BlockDef.h"
#include "core/CentralConfig.h"
#include "core/hotfix/LocalHotfixStore.h"
#include "core/levels/LevelDiffHelper.h"
#include "core/levels/LevelFile.h"
#include "core/levels/LevelLint.h"
#include "core/levels/LevelPreparation.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "support/Fixtures.h"
#include "support/LoggedMessages.h"

#include <fmt/ranges.h>

namespace Tarvend::Quellmoor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Two themes and two item types are all it knows, so index 2 is the first invalid one for either.
// The list of unsound patches relies on that.
class LevelData : public EngineTest {
protected:
    // Each second entry is given its own position as its index, as the lists are addressed by
    // number. A further theme or item type here would make index 2 valid and spoil the refusals
    // tested below.
    LevelData() {
        config.themeList = {{.name = "magma"}, {.name = "ice", .index = 1, .tileList = {nullptr, nullptr}}};
        config.itemTypes.resize(2);
        config.itemTypes[1].idx = 1;
        config.itemTypes[1].gaResource = "quake";
    }

    // The path matters: the level takes its name, "trial", from it, the patch tests name their
    // files after that, and error messages quote it.
    LevelConfig read(const std::string& text) const { return LevelFile::read(text, "levels/trial.level", config); }
    LevelConfig withBricks(const std::string& rows) const { return read("theme: magma\nbricks:\n" + rows); }
    // Counts over the whole list, including entries that lie beyond rows times columns.
    static int count(const LevelLayout& layout, int typeIdx) {
        return static_cast<int>(std::ranges::count(layout.bricks, typeIdx, &BrickPlacement::typeIdx));
    }

    // Constructed before the members of Patches, whose initialisers already read levels with it.
    CentralConfig config;
};

TEST_F(LevelData, AFileReadsAsTheBoardDoesAndIsWrittenBackAlike) {
    // Spacing and order of lines are exactly what the writer produces, since the result is
    // compared character by character.
    const std::string text = "theme: ice\n"
                             "gameType: boss\n"
                             "bossType: cloud\n"
                             "areaBoss: true\n"
                             "maxShieldHealth: 2.5\n"
                             "itemToTutorial: quake\n"
                             "stars: 10 20 30\n"
                             "anchoringRow: 6\n"
                             "bricks:\n"
                             " B900    .    -\n"
                             "   12  a34    #\n"
                             "tiles:\n"
                             "    .    .    .\n"
                             "    .    1    .\n";
    // The comment line is only put in front for reading; writing does not bring it back.
    const LevelConfig level = read("// A comment\n" + text);
    EXPECT_EQ(level.name, "trial");
    EXPECT_EQ(level.bossType, LevelTheme::NightCloud);
    EXPECT_EQ(level.layout->rows, 2);
    // Cells are numbered from the bottom row up, so "12 a34 #" fills cells 0 to 2 and "B900 . -"
    // cells 3 to 5. A bare number is the health of type 0, the letter a stands for type 1 and B
    // for type 20.
    EXPECT_EQ(level.layout->bricks, (std::vector<BrickPlacement>{{0, 12}, {1, 34}, {6, 1}, {20, 900}, {}, {9, 1}}));
    EXPECT_EQ(level.layout->tiles[1].typeIdx, 1);
    EXPECT_EQ(LevelFile::write(level), text);
}

TEST_F(LevelData, AMistakeNamesItsFileAndLine) {
    for (const char* mistake : {"\n\ncolour: red", "\n\ntheme: moon", "\n\nstars: 1 2", "\n\nareaBoss: 1",
                                "\nbricks:\n 1 q2", "bricks:\n1 2\n1 2 3", "\nbricks:\n a0", "tiles:\n.\n0"}) {
        const auto attempt = [&] { read(fmt::format("theme: magma\n{}\nbricks:\n1", mistake)); };
        EXPECT_THAT(attempt, testing::ThrowsMessage<StartupError>(HasSubstr("levels/trial.level:4:"))) << mistake;
    }
}

TEST_F(LevelData, TheLevelListTakesEnabledLevelsUpToWhatASaveHolds) {
    LevelConfig first, second;
    // The first pack has four levels but three flags, of which two are true: the level without a
    // flag is left out too. Together with the 600 of the second pack that makes 602, cut to 550.
    config.levelPacks = {{"short", std::vector(4, &first), {true, false, true}},
                         {"long", std::vector(600, &second), std::vector(600, true)}};
    config.rebuildLevelList();
    EXPECT_EQ(config.levelCount(), 550);
    EXPECT_EQ(std::ranges::count(config.levelList, &first), 2);
}

TEST_F(LevelData, HealthIsScaledDownInLaterLevels) {
    // The pairs sit on both sides of each border: 25 becomes 22 from index 10, 20 from index 20
    // and 17 from index 50. The second brick shows that a health of 1 is not scaled down to
    // nothing.
    for (const auto& [levelIdx, health] : {std::pair{9, 25}, {10, 22}, {19, 22}, {20, 20}, {49, 20}, {50, 17}}) {
        LevelLayout layout = *withBricks("25 1").layout;
        LevelPreparation::scaleHealth(layout, levelIdx);
        EXPECT_EQ(layout.bricks, (std::vector<BrickPlacement>{{0, health}, {0, 1}})) << levelIdx;
    }
}

TEST_F(LevelData, RewardsReplaceBricksButNeverTheBoss) {
    std::set<int> coinCounts;
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Placement is random, hence the many attempts. Of the seven cells the boss and the empty
        // one must stay, one brick becomes type 26, and one to three become type 25.
        LevelLayout roomy = *withBricks("B9 . 5 5 5 5 5").layout;
        LevelPreparation::placeRewards(roomy, true);
        EXPECT_THAT((std::array{count(roomy, 20), count(roomy, -1), count(roomy, 26)}), ElementsAre(1, 1, 1));
        coinCounts.insert(count(roomy, 25));
    }
    EXPECT_THAT(coinCounts, ElementsAre(1, 2, 3));

    // Only one brick can be replaced here. Type 26 gets it, so it takes precedence over type 25.
    LevelLayout cramped = *withBricks("B9 5").layout;
    LevelPreparation::placeRewards(cramped, true);
    EXPECT_EQ(cramped.bricks, (std::vector<BrickPlacement>{{20, 9}, {26, 1}}));

    // A patch of fewer cells keeps the level's later ones in the list, which never come onto the board.
    for (int attempt = 0; attempt < 50; ++attempt) {
        LevelLayout patched = *withBricks("5 5 5 5").layout;
        patched.columns = 2;
        LevelPreparation::placeRewards(patched, true);
        // One row of two columns puts entries 0 and 1 on the board. Entries 2 and 3 must be
        // untouched, as a reward placed there would be lost to the player.
        const std::vector<BrickPlacement> stale(patched.bricks.begin() + 2, patched.bricks.end());
        EXPECT_EQ(stale, (std::vector<BrickPlacement>{{0, 5}, {0, 5}}));
    }
}

TEST_F(LevelData, TheLintFindsStrongBricksAndBlockedPaths) {
    // The cap of 100 is itself still allowed.
    EXPECT_TRUE(LevelLint::conformHealthCap(withBricks("100")));
    EXPECT_FALSE(LevelLint::conformHealthCap(withBricks("101")));

    const LevelConfig winding = withBricks("1 1 1 .\n"
                                           ". 1 1 1\n"
                                           ". + . 1\n"
                                           "1 1 . 1");
    EXPECT_TRUE(LevelLint::conformInitialPath(winding, 2));
    EXPECT_FALSE(LevelLint::conformInitialPath(winding, 3));
    // The path starts below the layout: two open rows are worth nothing above a closed bottom row.
    EXPECT_FALSE(LevelLint::conformInitialPath(withBricks(". .\n. .\n1 1"), 1));

    // With the default anchoring row even a demand of nine passes. Once the row is set to 2, the
    // same layout satisfies three but not four.
    LevelConfig gaps = withBricks(". 1 . | .\n1 1 1 1 1");
    EXPECT_TRUE(LevelLint::conformExtraPath(gaps, 9));
    gaps.layout->anchoringRow = 2;
    EXPECT_TRUE(LevelLint::conformExtraPath(gaps, 3));
    EXPECT_FALSE(LevelLint::conformExtraPath(gaps, 4));
}

TEST_F(LevelData, ADiffListsTheSharedCellsThatChanged) {
    // The bottom rows are compared with each other, so cell 0 is alike and cell 1 turns from type
    // 0 to type 1 at the same health. The upper row exists in one level only and is not listed.
    LevelConfig longer = withBricks("7 7\n1 a2");
    longer.initialBallCount += 5;
    LevelDiffHelper::diffAndExport(withBricks("1 2"), longer, Files::dataFolder() / "diff.json");
    const Json diff = parseJson(*Files::read(Files::dataFolder() / "diff.json"));
    EXPECT_EQ(diff["initialBallChange"], 5);
    EXPECT_EQ(toText(diff["brickChanges"]), R"([{"idx":1,"newTypeIdx":1,"newHealth":2}])");
}

/// A layout of so many empty cells, as a patch writes it.
std::string emptyCells(int rows, int columns) {
    // The cells are as many as rows times columns demand, so that a refused layout is refused for
    // its size and not for a list of the wrong length.
    const auto count = static_cast<std::size_t>(rows) * columns;
    const std::vector<std::string> cells(count, "{}");
    return fmt::format(R"({{"rows":{},"columns":{},"bricks":[{}],"tiles":[{}]}})", rows, columns, fmt::join(cells, ","),
                       fmt::join(cells, ","));
}

// Applies patches to copies, so that the untouched level stays at hand for comparison. Both levels
// have version 4, the lowest that a patch for this level may carry.
class Patches : public LevelData {
protected:
    /// The level, after the store has been given this text as its patch.
    LevelConfig patchedWith(const std::string& text, LevelConfig patched) {
        // The file name stays the same, so a later patch within one test replaces the earlier one.
        EXPECT_TRUE(Files::writeAtomically(LocalHotfixStore::hotfixFolder() / "trial", text));
        // A new store for each patch, because a store remembers the record it has found for a
        // level and would not see the changed file.
        LocalHotfixStore().patch(patched, config);
        return patched;
    }
    LevelConfig patchedWith(const std::string& text) { return patchedWith(text, level); }

    LevelConfig level = read("theme: magma\nversion: 4\nbricks:\n1 2");
    LevelConfig newer = read("theme: ice\nversion: 4\nitemToTutorial: quake\nbricks:\n8 9");
};

TEST_F(Patches, APatchAsNewAsItsLevelOverwritesIt) {
    EXPECT_EQ(LevelFile::write(patchedWith(newer.toHotfixData().toJson())), LevelFile::write(newer));

    LocalHotfixStore store;
    // The clone has the same name and the file is there, yet it is given no patch.
    EXPECT_EQ(store.lookForHotfix(level.Clone()), nullptr);
    const LevelHotfixData* found = store.lookForHotfix(level);
    // With the folder gone, the same pointer can only come from the store's memory. That lookup
    // must still log its result.
    std::filesystem::remove_all(LocalHotfixStore::hotfixFolder());
    const LoggedMessages logged;
    EXPECT_EQ(store.lookForHotfix(level), found);
    EXPECT_THAT(logged.messages(), testing::Contains("[HOTFIX]: result is : " + found->toJson()))
        << "the cached record";
}

TEST_F(Patches, ALongRecordIsLoggedInPartWithItsSize) {
    Json patch = parseJson(newer.toHotfixData().toJson());
    // 100 rows and 11 columns are the largest layout accepted; 101 rows or 12 columns are refused
    // in the test of unsound patches. The 2,200 cells of both lists make the text far longer than
    // the 700 characters a log message may reach.
    patch.update(parseJson(emptyCells(100, 11)));
    ASSERT_TRUE(Files::writeAtomically(LocalHotfixStore::hotfixFolder() / "trial", toText(patch)));
    LocalHotfixStore store;
    // This first lookup logs as well, so capturing begins only after it and sees just the one
    // message of the second lookup.
    const std::string record = store.lookForHotfix(level)->toJson();
    const LoggedMessages log;
    store.lookForHotfix(level);
    const std::vector<std::string>& logged = log.messages();

    const std::string start = "[HOTFIX]: result is : ";
    ASSERT_THAT(logged, testing::ElementsAre(testing::StartsWith(start)));
    EXPECT_LT(logged[0].size(), 700u);
    EXPECT_THAT(logged[0], testing::StartsWith(start + record.substr(0, 200)));
    EXPECT_THAT(logged[0], testing::EndsWith(fmt::format("… ({} bytes)", record.size())));
}

TEST_F(Patches, CellsThatOnlyThePatchHasStayEmpty) {
    // Cells 0 and 1 exist in the level and take 8 and 9 from the bottom row. The 6 and 7 above
    // them land in cells 2 and 3, which the level lacks, and are dropped.
    const LevelConfig larger = read("theme: magma\nversion: 5\nbricks:\n6 7\n8 9");
    EXPECT_EQ(patchedWith(larger.toHotfixData().toJson()).layout->bricks,
              (std::vector<BrickPlacement>{{0, 8}, {0, 9}, {-1, 0}, {-1, 0}}));
}

// Skipping whole means that the theme, the item and the bricks of the patch are dropped along with
// the flaw. One sound field applied from a refused patch would already change the written text.
TEST_F(Patches, AnOldOrUnsoundPatchIsSkippedWhole) {
    // Several entries aim at arithmetic. Minus one times minus one gives a plausible single cell,
    // 65536 times 65536 is 2^32 and wraps to 0 in 32 bits, and two healths of 2147483647 overflow
    // their sum. 100000008 is the next float above 100 million. Two rows alone fail because two
    // columns then need four cells and the list has two.
    for (
        const std::string& flaw : std::vector<std::string>{
            R"({"version":3})", R"({"themeIdx":2})", R"({"themeIdx":-1})", R"({"tutorialItemIdx":2})", R"({"rows":2})",
            R"({"rows":-1,"columns":-1})", R"({"rows":65536,"columns":65536})", R"({"bricks":[{"typeIdx":27}]})",
            R"({"gameType":9})", R"({"bricks":"many"})",
            // A misfit cell: without it, the cells after it would stand in other places, or stay empty.
            R"({"bricks":[{"typeIdx":0,"health":1.5},{"typeIdx":0,"health":9}]})",
            R"({"bricks":[{"typeIdx":0,"health":8},{"typeIdx":"0","health":9}]})",
            R"({"tiles":[{"typeIdx":-1},{"typeIdx":"-1"}]})",
            R"({"bricks":[{"typeIdx":0,"health":2147483647},{"typeIdx":0,"health":2147483647}]})",
            R"({"initialBallCount":0})", R"({"initialBallCount":-50})", R"({"initialBallCount":2147483647})",
            R"({"bossSize":0})",
            // Values that size the board's work, just past the board or past what a level may hold.
            R"({"bossSize":12})", R"({"bossSize":1000})", R"({"bossSize":2147483647})", emptyCells(101, 1),
            emptyCells(1, 12), emptyCells(1, 40000), R"({"anchoringRow":16})", R"({"anchoringRow":-1})",
            R"({"anchoringRow":-2147483648})", R"({"maxShieldHealth":100000008})", R"({"minShieldHealth":3e38})",
            R"({"minShieldHealth":-1})",
            // A boss in a row that enters the board after the start, where nothing sets a boss up.
            R"({"anchoringRow":0,"bricks":[{"typeIdx":20,"health":9},{"typeIdx":0,"health":9}]})",
            R"({"anchoringRow":1,"bricks":[{"typeIdx":0,"health":9},{"typeIdx":20,"health":9}]})",
            R"({"rows":2,"columns":1,"anchoringRow":2,"bricks":[{"typeIdx":0,"health":9},{"typeIdx":20,"health":9}]})"}) {
        // The flaw's fields replace those of a patch that the first test shows to be accepted, so
        // nothing but the flaw can cause the refusal.
        Json patch = parseJson(newer.toHotfixData().toJson());
        patch.update(parseJson(flaw));
        EXPECT_EQ(LevelFile::write(patchedWith(toText(patch))), LevelFile::write(level)) << flaw;
    }
    // Text that is not complete JSON counts as no patch and must not throw.
    EXPECT_EQ(LevelFile::write(patchedWith("{")), LevelFile::write(level));

    // A boss level is won by clearing its board only once its boss is beaten.
    const BossConfig bossSettings;
    // The configuration holds only a pointer, so the settings have to outlive every patch applied
    // below.
    config.bossConfig = &bossSettings;
    const LevelConfig boss = read("theme: magma\nversion: 4\ngameType: boss\nbricks:\nB9 2");
    // The boss is taken away, left without health, or put where it does not stand on the board at
    // the start. With one column the board has only cell 0, so a boss in the second entry is out
    // of play.
    for (const std::string& flaw :
         std::vector<std::string>{R"({"bricks":[{"typeIdx":0,"health":9},{"typeIdx":0,"health":2}]})",
                                  R"({"gameType":0,"bricks":[{"typeIdx":0,"health":9},{"typeIdx":0,"health":2}]})",
                                  R"({"bricks":[{"typeIdx":20,"health":0},{"typeIdx":0,"health":2}]})",
                                  R"({"columns":1,"bricks":[{"typeIdx":0,"health":2},{"typeIdx":20,"health":9}]})",
                                  R"({"anchoringRow":1})"}) {
        Json patch = parseJson(boss.toHotfixData().toJson());
        patch.update(parseJson(flaw));
        EXPECT_EQ(LevelFile::write(patchedWith(toText(patch), boss)), LevelFile::write(boss)) << flaw;
    }
    // The same bricks are refused above for a boss level. Here gameType 2 makes the level one of
    // survival, and they pass.
    Json ownGoal = parseJson(boss.toHotfixData().toJson());
    ownGoal.update(parseJson(R"({"gameType":2,"bricks":[{"typeIdx":0,"health":9},{"typeIdx":0,"health":2}]})"));
    EXPECT_EQ(patchedWith(toText(ownGoal), boss).gameType, GameType::Survival) << "a goal of its own needs no boss";
}

TEST_F(Patches, AFileNameCarriesItsLevelsVersion) {
    EXPECT_EQ(LocalHotfixStore::getSearchPattern(level), "trial.*");
    // The dot in the folder's name must not be taken for the one before the version.
    EXPECT_EQ(LocalHotfixStore::_getHotfixVersion("a.b/" + LocalHotfixStore::getHotfixFilename(level)), 4);
    // No ending, an empty one and one that is not a number all yield -1, which is lower than the
    // version of any level here.
    for (const char* unnumbered : {"trial", "trial.", "trial.new"})
        EXPECT_EQ(LocalHotfixStore::_getHotfixVersion(unnumbered), -1) << unnumbered;
}

} // namespace
} // namespace Tarvend::Quellmoor
