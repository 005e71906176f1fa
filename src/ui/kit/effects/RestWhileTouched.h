#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// Takes a demonstration of a gesture off the screen while the finger is down, so that it never moves over what the
/// finger itself does, and brings it back when the finger lifts.
class RestWhileTouched : public Component {
public:
    Ref<Object> demonstration;

private:
    void onUpdate() override {
        const Input::Pointer touch = Input::pointer();
        const bool down = touch.held && !touch.released;
        if (demonstration->active() == down)
            demonstration->setActive(!down);
    }
    void onDisable() override { demonstration->setActive(true); }
};

} // namespace Tarvend::Quellmoor::inline UI
