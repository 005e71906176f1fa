/*
 * Opens an SDL window with a renderer, drives the frame loop and turns SDL events into engine
 * input. Each pass of the loop waits, handles the pending events, steps the engine, then draws and
 * presents. Drawing, capturing and mouse positions all go through one viewport, the largest
 * centred area of the screen's proportions that fits the output, so that what is seen and what is
 * clicked agree.
 */
#include "engine/render/Window.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/io/StartupError.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

using Signal = Input::Signal::Kind;
using Ticker = std::chrono::steady_clock;

/// As large as the screen is meant to be, or as much of it as the desktop has room for.
glm::ivec2 fittingSize() {
    // Only the height is fitted, and the width follows in proportion: 1000 usable units of height
    // give a factor of about 0.72 and a window of about 517 by 920.
    constexpr float ShareOfDesktop = 0.92f;
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0)
        return Screen::Size;
    return Screen::Size * std::min(1.0f, ShareOfDesktop * desktop.h / Screen::Height);
}

void paste() {
    // SDL hands over ownership of the text, which has to be freed with SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    if (text)
        Input::send({.kind = Signal::Text, .text = text.get()});
}

} // namespace

Window::Window(Kind kind, const std::string& title) {
    const bool desktop = kind == Kind::Desktop;
    // The video driver is chosen during SDL_InitSubSystem, so these hints must come before it. The
    // override priority makes the offscreen driver win over one named in the environment.
    if (!desktop) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw StartupError(std::string("cannot open a window: ") + SDL_GetError());
    // Without a display SDL may settle on its offscreen driver, and the game would run unseen. A
    // driver that the environment asks for is accepted.
    if (desktop && SDL_GetCurrentVideoDriver() == std::string_view("offscreen") && !SDL_getenv("SDL_VIDEODRIVER")) {
        close();
        throw StartupError("cannot open a window: there is no display");
    }

    const glm::ivec2 size = desktop ? fittingSize() : glm::ivec2(Screen::Size);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               desktop ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : 0);
    _target = _window ? SDL_CreateRenderer(_window, -1, desktop ? SDL_RENDERER_PRESENTVSYNC : 0) : nullptr;
    if (!_target) {
        // The message is copied first, since the SDL calls in close() may replace it. A
        // constructor that throws gets no destructor call, hence the explicit close().
        const std::string reason = SDL_GetError();
        close();
        throw StartupError("cannot open a window: " + reason);
    }
    _renderer = std::make_unique<Renderer>(_target);
}

Window::~Window() {
    close();
}

// Tears down in reverse order of creation: the Renderer still points to `_target`, which in turn
// draws into the window. Either pointer may be null when construction stopped half way.
void Window::close() {
    _renderer.reset();
    if (_target)
        SDL_DestroyRenderer(_target);
    if (_window)
        SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::run(Engine& engine) {
    // A little short of a frame, so that where the display sets the pace, sleeping never makes us miss it.
    constexpr double Pace = 0.97;
    for (auto frameStart = Ticker::now(); !Engine::quitRequested();) {
        // The wait counts from the start of the last frame, so time spent working is taken off it.
        // At a rate of 60 it ends 16.2 ms after that start, or at once when the work took longer.
        std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(Pace / Time::targetFrameRate()));
        const auto previousStart = std::exchange(frameStart, Ticker::now());

        for (SDL_Event event; SDL_PollEvent(&event);)
            handle(event, engine);
        engine.step(std::chrono::duration<float>(frameStart - previousStart).count());
        draw();
        present();
    }
}

int Window::draw() {
    // The clear covers the whole output, not just the viewport, which makes the letterbox bars
    // black.
    SDL_SetRenderDrawColor(_target, 0, 0, 0, 255);
    SDL_RenderClear(_target);
    return _renderer->draw(viewport());
}

int Window::shapesDrawn() const {
    return _renderer->shapesDrawn();
}

void Window::present() {
    SDL_RenderPresent(_target);
}

// Draws anew and reads before any present(), because the contents of the back buffer are undefined
// after it. Only the viewport is read, without the bars.
Bitmap Window::capture() {
    draw();
    const Rect area = viewport();
    const SDL_Rect source{roundToInt(area.min.x), roundToInt(area.min.y), roundToInt(area.width()),
                          roundToInt(area.height())};
    Bitmap bitmap(source.w, source.h);
    SDL_RenderReadPixels(_target, &source, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(),
                         bitmap.width * static_cast<int>(sizeof(Bitmap::Pixel)));
    for (Bitmap::Pixel& pixel : bitmap.pixels)
        pixel.a = 255;
    return bitmap;
}

// In output pixels. An output of 1440 by 1600 gives scales of 2 and 1.25; the smaller one makes
// the area 900 by 1600, with a bar of 270 on either side. Rounding keeps the edges on whole
// pixels.
Rect Window::viewport() const {
    glm::ivec2 output{};
    SDL_GetRendererOutputSize(_target, &output.x, &output.y);
    const Vec2 scale = Vec2(output) / Screen::Size;
    const Vec2 size = glm::round(Screen::Size * std::min(scale.x, scale.y));
    const Vec2 corner = glm::floor((Vec2(output) - size) * 0.5f);
    return {corner, corner + size};
}

// The mouse comes in window units, which on a high-density display are larger than pixels, and
// with y pointing down. In a window of 720 by 800 with an output of 1440 by 1600, (360, 200)
// becomes pixel (720, 400), then the fractions 0.5 and 0.25, and with y flipped the canvas point
// (360, 960).
Vec2 Window::toScreen(int x, int y) const {
    glm::ivec2 points{}, pixels{};
    SDL_GetWindowSize(_window, &points.x, &points.y);
    SDL_GetRendererOutputSize(_target, &pixels.x, &pixels.y);
    const Rect area = viewport();
    const Vec2 fraction = (Vec2(x, y) * Vec2(pixels) / Vec2(points) - area.min) / area.size();
    return Screen::Bounds.at({fraction.x, 1.0f - fraction.y});
}

void Window::handle(const SDL_Event& event, Engine& engine) {
    switch (event.type) {
    case SDL_QUIT: Engine::quit(); break;
    case SDL_MOUSEMOTION: Input::send({Signal::Move, toScreen(event.motion.x, event.motion.y)}); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            Input::send({event.button.state == SDL_PRESSED ? Signal::Press : Signal::Release,
                         toScreen(event.button.x, event.button.y)});
        break;
    case SDL_MOUSEWHEEL:
        Input::send({Signal::Wheel, toScreen(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY});
        break;
    case SDL_TEXTINPUT: Input::send({.kind = Signal::Text, .text = event.text.text}); break;
    case SDL_KEYDOWN: handleKey(event); break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            engine.setPaused(event.window.event == SDL_WINDOWEVENT_FOCUS_LOST);
        break;
    default: break;
    }
}

// The order of the tests matters. Backspace precedes the repeat check, so holding it keeps
// sending, while other keys count once per press. Paste precedes the letters, so Ctrl+V does not
// also send a V key.
void Window::handleKey(const SDL_Event& event) {
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_BACKSPACE)
        Input::send({Signal::Backspace});
    else if (event.key.repeat)
        return;
    else if (key == SDLK_ESCAPE)
        Input::send({Signal::Back});
    else if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
        Input::send({Signal::Enter});
    else if (key == SDLK_v && event.key.keysym.mod & KMOD_CTRL)
        paste();
    else if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
        Input::send({.kind = Signal::Key, .text = {static_cast<char>(SDL_toupper(key))}});
}

} // namespace engine
