#pragma once

#include "core/App.h"
#include "support/Fixtures.h"

namespace Tarvend::Quellmoor {

/// The game on its home map.
class MenuTest : public GameTest {
protected:
    void SetUp() override { startOnMap(); }

    static QuellmoorGame& app() { return *QuellmoorGame::Instance; }
    static GameSave& save() { return *app().gameSave; }
    static int coins() { return app().itemStore->GetItemAmount(ItemIndex::Coin); }
    static void setCoins(int amount) { app().itemStore->SetCoinCount(amount); }

    template <class Controller>
    Controller& untilScene() {
        until([] { return app().controlScene.as<Controller>() != nullptr; }, "the next scene", 20);
        return *app().controlScene.as<Controller>();
    }

    /// Taps, and waits for the dialog to have gone.
    void answer(const std::string& dialog, const std::string& button) {
        tap(button);
        untilHidden(dialog);
    }
};

} // namespace Tarvend::Quellmoor
