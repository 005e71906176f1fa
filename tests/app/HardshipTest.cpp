// The whole game under random hands, wrong clocks and sudden death.

#include "core/App.h"
#include "engine/io/Files.h"
#include "support/Fixtures.h"

#include <csignal>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Tarvend::Quellmoor {
namespace {

class Monkey : public GameTest, public testing::WithParamInterface<const char*> {};

TEST_P(Monkey, FindsNoFault) {
    if (GetParam() != std::string_view("new"))
        useSave(GetParam());
    start();
    runMonkey(*this, 240);
}

INSTANTIATE_TEST_SUITE_P(Saves, Monkey, testing::Values("new", "settled", "veteran", "wealthy", "finalist"),
                         [](const auto& info) { return info.param; });

using WrongClock = GameTest;

TEST_F(WrongClock, MakesNothingNegative) {
    constexpr int Year = 365 * 24 * 3600;
    const auto expectNothingNegative = [this] {
        wait(15);
        EXPECT_GE(QuellmoorGame::Instance->gameSave->curHp, 0);
        EXPECT_GE(std::ranges::min(QuellmoorGame::Instance->gameSave->itemAmounts), 0);
        EXPECT_THAT(tree(), testing::Not(testing::ContainsRegex("[\": ]-[0-9]")));
    };
    for (const int shift : {-Year, 10 * Year}) {
        SCOPED_TRACE(shift);
        startOnMap();
        QuellmoorGame::Instance->gameSave->curHp = 1;
        wait(2);
        run(fmt::format("clock {:+}", shift));
        expectNothingNegative();
        relaunch();
        expectNothingNegative();
        runMonkey(*this, 60);
        quit();
        run(fmt::format("clock {:+}", -shift));
        std::filesystem::remove_all(dataFolder());
    }
}

class SuddenDeath : public EngineTest {
protected:
    static void saveCoins(int coins) {
        GameSave save;
        save.itemAmounts[0] = coins;
        LocalSaveGame::save(save);
    }

    static int savedCoins() {
        GameSave save;
        LocalSaveGame::loadInto(&save);
        return save.itemAmounts[0];
    }

    static int coinsIn(const std::filesystem::path& file) {
        const auto save = LocalSaveGame::fromJson(Files::read(file).value_or(""));
        return save ? save->itemAmounts[0] : -1;
    }

    /// Damages the save as a failing disk would, and loads what is left.
    static int coinsAfterDamage() {
        const std::string text = *Files::read(LocalSaveGame::savePath());
        EXPECT_TRUE(Files::writeAtomically(LocalSaveGame::savePath(), text.substr(0, text.size() / 2)));
        const int coins = savedCoins();
        std::filesystem::remove(LocalSaveGame::savePath().string() + ".damaged");
        return coins;
    }
};

TEST_F(SuddenDeath, LongSeriesOfKillsWhileSavingLeavesTheLastSaveOrTheOneBefore) {
    auto& beingSaved = *static_cast<volatile int*>(
        mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    for (int kill = 0; kill < 200; ++kill) {
        const int first = beingSaved + 1;
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0)
            for (int coins = first;; ++coins) {
                beingSaved = coins;
                saveCoins(coins);
            }
        // Two saves made here, so that the backup too is of this series.
        while (beingSaved <= first + 1)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(rng().range(0, 5000)));
        ::kill(saver, SIGKILL);
        waitpid(saver, nullptr, 0);

        const int last = beingSaved;
        const int saved = coinsIn(LocalSaveGame::savePath());
        ASSERT_THAT(saved, testing::AnyOf(last, last - 1));
        const int backup = coinsIn(LocalSaveGame::backupPath());
        ASSERT_THAT(backup, testing::AnyOf(saved, saved - 1));
        // Every other time the last save is lost after all, and the one before it must stand in.
        if (kill % 2)
            ASSERT_EQ(coinsAfterDamage(), backup);
        else
            ASSERT_EQ(savedCoins(), saved);
    }
}

} // namespace
} // namespace Tarvend::Quellmoor
