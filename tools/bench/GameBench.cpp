// What the whole game costs. The scripted waits pass on the simulated clock, so only the work is timed.

#include "bot/Bot.h"
#include "core/App.h"
#include "core/levels/LevelFile.h"
#include "drive/QuietGame.h"
#include "engine/authoring/Node.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "play/BallSimulation.h"
#include "play/ShootBalls.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <unistd.h>

namespace Tarvend::Quellmoor {
namespace {

/// At least five hundred balls at play in a board that is full, but for the shaft that they come up by.
class BusyLevel {
public:
    // The game member is already running when this body starts, which the instance used below
    // depends on. The text leaves the sixth column open in each row as the shaft.
    BusyLevel() {
        std::string text = "theme: magma\nstars: 1 2 3\ninitialBallCount: 560\nanchoringRow: 13\nbricks:\n";
        for (int row = 0; row < 12; ++row)
            text += row == 0 ? ". . - . . | . . - . .\n" : "900 900 900 900 900 . 900 900 900 900 900\n";
        CentralConfig& config = *QuellmoorGame::Instance->settings;
        *config.historyPack.levels.front() = LevelFile::read(text, "busy.level", config);
    }

    /// Starts over once the balls have begun to come home.
    void keepBusy() {
        // The level has 560 balls and 500 are enough, so some may come home before a restart is
        // due.
        if (ballsInFlight() >= Balls)
            return;
        _bot.enter({GameActivityType::Historic, 0});
        // Has to follow enter, which provides the level, and come before shoot, so that the balls
        // leave at a fiftieth of the usual interval.
        Bot::level()->shootInterval /= 50;
        _bot.shoot(84);
        game.until([] { return ballsInFlight() >= Balls; }, "all balls fly");
    }

    QuietGame game;

private:
    static constexpr std::size_t Balls = 500;

    // Counts as zero while there is no level, so keepBusy can be called first thing.
    static std::size_t ballsInFlight() { return Bot::level() ? Bot::level()->simulation().flyingBalls().size() : 0; }

    Bot _bot{game};
};

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double residentMegabytes() {
    long pages = 0, resident = 0;
    // The first two numbers are the total and resident sizes in pages. With 4096-byte pages, 25600
    // resident pages make 100 MB.
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Run it alone to leave out the graphics driver, which stays in memory once anything has been drawn.
void memoryOverAHundredLevels(benchmark::State& state) {
    for (auto _ : state) {
        QuietGame game;
        Bot bot(game);
        for (int played = 1; played <= 100; ++played) {
            // The index runs 1 to 9 and then 0, so by the tenth level each of the ten has been
            // entered once. Growth between the two readings then comes from replaying them, not
            // from first loading.
            bot.enter({GameActivityType::Historic, played % 10});
            bot.shoot(70);
            game.wait(3);
            if (played == 10 || played == 100)
                state.counters[fmt::format("MB after {}", played)] = residentMegabytes();
        }
    }
}
BENCHMARK(memoryOverAHundredLevels)->Iterations(1)->Unit(benchmark::kSecond);

void launchToMap(benchmark::State& state) {
    for (auto _ : state)
        const QuietGame game;
}
BENCHMARK(launchToMap)->Unit(benchmark::kMillisecond)->UseRealTime();

void mapToLevel(benchmark::State& state) {
    for (auto _ : state) {
        QuietGame game;
        // Only the entry is timed, not the launch or the shutdown of the game. The benchmark
        // expects seconds, hence the division.
        state.SetIterationTime(millisecondsOf([&] { Bot(game).enter({GameActivityType::Normal, 7}); }) / 1000);
    }
}
BENCHMARK(mapToLevel)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();

void idleMapFrame(benchmark::State& state) {
    QuietGame game;
    // Saved before the relaunch, so that the new run starts from a save with no health.
    QuellmoorGame::Instance->gameSave->curHp = 0;
    QuellmoorGame::Instance->saveGame();
    game.relaunch();
    game.untilMap();
    game.wait(10);
    // Taken after ten idle seconds, so saves made during the launch do not count. The counter
    // below is 1 if the file was written during the measured frames, otherwise 0.
    const auto savedAt = std::filesystem::last_write_time(LocalSaveGame::savePath());
    for (auto _ : state)
        game.step();
    state.counters["saved"] = std::filesystem::last_write_time(LocalSaveGame::savePath()) != savedAt;
}
BENCHMARK(idleMapFrame)->Iterations(3600)->Unit(benchmark::kMicrosecond);

void busyFrame(benchmark::State& state) {
    BusyLevel level;
    std::vector<double> frames;
    for (auto _ : state) {
        level.keepBusy();
        // Restarts happen in keepBusy, outside the measured step. The list keeps milliseconds,
        // while the same value goes to the benchmark in seconds.
        state.SetIterationTime(frames.emplace_back(millisecondsOf([&] { level.game.step(); })) / 1000);
    }
    std::ranges::sort(frames);
    // Of 2000 sorted frames this picks index 1980, which leaves 19 at or above it.
    state.counters["99th percentile, ms"] = frames[frames.size() * 99 / 100];
}
BENCHMARK(busyFrame)->Iterations(2000)->Unit(benchmark::kMillisecond)->UseManualTime();

/// As many copies of one sprite as it is given places, drawn in one batch.
class BareQuads : public Graphic {
public:
    Sprite sprite{"ui/glow"};
    std::vector<Vec3> places;

    void paint(Painter& painter) const override {
        for (const Vec3& place : places)
            painter.stamp(sprite, place, Vec2(QuadSide), 0.0f, Color::white());
    }

    static constexpr float QuadSide = 24.0f;
};

// Takes a copy because nth_element reorders the values. For an even count it returns the upper of
// the middle two, and the list must not be empty.
double medianOf(std::vector<double> values) {
    std::ranges::nth_element(values, values.begin() + std::ssize(values) / 2);
    return values[values.size() / 2];
}

/// The busy frame drawn and shown, against as many quads drawn bare through the same renderer in the same run.
void busyFrameDrawn(benchmark::State& state) {
    std::vector<double> frames;
    int shapes = 0;
    {
        // This block ends the game and its window before the bare engine is built below; only the
        // times and the shape count outlive it.
        BusyLevel level;
        level.keepBusy();
        Window window(Window::Kind::Offscreen, "");
        window.capture(); // Fills the atlas.
        // The game is not stepped here, so the same busy frame is drawn each time.
        for (auto _ : state) {
            state.SetIterationTime(frames.emplace_back(millisecondsOf([&] {
                state.counters["draw calls"] = window.draw();
                window.present();
            })) / 1000);
        }
        shapes = window.shapesDrawn();
    }

    Engine engine(1);
    Window window(Window::Kind::Offscreen, "");
    auto& quads = Node(SceneLoader::active().root()).canvas("Canvas", 0).add<BareQuads>();
    for (int i = 0; i < shapes; ++i)
        quads.places.emplace_back(rng().range(0.0f, Screen::Size.x), rng().range(0.0f, Screen::Size.y), 0.0f);
    window.capture();
    std::vector<double> bareFrames;
    // Takes as many samples as the game's frames gave, so both medians rest on equal counts.
    while (bareFrames.size() < frames.size())
        bareFrames.push_back(millisecondsOf([&] {
            if (window.draw() != 1)
                state.SkipWithError("the bare quads took more than one draw call");
            window.present();
        }));

    state.counters["quads"] = shapes;
    state.counters["median, ms"] = medianOf(frames);
    state.counters["bare quads, median, ms"] = medianOf(bareFrames);
    // Medians of 3 ms and 2 ms would give 1.5.
    state.counters["times bare"] = medianOf(frames) / medianOf(bareFrames);
}
BENCHMARK(busyFrameDrawn)->Iterations(300)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
} // namespace Tarvend::Quellmoor
