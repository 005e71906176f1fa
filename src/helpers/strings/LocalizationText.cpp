/*
 * Fills labels with texts looked up by key, and sets up one row of a language list, where the row
 * of the selected language swaps its frame and stops taking touches.
 */
#include "helpers/strings/LocalizationText.h"

#include "helpers/strings/KDLocalizationManager.h"

namespace Tarvend {

namespace {

// Falls back to "English" for every name not tested here, so another language needs its own
// branch.
const char* nativeName(std::string_view language) {
    if (language == "Chinese")
        return "简体中文";
    if (language == "German")
        return "Deutsch";
    return language == "French" ? "Français" : "English";
}

} // namespace

void LocalizationText::show() {
    if (!targetLabel)
        targetLabel = object().get<Label>();
    if (!stringKey.empty())
        targetLabel->text = localized(stringKey);
}

void LanguageItem::SetData(std::string languageKey, std::string_view selectedLanguage) {
    m_Language = std::move(languageKey);
    // "German" asks for the text "UI_German".
    LanguageText->text = localized("UI_" + m_Language);
    LocalLanguageText->text = nativeName(m_Language);

    const bool selected = m_Language == selectedLanguage;
    SelectedFrame->setActive(selected);
    NormalFrame->setActive(!selected);
    TouchRegion->setActive(!selected);
}

} // namespace Tarvend
