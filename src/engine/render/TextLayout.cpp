#include "engine/render/TextLayout.h"

#include "engine/io/Utf8.h"
#include "engine/render/Fonts.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {
namespace {

using Character = TextLayout::Character;
using Run = std::span<const Character>;

constexpr float BaselineBelowMiddle = 0.36f; // Of the text size; centres digits and Chinese characters alike.
constexpr float ShrinkStep = 0.95f;
constexpr float SmallestShrink = 0.35f;

constexpr std::u32string_view NeverFirst = U"，。、；：？！）》」』】”’…％,.;:?!)]}%";
constexpr std::u32string_view NeverLast = U"（《「『【“‘([{";

std::vector<Character> parse(const std::string& text, bool richText) {
    static constexpr std::u32string_view Open = U"<color=", Close = U"</color>";
    const std::u32string decoded = Utf8::decode(text);
    std::vector<Character> characters;
    std::vector<Color> colors;
    for (std::u32string_view rest = decoded; !rest.empty();) {
        const std::size_t tagEnd = richText && rest.starts_with(Open) ? rest.find(U'>') : rest.npos;
        const auto opened = tagEnd == rest.npos
                                ? std::nullopt
                                : Color::parse(Utf8::encode(rest.substr(Open.size(), tagEnd - Open.size())));
        if (opened) {
            colors.push_back(*opened);
            rest.remove_prefix(tagEnd + 1);
        } else if (!colors.empty() && rest.starts_with(Close)) {
            colors.pop_back();
            rest.remove_prefix(Close.size());
        } else {
            if (rest.front() == U'\n' || rest.front() >= U' ')
                characters.push_back({rest.front(), colors.empty() ? std::nullopt : std::optional(colors.back())});
            rest.remove_prefix(1);
        }
    }
    return characters;
}

bool mayBreakBetween(char32_t before, char32_t after) {
    constexpr char32_t FirstIdeographic = 0x2E80;
    if (after == U' ' || NeverFirst.find(after) != NeverFirst.npos || NeverLast.find(before) != NeverLast.npos)
        return false;
    return before == U' ' || before >= FirstIdeographic || after >= FirstIdeographic;
}

/// In text sizes.
float widthOf(Run run) {
    float width = 0.0f;
    for (const Character& character : run)
        width += Fonts::advance(character.code);
    return width;
}

/// How many characters the first line takes, a line feed apart. A word too long for any line is cut where it must be.
std::size_t firstLineLength(Run run, float limit) {
    std::size_t lastBreak = 0;
    float width = 0.0f;
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (run[i].code == U'\n')
            return i;
        if (i > 0 && mayBreakBetween(run[i - 1].code, run[i].code))
            lastBreak = i;
        width += Fonts::advance(run[i].code);
        if (width > limit && run[i].code != U' ' && i > 0)
            return lastBreak > 0 ? lastBreak : i;
    }
    return run.size();
}

std::vector<Run> breakLines(Run run, float limit) {
    std::vector<Run> lines;
    while (true) {
        const std::size_t length = firstLineLength(run, limit);
        Run line = run.first(length);
        if (length == run.size()) {
            lines.push_back(line);
            return lines;
        }
        while (!line.empty() && line.back().code == U' ')
            line = line.first(line.size() - 1);
        lines.push_back(line);
        run = run.subspan(length + (run[length].code == U'\n'));
    }
}

Vec2 extentOf(const std::vector<Run>& lines, float lineSpacing) {
    float width = 0.0f;
    for (const Run line : lines)
        width = std::max(width, widthOf(line));
    return {width, 1.0f + (lines.size() - 1) * lineSpacing};
}

float shrunk(float size, const TextStyle& style) {
    return std::max(size * ShrinkStep, style.smallestSize);
}

bool isSmallest(float size, const TextStyle& style) {
    return size < style.size * SmallestShrink || size <= style.smallestSize;
}

/// Drops characters from the end until those left and an ellipsis take no more than `limit`, in text sizes.
void endWithEllipsis(std::vector<Character>& characters, float limit) {
    const Character ellipsis{U'…', characters.empty() ? std::nullopt : characters.back().color};
    float width = widthOf(characters) + Fonts::advance(ellipsis.code);
    while (!characters.empty() && (width > limit || characters.back().code == U' ')) {
        width -= Fonts::advance(characters.back().code);
        characters.pop_back();
    }
    characters.push_back(ellipsis);
}

/// Every glyph of the faces is wider than this, in text sizes.
constexpr float NarrowestAdvance = 0.1f;
/// The longest character in UTF-8, in a colour tag of its own.
constexpr std::size_t MostBytesPerCharacter = 4 + 24;

/// The most characters that a box can show, whatever their source: so many of the narrowest fill every line that it
/// has room for at the smallest size. None beyond them could be seen within the box, and a text from outside may be
/// far longer than any box. Without a limit on either side, there is none.
std::size_t mostShown(const TextStyle& style, Vec2 room, float unlimited) {
    if (room.x >= unlimited || room.y >= unlimited)
        return std::string::npos;
    const float smallest = style.shrinkToFit ? style.size * SmallestShrink * ShrinkStep : style.size;
    if (smallest <= 0.0f)
        return std::string::npos;
    const float lines = std::floor(room.y / (smallest * std::min(style.lineSpacing, 1.0f))) + 1.0f;
    const float perLine = std::floor(room.x / (smallest * NarrowestAdvance)) + 1.0f;
    return static_cast<std::size_t>(std::min(lines * perLine, 1e7f));
}

/// The text cut to what the box can show, between characters: first its bytes, so that no more is decoded than could
/// be shown, then its characters.
std::vector<Character> shownPart(const std::string& text, bool richText, std::size_t most) {
    if (most == std::string::npos)
        return parse(text, richText);
    std::vector<Character> characters;
    if (most < text.size() / MostBytesPerCharacter) {
        characters = parse(std::string(Utf8::firstBytes(text, most * MostBytesPerCharacter)), richText);
    } else {
        characters = parse(text, richText);
    }
    if (characters.size() > most)
        characters.resize(most);
    return characters;
}

} // namespace

TextLayout::TextLayout(std::string source, const TextStyle& style, Vec2 box)
    : text(std::move(source)), style(style), box(box), size(style.size) {
    constexpr float Unlimited = 1e9f;
    constexpr float Slack = 1.001f; // So that a text fits a box made to its own measure.
    const Vec2 room{box.x > 0.0f ? box.x * Slack : Unlimited, box.y > 0.0f ? box.y * Slack : Unlimited};
    std::vector<Character> parsed = shownPart(text, style.richText, mostShown(style, room, Unlimited));

    std::vector<Run> runs;
    for (;; size = shrunk(size, style)) {
        runs = breakLines(parsed, style.wrap ? room.x / size : Unlimited);
        extent = extentOf(runs, style.lineSpacing) * size;
        if (!style.shrinkToFit || (extent.x <= room.x && extent.y <= room.y) || isSmallest(size, style))
            break;
    }
    if (style.ellipsis && extent.x > room.x) {
        endWithEllipsis(parsed, room.x / size);
        runs = breakLines(parsed, Unlimited);
        extent = extentOf(runs, style.lineSpacing) * size;
    }

    float middle = -0.5f * size;
    for (const Run run : runs) {
        end = {(extent.x - widthOf(run) * size) * style.alignment().x, middle};
        std::u32string& line = lines.emplace_back();
        for (const Character& character : run) {
            characters.push_back({character.code, character.color, {end.x, middle - BaselineBelowMiddle * size}});
            line += character.code;
            end.x += Fonts::advance(character.code) * size;
        }
        middle -= style.lineSpacing * size;
    }
}

} // namespace engine
