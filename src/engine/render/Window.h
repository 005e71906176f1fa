#pragma once

#include "engine/base/Math.h"
#include "engine/render/Bitmap.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;
class Renderer;

/// Shows the screen, letterboxed, and feeds the mouse and the keys to the engine.
class Window {
public:
    enum class Kind {
        Desktop,
        Offscreen, ///< Needs no display; one pixel for each canvas unit.
    };

    /// Throws `StartupError`.
    Window(Kind kind, const std::string& title);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Runs frames at the target rate until the window is closed or the game quits.
    void run(Engine& engine);

    /// Draws the running engine's scenes and returns the number of draw calls.
    int draw();
    /// The shapes and characters that the last `draw` put on the screen.
    int shapesDrawn() const;
    /// Shows what was drawn.
    void present();
    /// Draws, and reads the pixels back.
    Bitmap capture();

private:
    void handle(const SDL_Event& event, Engine& engine);
    void handleKey(const SDL_Event& event);
    Rect viewport() const;
    Vec2 toScreen(int x, int y) const;
    void close();

    SDL_Window* _window = nullptr;
    SDL_Renderer* _target = nullptr;
    std::unique_ptr<Renderer> _renderer;
};

} // namespace engine
