/*
 * Turns the text of a level file into a `LevelConfig` and back. `Reader` goes through the text
 * line by line, treating each as a key, a row of bricks or a row of tiles by the heading last
 * seen; `finish` then checks the whole, flips the rows and fills in what is derived. `write` goes
 * the other way with the same key table, signs and flip, so a change to one side of the format
 * needs its match on the other.
 */
#include "core/levels/LevelFile.h"

#include "core/CentralConfig.h"
#include "engine/io/Format.h"
#include "engine/io/StartupError.h"

#include <fmt/format.h>

#include <span>

namespace Tarvend::Quellmoor::LevelFile {

namespace {

/// By place in the block list.
constexpr std::string_view Signs = " abcdx#s+-|^miwtnkohBSgzL$r";
// A sign's place is its `typeIdx`, so `i` stands for 13. The build stops when a kind is added
// without a sign, but the order is not checked.
static_assert(Signs.size() == LevelConfig::BlockCount);

// `toWord` indexes these names by the enum's value and `parse` turns a found place back into one,
// so they must keep the order of the enumerators: `golf` is at place 3, as is `GameType::Golf`.
constexpr std::string_view GameTypeNames[] = {"classic", "collect", "survival", "golf", "boss", "bonus"};
constexpr std::string_view LevelThemeNames[] = {"tutorial", "magma",      "ice",   "cloud",
                                                "desert",   "industrial", "space", "storm"};

// The argument only picks the overload by its type. An enum without an overload, such as
// `BrickTypes`, is read and written as a number.
std::span<const std::string_view> namesOf(GameType) {
    return GameTypeNames;
}

std::span<const std::string_view> namesOf(LevelTheme) {
    return LevelThemeNames;
}

/// The keys that stand for one field each.
void forEachKey(auto visit) {
    // Both `readField` and `write` walk this list, so a field added here is read and written at
    // once. The order here is also that of the lines in a written file.
    visit("version", &LevelConfig::version);
    visit("gameType", &LevelConfig::gameType);
    visit("gameTypeTutorial", &LevelConfig::gameTypeTutorial);
    visit("tutorialTurnNumber", &LevelConfig::tutorialTurnNumber);
    visit("initialBallCount", &LevelConfig::initialBallCount);
    visit("initialRowRange", &LevelConfig::initialRowRange);
    visit("coresNeeded", &LevelConfig::coresNeeded);
    visit("typeOfCoreNeeded", &LevelConfig::typeOfCoreNeeded);
    visit("survivalTurns", &LevelConfig::survivalTurns);
    visit("nightmareType", &LevelConfig::nightmareType);
    visit("threatLevel", &LevelConfig::threatLevel);
    visit("threateningHealthThreshold", &LevelConfig::threateningHealthThreshold);
    visit("minHealthNewBlock", &LevelConfig::minHealthNewBlock);
    visit("bossType", &LevelConfig::bossType);
    visit("bossSize", &LevelConfig::bossSize);
    visit("areaBoss", &LevelConfig::areaBoss);
    visit("turnsPerBossDescent", &LevelConfig::turnsPerBossDescent);
    visit("minShieldHealth", &LevelConfig::minShieldHealth);
    visit("maxShieldHealth", &LevelConfig::maxShieldHealth);
}

template <class T>
std::string toWord(T value) {
    if constexpr (requires { namesOf(value); }) // NOLINT(bugprone-branch-clone): the branches are for other types.
        return std::string(namesOf(value)[static_cast<int>(value)]);
    else if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<int>(value));
    else
        return fmt::to_string(value);
}

/// Cuts `text` at the separator, and gives what stood before it.
std::string_view takeUntil(std::string_view& text, char separator) {
    // Without a separator `find` gives `npos`: the piece is then all of the text, and the `min`
    // keeps `remove_prefix` within bounds. That leaves `text` empty, which ends the loops over
    // lines and cells.
    const std::string_view piece = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(piece.size() + 1, text.size()));
    return piece;
}

std::string_view takeWord(std::string_view& text) {
    text = trimmed(text);
    return takeUntil(text, ' ');
}

/// Turns the lines of a file into the rows of a layout, or back: the last line is row 0.
template <class Cell>
std::vector<Cell> upsideDown(const std::vector<Cell>& cells, int columns) {
    // `cells` must hold whole rows, or `end` would step past the beginning. With 3 columns, 0 1 2
    // 3 4 5 becomes 3 4 5 0 1 2; a second turn restores the first order.
    std::vector<Cell> turned;
    for (auto end = cells.end(); end != cells.begin(); end -= columns)
        turned.insert(turned.end(), end - columns, end);
    return turned;
}

// Reads one file and is then spent, as `read` moves the level out. The path and the config are
// held by reference and must outlive it; the level it returns also points into the config's lists.
class Reader {
public:
    Reader(const std::filesystem::path& file, const CentralConfig& config)
        : _file(file), _config(config), _level(LevelConfig::create(file.stem(), nullptr)) {
        _layout = LevelLayout::create(_level.name, 0);
    }

    LevelConfig read(std::string_view text) {
        while (!text.empty()) {
            // Blank and comment lines count too, so the number in an error matches the file.
            // Errors from `finish` carry the number of the last line.
            ++_lineNumber;
            const std::string_view line = takeUntil(text, '\n');
            readLine(trimmed(line.substr(0, line.find("//"))));
        }
        finish();
        return std::move(_level);
    }

private:
    enum class Section { Keys, Bricks, Tiles };

    [[noreturn]] void fail(std::string_view problem) const {
        throw StartupError(fmt::format("{}:{}: {}", _file.string(), _lineNumber, problem));
    }

    void readLine(std::string_view line) {
        if (line.empty())
            return;
        // No heading leads back to the keys, so they must all stand above the grids: a later key
        // line would be read as a row of cells.
        if (line == "bricks:")
            _section = Section::Bricks;
        else if (line == "tiles:")
            _section = Section::Tiles;
        else if (_section == Section::Keys)
            readKey(line);
        else
            readRow(line);
    }

    void readKey(std::string_view line) {
        const std::string_view key = takeUntil(line, ':');
        std::string_view value = trimmed(line);
        if (key == "theme") {
            _level.theme = &named(value, _config.themeList, &ThemeDef::name);
        } else if (key == "itemToTutorial") {
            _level.itemToTutorial = &named(value, _config.itemTypes, &ItemType::gaResource);
            _level.hasItemTutorial = true;
        } else if (key == "stars") {
            _level.rank1Score = parse<int>(takeWord(value));
            _level.rank2Score = parse<int>(takeWord(value));
            _level.rank3Score = parse<int>(trimmed(value));
        } else if (key == "anchoringRow") {
            _layout.anchoringRow = parse<int>(value);
        } else {
            readField(key, value);
        }
    }

    void readField(std::string_view key, std::string_view value) {
        bool known = false;
        forEachKey([&]<class T>(std::string_view name, T LevelConfig::*field) {
            if (name == key) {
                _level.*field = parse<T>(value);
                known = true;
            }
        });
        if (!known)
            fail(fmt::format("unknown key \"{}\"", key));
    }

    void readRow(std::string_view line) {
        int count = 0;
        for (; !line.empty(); ++count) {
            const std::string_view cell = takeWord(line);
            if (_section == Section::Tiles)
                _layout.tiles.push_back(readTile(cell));
            else if (const auto brick = readCell(cell))
                _layout.bricks.push_back(*brick);
            else
                fail(fmt::format("\"{}\" is no brick", cell));
        }
        // The first row of either grid sets the width, and every later row of both must match it.
        // `finish` relies on this when it divides by the width and compares sizes.
        if (std::exchange(_atFirstRow, false))
            _layout.columns = count;
        else if (count != _layout.columns)
            fail(fmt::format("{} cells instead of {}", count, _layout.columns));
    }

    TilePlacement readTile(std::string_view cell) const {
        if (cell == ".")
            return {};
        const int index = parse<int>(cell);
        // The index is checked against the theme's own list, so the `theme` line must come before
        // the tiles.
        if (!_level.theme || index < 0 || index >= std::ssize(_level.theme->tileList))
            fail(fmt::format("the theme has no tile {}", index));
        return {index};
    }

    void finish() {
        if (!_level.theme || _layout.bricks.empty())
            fail("a level needs a theme and bricks");
        if (_layout.tiles.empty())
            _layout.tiles.resize(_layout.bricks.size());
        if (_layout.tiles.size() != _layout.bricks.size())
            fail("the tiles must have as many rows as the bricks");

        _layout.rows = static_cast<int>(_layout.bricks.size()) / _layout.columns;
        _layout.bricks = upsideDown(_layout.bricks, _layout.columns);
        _layout.tiles = upsideDown(_layout.tiles, _layout.columns);
        _level.totalBrickCount = static_cast<int>(std::ranges::count_if(_layout.bricks, &BrickPlacement::isBrick));
        // Decided only here, when all keys are known, so it does not matter where `gameType`
        // stands among them.
        _level.bossConfig = _level.gameType == GameType::Boss ? _config.bossConfig : nullptr;
        _level.layout = std::move(_layout);
    }

    template <class List, class Name = std::identity>
    const std::ranges::range_value_t<List>& named(std::string_view word, const List& list, Name name = {}) const {
        const auto found = std::ranges::find(list, word, name);
        if (found == list.end())
            fail(fmt::format("unknown name \"{}\"", word));
        return *found;
    }

    template <class T>
    T parse(std::string_view word) const {
        if constexpr (requires { namesOf(T{}); }) {
            const auto names = namesOf(T{});
            return static_cast<T>(&named(word, names) - names.data());
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(parse<int>(word));
        } else if constexpr (std::is_same_v<T, bool>) {
            return named(word, std::array<std::string_view, 2>{"false", "true"}) == "true";
        } else {
            const auto number = parseNumber<T>(word);
            if (!number)
                fail(fmt::format("\"{}\" is no number", word));
            return *number;
        }
    }

    const std::filesystem::path& _file;
    const CentralConfig& _config;
    LevelConfig _level;
    LevelLayout _layout;
    Section _section = Section::Keys;
    int _lineNumber = 0;
    bool _atFirstRow = true;
};

std::string writeTile(TilePlacement tile) {
    return tile == TilePlacement{} ? "." : std::to_string(tile.typeIdx);
}

std::string writeGrid(const auto& cells, int columns, auto writeOne) {
    std::string text;
    int column = 0;
    for (const auto& cell : upsideDown(cells, columns))
        text += fmt::format(" {:>4}{}", writeOne(cell), ++column % columns == 0 ? "\n" : "");
    return text;
}

} // namespace

LevelConfig read(std::string_view text, const std::filesystem::path& file, const CentralConfig& config) {
    return Reader(file, config).read(text);
}

std::string write(const LevelConfig& level) {
    const LevelConfig defaults;
    const LevelLayout& layout = level.layout.value(); // NOLINT(bugprone-unchecked-optional-access): throws if absent.

    std::string text = fmt::format("theme: {}\n", level.theme->name);
    forEachKey([&](std::string_view key, auto field) {
        // A key left out is read back as the default, since `Reader` starts from a level with only
        // its name set. Changing a default in `LevelConfig` therefore changes the meaning of files
        // that lack the key.
        if (level.*field != defaults.*field)
            text += fmt::format("{}: {}\n", key, toWord(level.*field));
    });
    if (level.hasItemTutorial)
        text += fmt::format("itemToTutorial: {}\n", level.itemToTutorial->gaResource);
    text += fmt::format("stars: {} {} {}\n", level.rank1Score, level.rank2Score, level.rank3Score);
    text += fmt::format("anchoringRow: {}\n", layout.anchoringRow);
    text += "bricks:\n" + writeGrid(layout.bricks, layout.columns, writeCell);
    if (std::ranges::count(layout.tiles, TilePlacement{}) != std::ssize(layout.tiles))
        text += "tiles:\n" + writeGrid(layout.tiles, layout.columns, writeTile);
    return text;
}

std::optional<BrickPlacement> readCell(std::string_view cell) {
    if (cell == ".")
        return BrickPlacement{};
    BrickPlacement brick{.typeIdx = 0};
    // The search starts at 1 because place 0 is the plain square, which has no sign. An empty text
    // would be found at place 1, hence the check for it. `i20` gives type 13 and health 20; `12`
    // has no sign and gives type 0 and health 12.
    if (const auto sign = Signs.find(cell.substr(0, 1), 1); sign != Signs.npos && !cell.empty()) {
        brick.typeIdx = static_cast<int>(sign);
        cell.remove_prefix(1);
        if (cell.empty())
            return brick;
    }
    // Text that is no number counts as health 0, and `isBrick` then decides whether the cell is
    // accepted.
    brick.health = parseNumber<int>(cell).value_or(0);
    return brick.isBrick() ? std::optional(brick) : std::nullopt;
}

std::string writeCell(BrickPlacement brick) {
    if (!brick.isBrick())
        return ".";
    // A plain square keeps its number even at health 1: without a sign, nothing else would be left
    // to write.
    if (brick.typeIdx == 0)
        return std::to_string(brick.health);
    return Signs.at(brick.typeIdx) + (brick.health == 1 ? "" : std::to_string(brick.health));
}

} // namespace Tarvend::Quellmoor::LevelFile
