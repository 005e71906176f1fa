#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// Gives a list of images and a list of texts a theme's colours.
class BatchChangeImageColor : public Component {
public:
    std::vector<Ref<Image>> targetImages;
    std::vector<Ref<Label>> targetTexts;

    void assignColor(Color themedImageColor, Color themedTextColor) const {
        for (const auto& image : targetImages)
            image->color = themedImageColor;
        for (const auto& text : targetTexts)
            text->color = themedTextColor;
    }
};

} // namespace Tarvend::Quellmoor::inline UI
