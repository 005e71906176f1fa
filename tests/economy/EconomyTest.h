#pragma once

#include "core/App.h"
#include "support/Fixtures.h"

#include <gmock/gmock.h>

namespace Tarvend::Quellmoor {

/// The game on its map, with a player who has 1,000 coins, no stardust and no skills.
class EconomyTest : public GameTest {
protected:
    static constexpr int StartCoins = 1000;
    static constexpr float CountTime = 4.0f; ///< Enough for any grant to arrive.
    static constexpr float VideoLoadTime = 10.0f;

    void SetUp() override { startOnMap(); }

    static QuellmoorGame& app() { return *QuellmoorGame::Instance; }
    static GameSave& save() { return *app().gameSave; }
    static const ItemType& item(int idx) { return *app().itemTypes.at(idx); }
    static int balance(int idx) { return app().itemStore->GetItemAmount(idx); }
    static void send(int messageId, int amount) { app().quickEvent({messageId}, {}, {.iv = amount}); }

    void relaunchOnMap() {
        relaunch();
        untilMap();
    }
};

} // namespace Tarvend::Quellmoor
