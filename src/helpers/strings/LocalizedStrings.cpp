/*
 * Builds the packaged bundle from the string table, turns text names into keys, and keeps the
 * bundles with the index of the current one. A key's id is a position in `strings`, and a language
 * key's id a position among the bundles, so the order of both lists matters. `loadLanguages` must
 * come before any text is fetched, because the lookup goes through `at`, which throws on an empty
 * list.
 */
#include "helpers/strings/LocalizedStrings.h"

#include "helpers/strings/KDLocalizationManager.h"

namespace Tarvend {

const TranslatedStrings& TranslatedStrings::packaged() {
    static RunLocal<TranslatedStrings> bundle;
    // An unset language key marks a bundle that is still to be filled; setting it at once makes
    // later calls skip the loop.
    if (!bundle->languageKey) {
        bundle->languageKey = {0};
        bundle->name = bundle->languageName = KDLocalizationManager::DefaultLanguage;
        for (const auto& [key, text] : KDLocalizationManager::allTexts()) {
            // Both lists grow in step, so a name and its text share one position.
            bundle->keySet.keys.push_back(key);
            bundle->strings.push_back(text);
        }
        bundle->keySet.assignIds();
    }
    return *bundle;
}

ResourceKey textKey(std::string_view name) {
    const ResourceKey key = TranslatedStrings::packaged().keySet.find(name);
    // An empty name passes without a warning, as it may simply mean "no text".
    if (!key && !name.empty())
        Log::warning("Localization text {} not found", Log::excerpt(name));
    return key;
}

void LanguageSet::initialize(const StringBundles& translatedSets) {
    _languageNameList.clear();
    for (const TranslatedStrings* set : translatedSets)
        _languageNameList.push_back(set->culture.empty() ? set->name : fmt::format("{}-{}", set->name, set->culture));
}

int LocalizedStrings::pickLanguage(const StringBundles& bundles, std::string_view systemLanguage) {
    const auto isChinese = [](std::string_view language) { return language.starts_with("Chinese"); };
    const auto match = std::ranges::find_if(bundles, [&](const TranslatedStrings* bundle) {
        // A device set to "ChineseTraditional" accepts a "ChineseSimplified" bundle if that comes
        // first.
        return bundle->languageName == systemLanguage || (isChinese(bundle->languageName) && isChinese(systemLanguage));
    });
    return match == bundles.end() ? 0 : static_cast<int>(match - bundles.begin());
}

void LocalizedStrings::loadLanguages(StringBundles translatedSets, int languageIdx) {
    if (!_translatedSets.empty())
        return;
    _translatedSets = std::move(translatedSets);
    Languages.initialize(_translatedSets);
    _languageIdx = languageIdx;
}

void LocalizedStrings::switchLanguage(ResourceKey languageKey) {
    // The new index is stored before the event is raised, so listeners already read the new
    // language. Choosing the current one again raises nothing.
    if (std::exchange(_languageIdx, languageKey.id) != languageKey.id)
        OnLanguageChanged();
}

} // namespace Tarvend
