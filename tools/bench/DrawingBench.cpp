#include "engine/authoring/Node.h"
#include "engine/render/Window.h"
#include "helpers/Engine.h"

#include <benchmark/benchmark.h>

namespace Tarvend {
namespace {

/// Sprites of several pictures, some of them additive, all from one page of the atlas.
void twoThousandSprites(benchmark::State& state) {
    Engine engine(1);
    Window window(Window::Kind::Offscreen, "");
    const Sprite sprites[] = {Sprite("ui/circle"), Sprite("ui/glow"), Sprite("ui/star-on")};
    const Node canvas = Node(SceneLoader::active().root()).canvas("Canvas", 0);
    for (int i = 0; i < 2000; ++i)
        canvas.image("Sprite", rng().pick(sprites))
            .size(24)
            .at(rng().insideUnitCircle() * 340.0f)
            .get<Image>()
            .additive = i % 2;

    for (auto _ : state) {
        state.counters["draw calls"] = window.draw();
        window.present();
    }
}
BENCHMARK(twoThousandSprites)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace Tarvend
