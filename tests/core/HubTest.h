#pragma once

#include "core/App.h"
#include "engine/io/Files.h"
#include "support/Fixtures.h"

namespace Tarvend::Quellmoor {

/// The whole game, looked at through its hub.
class HubTest : public GameTest {
protected:
    static QuellmoorGame& app() { return *QuellmoorGame::Instance; }
    static GameSave& save() { return *app().gameSave; }
    static GameSave storedSave() { return *LocalSaveGame::fromJson(*Files::read(LocalSaveGame::savePath())); }

    static void skip(std::int64_t seconds) { Clock::advance(TimeSpan::ofSeconds(seconds)); }
    static std::int64_t ticksAgo(std::int64_t seconds) { return (Clock::now() - TimeSpan::ofSeconds(seconds)).ticks; }

    /// Steps until the start-up has got as far as the map, whatever pops up there.
    void untilStarted() {
        until([] { return QuellmoorGame::Instance && app().controlScene; }, "the first scene is loaded");
    }

    /// Quits, which saves, and starts again.
    void restart() {
        relaunch();
        untilStarted();
    }

    /// The same within one run, so that changes to the configuration stay.
    void restartHub() {
        const Ref<QuellmoorGame> oldHub = app();
        app().RestartGame();
        until([&] { return !oldHub; }, "the old hub is gone");
        untilStarted();
    }

    /// How often the device was given something with this text.
    int journalled(std::string_view text) const {
        const std::string journal = Files::read(dataFolder() / "device.jsonl").value_or("");
        int count = 0;
        for (auto at = journal.find(text); at != journal.npos; at = journal.find(text, at + 1))
            ++count;
        return count;
    }
};

} // namespace Tarvend::Quellmoor
