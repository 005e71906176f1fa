// The real program, started as a player starts it.

#include "core/App.h"
#include "engine/io/Files.h"
#include "support/Fixtures.h"
#include "support/Process.h"

#include <thread>

namespace Tarvend::Quellmoor {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// The program is looked for in the folder of the running test, so the working directory plays no
// part.
std::string program() {
    return Files::executableFolder() / "quellmoor";
}

// The condition is tried about every 50 ms and at least once when patience is above zero. The
// deadline is read only between tries, so a slow condition can overrun it. The steady clock keeps
// a change of the system's time from cutting the wait short.
bool withinRealTime(std::chrono::seconds patience, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (; std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(50ms))
        if (condition())
            return true;
    return false;
}

/// An X display on which the game's window comes out at exactly one pixel a unit.
class VirtualDesktop {
public:
    // With -displayfd 1 the server picks a free display and writes its number to standard output,
    // here a file. With -fbdir it keeps the screen's pixels in a file that shows() reads. Without
    // -noreset it would reset itself whenever its last client left, as xdotool does after each
    // click.
    VirtualDesktop()
        : _server({"Xvfb", "-displayfd", "1", "-screen", "0", fmt::format("{}x{}x24", Width, Height), "-fbdir",
                   _folder.path(), "-noreset"},
                  _folder.path() / "output") {
        std::string line;
        // The file is read afresh on each try and may hold other messages, so only a line made up
        // of digits counts. That line is left in the outer variable for the code below.
        const auto announced = [&] {
            std::istringstream output(Files::read(_folder.path() / "output").value_or(""));
            while (std::getline(output, line))
                if (!line.empty() && std::ranges::all_of(line, ::isdigit))
                    return true;
            return false;
        };
        if (!withinRealTime(60s, announced))
            throw std::runtime_error("Xvfb opened no display");
        // Programs started from here on find the display through this variable, so the desktop
        // must exist before the game is launched.
        setenv("DISPLAY", (":" + line).c_str(), 1);
    }

    void click(Vec2 point) const {
        // The game counts y upwards from the bottom and X downwards from the top. With a
        // Screen::Height of 1280, the point (600, 500) becomes x = 40 + 600 = 640 and y = 80 + 780
        // = 860.
        const std::string x = std::to_string(Left + roundToInt(point.x));
        const std::string y = std::to_string(Top + roundToInt(Screen::Height - point.y));
        Process({"xdotool", "mousemove", x, y, "mousedown", "1", "sleep", "0.2", "mouseup", "1"}).wait();
    }

    /// Whether the window agrees with the picture from this row down, but for the odd spark or timer.
    bool shows(const Bitmap& picture, int firstRow = 0) const {
        const std::string dump = Files::read(_folder.path() / "Xvfb_screen0").value();
        // The dump is in XWD format, with a header and a colour table ahead of the pixels.
        // Counting back 800 * 1440 * 4 bytes from the end skips both, whatever their length.
        const char* screen = dump.data() + dump.size() - Width * Height * 4;
        int differing = 0;
        for (int y = firstRow; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const auto* bgr = reinterpret_cast<const std::uint8_t*>(screen) + ((Top + y) * Width + Left + x) * 4;
                const Bitmap::Pixel wanted = picture.at(x, y);
                // The three channel differences are added up: 16 off in each makes 48 and still
                // agrees, 17 in each makes 51 and counts.
                differing +=
                    std::abs(bgr[2] - wanted.r) + std::abs(bgr[1] - wanted.g) + std::abs(bgr[0] - wanted.b) > 48;
            }
        // A full 720 by 1280 picture may differ in just under 55,296 pixels. A first row at or
        // past the picture's end compares nothing and gives false, since 0 is not less than 0.
        return differing < 0.06 * picture.width * (picture.height - firstRow);
    }

private:
    static constexpr int Width = 800, Height = 1440;
    // The margins around a 720 by 1280 window in the middle of the screen: 40 columns and 80 rows.
    static constexpr int Left = (Width - 720) / 2, Top = (Height - 1280) / 2;

    // The folder stands before the server because the server's arguments use its path. It is also
    // destroyed after it.
    TemporaryFolder _folder;
    Process _server;
};

class DesktopTest : public GameTest {
protected:
    /// What the program prints as it refuses to start.
    std::string refusalOf(std::vector<std::string> command) {
        command.insert(command.begin(), program());
        // Waiting for the exit comes first, so that the output is complete when it is read.
        EXPECT_EQ(Process(command, scratch.path() / "output").wait(), EXIT_FAILURE);
        const std::string output = Files::read(scratch.path() / "output").value();
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
        return output;
    }

    Vec2 spotOf(std::string_view path) { return findVisible(path).at(0)->worldRect().centre(); }

    TemporaryFolder scratch;
};

TEST_F(DesktopTest, BadInputEndsInOneLineThatNamesIt) {
    const std::string broken = scratch.path() / "broken.json";
    ASSERT_TRUE(Files::writeAtomically(broken, "{"));
    // This game holds the data folder that the last case below tries to open a second time.
    start();

    EXPECT_THAT(refusalOf({"--colour"}), HasSubstr("--colour"));
    EXPECT_THAT(refusalOf({"--seed", "soon"}), HasSubstr("--seed"));
    EXPECT_THAT(refusalOf({"--data", scratch.path(), "--settings", broken}), HasSubstr(broken));
    // A plain file stands where the parent folder would have to be, so no data folder can be made
    // there.
    EXPECT_THAT(refusalOf({"--data", broken + "/data"}), HasSubstr(broken + "/data"));
    EXPECT_THAT(refusalOf({"--data", dataFolder()}), HasSubstr("another game is using this data folder"));
}

TEST_F(DesktopTest, LongRunInAWindowAnswersTheMouseAndLooksAsItDoesWithoutOne) {
    constexpr int BottomPanel = 1130;
    constexpr Vec2 Aim{600, 500};

    // A rehearsal without a window says where to click and what to expect.
    startOnMap();
    const Bitmap map = capture();
    const Vec2 levelButton = spotOf("Level 8");
    // Noted before the level is started, since the last check expects exactly one less.
    const int stamina = QuellmoorGame::Instance->gameSave->curHp;
    tapAt(levelButton);
    wait(2);
    const Bitmap preview = capture();
    const Vec2 startButton = spotOf("Preview Dialog/Frame/Start");
    tapAt(startButton);
    wait(5);
    const Bitmap aiming = capture();
    tapAt(Aim);
    wait(1);
    const Bitmap volley = capture();
    quit();

    // The rehearsal has played on this folder, so the program gets a fresh copy of the save, or
    // its map would not match the picture.
    std::filesystem::remove_all(dataFolder());
    useSave("settled");
    const VirtualDesktop desktop;
    // The variables are set through env for the game alone. The wall clock starts at a fixed
    // moment while the monotonic clock stays real, and $LIB is filled in by the dynamic linker,
    // not by a shell.
    Process game({"env", "LD_PRELOAD=/usr/$LIB/faketime/libfaketimeMT.so.1", "FAKETIME=@2027-01-06 10:00:00",
                  "FAKETIME_DONT_FAKE_MONOTONIC=1", "SDL_VIDEODRIVER=x11", program(), "--data", dataFolder()});
    const auto clickLeadsTo = [&](Vec2 point, const Bitmap& picture, int firstRow = 0) {
        // Each click gets five seconds to bring up the picture before it is repeated.
        return withinRealTime(120s, [&] { // A screen may be seen a moment before it takes input.
            desktop.click(point);
            return withinRealTime(5s, [&] { return desktop.shows(picture, firstRow); });
        });
    };

    ASSERT_TRUE(withinRealTime(120s, [&] { return desktop.shows(map); }));
    // Shows that the comparison can tell the two screens apart, so that the match after the click
    // means something.
    ASSERT_FALSE(desktop.shows(preview));
    ASSERT_TRUE(clickLeadsTo(levelButton, preview));
    ASSERT_TRUE(clickLeadsTo(startButton, aiming, BottomPanel));
    ASSERT_FALSE(desktop.shows(volley, BottomPanel));
    ASSERT_TRUE(clickLeadsTo(Aim, volley, BottomPanel));
    ASSERT_EQ(game.stop(), EXIT_SUCCESS); // To SDL this signal is the window's close box.

    // The program has exited by now and released the folder, so the stamina read here is what it
    // saved itself.
    start();
    untilMap();
    EXPECT_EQ(QuellmoorGame::Instance->gameSave->curHp, stamina - 1);
}

} // namespace
} // namespace Tarvend::Quellmoor
