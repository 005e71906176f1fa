#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// The busy indicator: a row of dots that light up in turn.
class ProcessingMask : public Component {
public:
    std::vector<Ref<Image>> dots;
    Color onColor = Color::white();
    Color offColor = Color::black();
    float interval = 1.0f;

private:
    void onStart() override;
    void onUpdate() override;
    void showDots() const;

    std::size_t _dotIdx = 0;
    float _ticks = 0.0f;
};

} // namespace Tarvend::Quellmoor::inline UI
