#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

class QuellmoorGame;

/// The controller of the one scene that is loaded beside "Main": a map or a level.
/// An override of `onCreate` or `onStart` calls the one here.
class ControlScene : public Component {
public:
    // What `Type` gives.
    static constexpr int MapType = 1;
    static constexpr int LevelType = 2;
    static constexpr int EventType = 3;
    static constexpr int HistoryType = 4;

    Ref<Scene> scene;

    virtual int Type() const = 0;
    /// Called before the scene is unloaded.
    virtual void cleanUp() {}

protected:
    /// Takes `scene` and `_app`, and registers with the hub.
    void onCreate() override;
    /// Makes its scene the active one.
    void onStart() override;

    /// The first half of `onCreate`, for a controller that registers later by itself.
    void attachToApp();

    Ref<QuellmoorGame> _app;
};

} // namespace Tarvend::Quellmoor
