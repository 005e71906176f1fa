// The whole game under random hands, wrong clocks and sudden death.

#include "core/App.h"
#include "engine/io/Files.h"
#include "support/Fixtures.h"
#include "support/Process.h"

#include <csignal>
#include <fstream>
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
    SeriesOfWrites saving;
    for (int kill = 0; kill < 200; ++kill) {
        const int last = saving.killWhileWriting([](int coins) { saveCoins(coins); },
                                                 std::chrono::microseconds(rng().range(0, 5000)));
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

/// The game is started on a save that a failing disk cut short, beside a whole backup, or on a save and a backup that
/// each have a damaged field, and killed at a moment spread over its start-up: its files must then give the backup, or
/// what can be read, as they would had it not been killed.
TEST_F(SuddenDeath, LongSeriesOfKillsWhileStartUpRecoversADamagedSaveLosesOnlyTheDamagedOne) {
    namespace fs = std::filesystem;
    constexpr int Kills = 75; // Each takes a start-up; --gtest_repeat gives more.
    const fs::path game = Files::dataFolder() / "game", script = Files::dataFolder() / "script";
    ASSERT_TRUE(Files::writeAtomically(script, "wait 1\n"));
    // The backup and the save: after it cut in half, of a small record and of a large one; and each with a field that
    // cannot be read.
    enum Damage { Small, Large, BothFields };
    std::array<std::pair<std::string, std::string>, 3> files;
    for (const Damage damage : {Small, Large, BothFields}) {
        GameSave save;
        save.itemAmounts[0] = 1000;
        // The game writes no list this long, but reads one: nearly 2 MB, as long a save as may be read.
        const auto text = [damage](const GameSave& save) {
            Json json = parseJson(LocalSaveGame::toJson(save));
            if (damage == Large)
                json["bossThemesCleared"] = std::vector(950'000, 2);
            if (damage == BothFields)
                json["highestLevel"] = 7.5;
            return toText(json);
        };
        files[damage].first = text(save);
        if (damage == BothFields) {
            files[damage].second = files[damage].first;
            continue;
        }
        ++save.itemAmounts[0];
        files[damage].second = text(save);
        files[damage].second.resize(files[damage].second.size() / 2);
    }
    ASSERT_GT(files[Large].first.size(), LongestJsonText - 200'000);
    const auto prepare = [&](Damage damage) {
        fs::remove_all(game);
        fs::create_directories(game);
        std::ofstream(game / "GameSave.dat.bak") << files[damage].first;
        std::ofstream(game / "GameSave.dat") << files[damage].second;
    };
    const auto launch = [&] {
        return std::make_unique<Process>(
            std::vector<std::string>{Files::executableFolder() / "quellmoor-drive", "--data", game, script},
            Files::dataFolder() / "output");
    };
    // What the next start-up would read.
    const auto coinsFoundNext = [&] {
        for (const fs::path& file : {LocalSaveGame::savePath(), LocalSaveGame::backupPath()}) {
            fs::remove(file);
            if (Files::exists(game / file.filename()))
                fs::copy_file(game / file.filename(), file);
        }
        const int coins = savedCoins();
        for (const auto& entry : fs::directory_iterator(Files::dataFolder()))
            if (entry.path().filename().string().starts_with("GameSave.dat.damaged"))
                fs::remove(entry.path());
        return coins;
    };

    std::array<int, 3> microseconds{};
    for (const Damage damage : {Small, Large, BothFields}) {
        prepare(damage);
        const auto launched = std::chrono::steady_clock::now();
        ASSERT_EQ(launch()->wait(), 0) << *Files::read(Files::dataFolder() / "output");
        microseconds[damage] = static_cast<int>(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - launched).count());
        ASSERT_EQ(coinsFoundNext(), 1000);
    }
    int freshStarts = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const auto damage = static_cast<Damage>(kill % 3);
        prepare(damage);
        const auto started = launch();
        std::this_thread::sleep_for(std::chrono::microseconds(rng().range(0, microseconds[damage])));
        started->kill();
        const int found = coinsFoundNext();
        freshStarts += found == 0;
        EXPECT_EQ(found, 1000) << "killed " << kill << ", damage " << damage;
    }
    EXPECT_EQ(freshStarts, 0) << "of " << Kills << " kills, in " << microseconds[Small] << ", " << microseconds[Large]
                              << " and " << microseconds[BothFields] << " µs of start-up";
}

} // namespace
} // namespace Tarvend::Quellmoor
