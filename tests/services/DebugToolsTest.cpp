/*
 * Opens the debug panel with a key and checks its cheats, and that an ordinary player gets no
 * panel. A tester is made by the debug setting, which must be in place before the game starts.
 * Each cheat closes the panel, and the tests then look at the balances, the level or the stored
 * save it leaves behind.
 */
#include "services/debug/DebugTools.h"
#include "core/App.h"
#include "device/Phone.h"
#include "play/ShootBalls.h"
#include "social/network/QMNetwork.h"
#include "support/Fixtures.h"

namespace Tarvend::Quellmoor {
namespace {

class DebugToolsTest : public GameTest {
protected:
    static QuellmoorGame& app() { return *QuellmoorGame::Instance; }

    void startAsTester() {
        useSettings(R"({"debug": true})");
        startOnMap();
    }

    void cheat(const char* button) {
        key("T");
        tap(button);
        // Waiting for the panel to go keeps the next key press from meeting one that is still
        // open.
        untilHidden("Debug Panel");
    }
};

TEST_F(DebugToolsTest, APlayerOnlyGetsTheDeviceId) {
    startOnMap();
    key("T");
    wait(1);
    EXPECT_FALSE(visible("Debug Panel"));
    EXPECT_EQ(device::phone().clipboard(), QMNetwork::app().did);

    KDDebugHelper::CheckAndSetDebugMode();
    EXPECT_FALSE(app().isDebug);
    EXPECT_TRUE(KDDebugHelper::isListed(R"({"users": [{"id": "a"}, {"id": "b"}]})", "b"));
    // This list is cut off before its closing bracket, and a list that cannot be parsed counts as
    // naming nobody, even though the id is in it.
    EXPECT_FALSE(KDDebugHelper::isListed(R"({"users": [{"id": "b"})", "b"));
    EXPECT_FALSE(KDDebugHelper::isListed(R"({"users": [{}]})", ""));
}

TEST_F(DebugToolsTest, TheBalanceCheatsLeadBackToTheMap) {
    startAsTester();
    for (const char* button : {"Coins/Set", "Cash/Set", "Stardust/Set", "Unlock All"}) {
        cheat(button);
        untilMap();
    }
    EXPECT_EQ(app().itemStore->GetItemAmount(ItemIndex::Coin), 9999);
    EXPECT_GE(app().itemStore->GetItemAmount(ItemIndex::StarKey), 9999);
    EXPECT_GE(app().itemStore->GetItemAmount(ItemIndex::CashCoin), 9999);
    EXPECT_TRUE(app().settings->unlockAll);

    key("T");
    tap("Coins/Amount");
    key("Backspace");
    // The amount now ends in a letter and is no number, so Set leaves the panel open and the
    // balance at 9999.
    type("x");
    tap("Coins/Set");
    wait(1);
    EXPECT_TRUE(visible("Debug Panel"));
    EXPECT_EQ(app().itemStore->GetItemAmount(ItemIndex::Coin), 9999);
}

TEST_F(DebugToolsTest, TheBallCheatLeadsToALevelThatCanBeCompleted) {
    startAsTester();
    cheat("Complete Level"); // On the map this only closes the panel.
    cheat("Balls/Set");
    // The number of balls is kept in the preferences, from where it has to reach the level that
    // opens next.
    EXPECT_EQ(Preferences::getInt(KDDebugHelper::BallCountKey), 100);
    wait(5);
    EXPECT_EQ(app().controlScene.as<ShootBalls>()->extraBallCount, 100);
    cheat("Complete Level");
    untilVisible("Bonus Complete Dialog");
}

TEST_F(DebugToolsTest, ClearingStartsTheGameAfresh) {
    startAsTester();
    cheat("Clear Save");
    untilVisible("Consent Dialog");
    EXPECT_EQ(LocalSaveGame::load().highestLevel, 0);
}

} // namespace
} // namespace Tarvend::Quellmoor
