/*
 * Lists the languages and changes the language once the player has agreed. Rows are made one per
 * key when the dialog is created, and each reports its click to OnClickLanguateItem. That method
 * keeps the key in m_SelectedLanguage, because the message box answers with nothing but a button
 * index.
 */
#include "core/App.h"
#include "helpers/strings/LocalizationText.h"
#include "menus/KDMessageBox.h"
#include "menus/settings/SettingDialog.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor::inline UI {

SettingLanguageDialog::SettingLanguageDialog()
    : m_LanguageKeys(Constants::LANGUAGE_INAPP.begin(), Constants::LANGUAGE_INAPP.end()) {}

void SettingLanguageDialog::onCreate() {
    for (const std::string& key : m_LanguageKeys) {
        auto& row = languageItemTemplete.instantiate(*languageItemRoot).require<LanguageItem>();
        // The language in use is handed to the rows here and not again in Show.
        row.SetData(key, KDLocalizationManager::GetSelectedLanguage());
        row.OnChooseLanguageItem = {this, &SettingLanguageDialog::OnClickLanguateItem};
    }
}

void SettingLanguageDialog::Show() {
    dialogToggle->open();
}

void SettingLanguageDialog::Hide() {
    if (dialogToggle->isOpen())
        dialogToggle->close();
}

void SettingLanguageDialog::OnClickLanguateItem(const std::string& selectedLanguage) {
    m_SelectedLanguage = selectedLanguage;
    const std::string& current = KDLocalizationManager::GetSelectedLanguage();
    // Picking the language already in use asks nothing.
    if (selectedLanguage == current)
        return;
    QuellmoorGame::Instance->MessageBox->ShowMessageBox(
        localized("Btn_Language"),
        localized("UI_ChangeLanguage", localized("UI_" + current), localized("UI_" + selectedLanguage)),
        localized("Btn_OK"), localized("Btn_Cancel"), {this, &SettingLanguageDialog::OnConfirmChangeLanguage}, true,
        true);
}

void SettingLanguageDialog::OnConfirmChangeLanguage(int btnIdx) {
    // With another answer the key just stays stored until the next click overwrites it.
    if (btnIdx == KDMessageBox::Confirmed)
        KDLocalizationManager::SetSelectedLanguage(m_SelectedLanguage);
}

} // namespace Tarvend::Quellmoor::inline UI
