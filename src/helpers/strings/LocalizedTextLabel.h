#pragma once

#include "helpers/Engine.h"
#include "helpers/ResourceKey.h"

namespace Tarvend {

class LocalizedStrings;

/// Shows a text of the current bundle from its start on. A text with "{0}" is left to the code that fills it in.
class LocalizedTextLabel : public Component {
public:
    explicit LocalizedTextLabel(ResourceKey stringKey = {}) : stringKey(stringKey) {}

    Ref<Label> targetLabel; ///< By default the label on its own object.
    ResourceKey stringKey;

    /// The label, also before the component is created.
    Label* label() const { return targetLabel ? targetLabel.get() : object().get<Label>(); }

private:
    void onCreate() override { targetLabel = label(); }
    void onStart() override;
};

/// Sets its labels afresh, on request and whenever the language changes.
class BatchUpdateLocalizedLabels : public Component {
public:
    std::vector<Ref<LocalizedTextLabel>> noCRLabels;
    std::vector<Ref<LocalizedTextLabel>> replaceCRLabels; ///< In these, a backslash and an n make a line break.

    void update();

private:
    void onEnable() override;
    void onDisable() override;

    Ref<LocalizedStrings> _strings;
};

} // namespace Tarvend
