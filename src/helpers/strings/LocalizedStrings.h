#pragma once

#include "helpers/Engine.h"
#include "helpers/ResourceKey.h"

namespace Tarvend {

/// The texts of one language, indexed by a key's id.
struct TranslatedStrings {
    std::string name;
    ResourceKey languageKey;  ///< Its id is this bundle's place among the bundles.
    std::string languageName; ///< The device language that it serves.
    std::string culture;
    std::string label;
    std::string font;
    bool bold = false;
    float lineSpacing = 1.25f;
    float relativeSize = 1.0f;
    bool useOutline = true;
    std::vector<std::string> strings;
    ResourceKeySet keySet;

    /// The one bundle that ships: the Chinese column of the string table.
    static const TranslatedStrings& packaged();
};

using StringBundles = std::vector<const TranslatedStrings*>;

/// The display names of the bundles.
class LanguageSet {
public:
    void initialize(const StringBundles& translatedSets);

    int LanguageCount() const { return static_cast<int>(_languageNameList.size()); }
    const std::string& operator[](int idx) const { return _languageNameList.at(idx); }

private:
    std::vector<std::string> _languageNameList;
};

/// Gives texts by key, from the bundle of the current language.
class LocalizedStrings : public Component {
public:
    Event<> OnLanguageChanged;
    LanguageSet Languages;

    /// The first bundle that serves the device's language, any Chinese serving any other; 0 when there is none.
    static int pickLanguage(const StringBundles& bundles, std::string_view systemLanguage);

    /// Only the first call counts.
    void loadLanguages(StringBundles translatedSets, int languageIdx);
    void switchLanguage(ResourceKey languageKey);
    void forceUpdate() const { OnLanguageChanged(); }

    int LanguageIndex() const { return _languageIdx; }
    const TranslatedStrings& getLanguage(int languageId) const { return *_translatedSets.at(languageId); }

    /// Empty for an empty key.
    std::string Item(ResourceKey key) const { return key ? (*this)[key.id] : std::string(); }
    std::string operator[](ResourceKey key) const { return Item(key); }
    const std::string& operator[](int idx) const { return getLanguage(_languageIdx).strings.at(idx); }

private:
    StringBundles _translatedSets;
    int _languageIdx = 0;
};

} // namespace Tarvend
