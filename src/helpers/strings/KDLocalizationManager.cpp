/*
 * Reads one language column of a CSV file into a map from key to text and answers lookups from it.
 * The first call to `table` loads the default language, and parsing then fills the same table
 * through `addRow`. Rows that cannot be used are logged and skipped, so one bad line does not cost
 * the rest. The other functions handle the stored language choice and check texts or the CSV
 * itself.
 */
#include "helpers/strings/KDLocalizationManager.h"

#include "core/Constants.h"
#include "core/QuellmoorGame.h"
#include "engine/io/Csv.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Utf8.h"

#include <chrono>
#include <set>

namespace Tarvend {

using Quellmoor::Constants::GAME_LANGUAGE;

namespace {

using CodeRange = std::pair<char32_t, char32_t>;

// Compares whole code points, not bytes, and counts both ends of a range as inside it. One
// matching character is enough.
bool containsAnyOf(std::string_view text, std::initializer_list<CodeRange> ranges) {
    return std::ranges::any_of(Utf8::decode(text), [&](char32_t code) {
        return std::ranges::any_of(ranges,
                                   [code](CodeRange range) { return range.first <= code && code <= range.second; });
    });
}

} // namespace

struct KDLocalizationManager::Table {
    std::string m_SelectedLanguage;
    Texts m_RowDic;

    void load() {
        // Must be set before parsing: the parser calls `table`, which would start another load for
        // as long as the language is empty.
        m_SelectedLanguage = DefaultLanguage;
        m_RowDic.clear();
        if (const auto text = Files::read(Files::resourcePath("strings/localization.csv")))
            ParseLocalizationCSVAndAddToRowDic(*text, m_SelectedLanguage);
        else
            Log::error("从Resources文件夹下加载Localization.csv失败");
    }

    void addRow(const Row& row, std::size_t rowNumber, std::size_t column) {
        // A text in column 4 needs a row of at least 5 fields. This also turns away rows with no
        // fields, so `front` below has something to return.
        if (row.size() <= column)
            return Log::error("Localization.csv第({})行，数据为({}), 它的列数({})应该大于({})", rowNumber,
                              StringArrayToString(row), row.size(), column);
        const std::string& key = row.front();
        if (key.empty())
            return;
        // An empty text is logged but still stored. `TryGetText` treats it as missing, yet its key
        // is taken, so a later row with the same key is refused.
        if (row[column].empty())
            Log::error("Localization.csv第({})行，数据为({}), 它有为空的项", rowNumber, StringArrayToString(row));
        // `emplace` does not overwrite, so the first row with a key wins.
        if (!m_RowDic.emplace(key, withLineBreaks(row[column])).second)
            Log::error("Localization.csv中出现重复的本地化key:{}", key);
    }
};

KDLocalizationManager::Table& KDLocalizationManager::table() {
    static RunLocal<Table> table;
    // An empty language marks a table that has not been loaded yet.
    if (table->m_SelectedLanguage.empty())
        table->load();
    return *table;
}

const KDLocalizationManager::Texts& KDLocalizationManager::allTexts() {
    return table().m_RowDic;
}

std::string KDLocalizationManager::GetText(std::string_view key) {
    if (auto text = TryGetText(key))
        return *text;
    Log::warning("Localization text {} not found", Log::excerpt(key));
    // A missing key "menu_start" shows up as "$menu_start".
    return fmt::format("${}", key);
}

std::optional<std::string> KDLocalizationManager::TryGetText(std::string_view key) {
    const auto entry = allTexts().find(key);
    if (entry == allTexts().end() || entry->second.empty())
        return std::nullopt;
    // Hands out a copy, which stays valid when the table is loaded again.
    return entry->second;
}

void KDLocalizationManager::ReloadLocalizationSettings() {
    // The stored or system language is only logged here and has no say in the selection below.
    if (Preferences::has(GAME_LANGUAGE))
        Log::info("Language cache '{}' detected", Preferences::getString(GAME_LANGUAGE));
    else
        Log::info("System language '{}' detected", systemLanguage());
    Preferences::setString(GAME_LANGUAGE, DefaultLanguage);
    Preferences::flush();
    Log::info("LocalizationSettings: Active language is {}", DefaultLanguage);
    table().load();
}

const std::string& KDLocalizationManager::GetSelectedLanguage() {
    return table().m_SelectedLanguage;
}

void KDLocalizationManager::SetSelectedLanguage(std::string language) {
    // Stored and flushed before the restart, and before `language` is moved from. The rows already
    // loaded are not changed here.
    Preferences::setString(GAME_LANGUAGE, language);
    Preferences::flush();
    table().m_SelectedLanguage = std::move(language);
    Quellmoor::QuellmoorGame::Instance->RestartGame();
}

// Adds to the rows already present without clearing them, so keys loaded earlier keep their text.
// `load` clears the table first.
void KDLocalizationManager::ParseLocalizationCSVAndAddToRowDic(std::string_view text, std::string_view language) {
    const auto start = std::chrono::steady_clock::now();
    // Text that fails to parse is treated like text without rows.
    const std::vector<Row> rows = parseCsv(text).value_or(std::vector<Row>());
    if (rows.empty())
        return Log::error("Localization.csv的行数为0，初始化本地化数据失败。");
    const Row& header = rows.front();
    // With the header "key,English,German,French,Chinese", "Chinese" gives 4. A language that is
    // not found gives the header's length, which the next test catches.
    const std::size_t column = std::ranges::find(header, language) - header.begin();
    if (column == header.size())
        return Log::error("Localization.csv中，未找到语言为({})的数据，初始化本地化数据失败", language);

    // Starts at 1 to pass over the header, so the row numbers in the log count the header as 0.
    for (std::size_t number = 1; number < rows.size(); ++number)
        table().addRow(rows[number], number, column);
    const std::chrono::duration<float> taken = std::chrono::steady_clock::now() - start;
    Log::info("Localization text [{}] loaded, total string count is: {}. "
              "Finish ParseLocalizationCSVAndAddToRowDic in {:.4f}s",
              language, allTexts().size(), taken.count());
}

std::string KDLocalizationManager::systemLanguage() {
    // The first matching prefix wins, so the longer "zh_TW" and "zh_HK" must stand before "zh".
    // "zh_CN.UTF-8" falls through to "zh" and gives "ChineseSimplified", while "C" matches nothing
    // and gives "Unknown".
    constexpr std::pair<std::string_view, const char*> Locales[] = {{"zh_TW", "ChineseTraditional"},
                                                                    {"zh_HK", "ChineseTraditional"},
                                                                    {"zh", "ChineseSimplified"},
                                                                    {"de", "German"},
                                                                    {"fr", "French"},
                                                                    {"en", "English"}};
    if (const char* locale = std::getenv("LANG"))
        for (const auto& [prefix, language] : Locales)
            if (std::string_view(locale).starts_with(prefix))
                return language;
    return "Unknown";
}

// Quotes each field, so that empty ones show in the log, and leaves a space after the last.
std::string KDLocalizationManager::StringArrayToString(const Row& stringArray) {
    std::string text;
    for (const std::string& field : stringArray)
        text += fmt::format("\"{}\" ", field);
    return text;
}

// True as soon as one character lies in the range, so mixed text such as "abc中" counts. Ideographs
// outside it, such as U+3400, do not.
bool KDLocalizationManager::IsChinese(std::string_view inputStr) {
    return containsAnyOf(inputStr, {{0x4E00, 0x9FBB}});
}

bool KDLocalizationManager::HasPunctuation(std::string_view inputStr) {
    // These are the ASCII signs around the digits and letters. The space, 0x20, counts as one of
    // them.
    return containsAnyOf(inputStr, {{0x20, 0x2F}, {0x3A, 0x40}, {0x5B, 0x60}, {0x7B, 0x7E}}) ||
           containsAnyOf(inputStr, {{0x3000, 0x303F}, {0xFE30, 0xFE4F}}) ||
           containsAnyOf(inputStr, {{0xFF00, 0xFF0F}, {0xFF1A, 0xFF20}, {0xFF3B, 0xFF40}, {0xFF5B, 0xFFEF}});
}

bool KDLocalizationManager::CheckInLocalizationCSVForAllLanguage(const std::vector<Row>& allTexts) {
    bool sound = true;
    std::set<std::string> keys;
    for (std::size_t number = 1; number < allTexts.size(); ++number) {
        const Row& row = allTexts[number];
        // The insert also records the key for the rows that follow. Empty keys are not compared,
        // but the length of their rows is still checked.
        const bool repeated = !row.empty() && !row.front().empty() && !keys.insert(row.front()).second;
        if (repeated || row.size() != allTexts.front().size()) {
            Log::error("Localization.csv row {} is repeated or of the wrong length: {}", number,
                       StringArrayToString(row));
            sound = false;
        }
    }
    Log::info("对Localization.csv检查完毕，这个工作只在Editor中进行");
    return sound;
}

std::string withLineBreaks(std::string text) {
    constexpr std::string_view Escape = "\\n";
    // The search resumes where the break was put in. A line break holds no backslash, so it cannot
    // match again, and each replacement shortens the text by one character.
    for (auto at = text.find(Escape); at != std::string::npos; at = text.find(Escape, at))
        text.replace(at, Escape.size(), "\n");
    return text;
}

} // namespace Tarvend
