#pragma once

#include "engine/io/Format.h"
#include "helpers/Engine.h"

#include <array>
#include <map>
#include <optional>

namespace Tarvend {

/// Gives the texts of `assets/strings/localization.csv` by key. The table lasts as long as the run and is read at
/// its first use, so that a text can be asked for before the hub has started.
class KDLocalizationManager : public Component {
public:
    using Row = std::vector<std::string>;
    using Texts = std::map<std::string, std::string, std::less<>>;

    static constexpr std::array AvaliableLanguages{"English", "German", "French", "Chinese"};
    static constexpr const char* DefaultLanguage = "Chinese";

    static inline Ref<KDLocalizationManager> Instance;

    /// "$" and the key, and a warning in the log, when the text is missing or empty.
    static std::string GetText(std::string_view key);
    static std::optional<std::string> TryGetText(std::string_view key);
    static const Texts& allTexts();

    /// Selects the default language, whatever was stored, and reads its column.
    static void ReloadLocalizationSettings();
    static const std::string& GetSelectedLanguage();
    /// Stores the choice and restarts the game.
    static void SetSelectedLanguage(std::string language);

    /// Adds what can be read, and logs the rest.
    static void ParseLocalizationCSVAndAddToRowDic(std::string_view text, std::string_view language);

    /// The language of the user's locale, by its English name.
    static std::string systemLanguage();
    static std::string StringArrayToString(const Row& stringArray);
    static bool IsChinese(std::string_view inputStr);
    static bool HasPunctuation(std::string_view inputStr);
    /// For authors: false when a row is not as long as the header, or repeats a key.
    static bool CheckInLocalizationCSVForAllLanguage(const std::vector<Row>& allTexts);

private:
    struct Table;
    static Table& table();

    void onCreate() override { Instance = this; }
};

/// Turns each backslash and n into a line break.
std::string withLineBreaks(std::string text);

/// The table's text, with the arguments in place of "{0}", "{1}" and so on.
template <class... Args>
std::string localized(std::string_view key, const Args&... arguments) {
    if constexpr (sizeof...(Args) == 0)
        return KDLocalizationManager::GetText(key);
    else
        return formatText(KDLocalizationManager::GetText(key), arguments...);
}

} // namespace Tarvend
