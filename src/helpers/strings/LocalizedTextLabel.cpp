/*
 * Puts texts of the current bundle into labels, either one label at its start or whole lists on
 * request and on a language change. Both ways reach the strings through the game instance and
 * leave the labels as they are while there is none.
 */
#include "helpers/strings/LocalizedTextLabel.h"

#include "core/QuellmoorGame.h"
#include "helpers/strings/KDLocalizationManager.h"
#include "helpers/strings/LocalizedStrings.h"

namespace Tarvend {

namespace {

LocalizedStrings* appStrings() {
    const auto& app = Quellmoor::QuellmoorGame::Instance;
    return app ? app->localizedStrings.get() : nullptr;
}

} // namespace

void LocalizedTextLabel::onStart() {
    const LocalizedStrings* strings = appStrings();
    if (!stringKey || !label() || !strings)
        return;
    if (std::string text = strings->Item(stringKey); text.find("{0}") == std::string::npos)
        label()->text = std::move(text);
}

void BatchUpdateLocalizedLabels::update() {
    const LocalizedStrings* strings = appStrings();
    if (!strings)
        return;
    // Empty entries and entries without a label are skipped, so the lists may have gaps.
    for (const auto& entry : noCRLabels)
        if (entry && entry->label())
            entry->label()->text = strings->Item(entry->stringKey);
    for (const auto& entry : replaceCRLabels)
        if (entry && entry->label())
            entry->label()->text = withLineBreaks(strings->Item(entry->stringKey));
}

void BatchUpdateLocalizedLabels::onEnable() {
    // Kept so that `onDisable` unsubscribes from the same object, even if the game instance has
    // changed by then.
    _strings = appStrings();
    if (_strings)
        _strings->OnLanguageChanged.addOnce(this, &BatchUpdateLocalizedLabels::update);
}

void BatchUpdateLocalizedLabels::onDisable() {
    if (_strings)
        _strings->OnLanguageChanged.remove(this, &BatchUpdateLocalizedLabels::update);
}

} // namespace Tarvend
