#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/Component.h"

namespace engine {

/// Beside an exclusive canvas, takes the back key that the game does not get meanwhile.
class BackKeyHandler : public Component {
public:
    Action onBack;
};

} // namespace engine
