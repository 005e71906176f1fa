#pragma once

#include "helpers/Engine.h"

namespace Tarvend {

/// Shows a text of the string table whenever it is enabled: `label.add<LocalizationText>("Btn_OK")`.
class LocalizationText : public Component {
public:
    explicit LocalizationText(std::string stringKey = {}) : stringKey(std::move(stringKey)) {}

    Ref<Label> targetLabel; ///< By default the label on its own object.
    std::string stringKey;

private:
    void onEnable() override { show(); }
    void onStart() override { show(); }
    void show();
};

/// A row of the list of languages.
class LanguageItem : public Component {
public:
    Ref<Object> SelectedFrame;
    Ref<Object> NormalFrame;
    Ref<Object> TouchRegion;
    Ref<Label> LanguageText;
    Ref<Label> LocalLanguageText; ///< The language's name in that language.
    Callback<const std::string&> OnChooseLanguageItem;

    void SetData(std::string languageKey, std::string_view selectedLanguage);
    void OnClickButton() { OnChooseLanguageItem(std::string(m_Language)); }
    const std::string& GetSelectedLanguage() const { return m_Language; }

private:
    std::string m_Language;
};

} // namespace Tarvend
