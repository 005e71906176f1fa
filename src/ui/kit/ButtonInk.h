#pragma once

#include "helpers/Engine.h"

#include <algorithm>

namespace Tarvend::Quellmoor::inline UI {

/// Keeps a button's caption and glyph in the ink of the face that its rules last gave it: a button whose face turns
/// grey would otherwise keep the outline of its green one.
class ButtonInk : public Component {
public:
    struct Ink {
        Sprite face;
        Color content;
        Color outline;
    };

    Ref<Image> faceImg;
    std::vector<Ref<Label>> labels;
    std::vector<Ref<Image>> glyphs;
    std::vector<Ink> inks;

    void onLateUpdate() override {
        if (faceImg->sprite == _inked)
            return;
        _inked = faceImg->sprite;
        const auto ink = std::ranges::find(inks, _inked, &Ink::face);
        if (ink == inks.end())
            return;
        for (const auto& label : labels) {
            label->color = ink->content;
            label->style.outlineColor = ink->outline;
        }
        for (const auto& glyph : glyphs)
            glyph->color = ink->content;
    }

private:
    Sprite _inked;
};

} // namespace Tarvend::Quellmoor::inline UI
