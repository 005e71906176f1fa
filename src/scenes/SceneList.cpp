/*
 * Ties build indices to the functions that build the scenes. The worlds take 8 to 14 and the trail
 * 15, so changing WorldCount moves the trail's index.
 */
#include "scenes/SceneList.h"

namespace Tarvend::Quellmoor::Scenes {

void defineScenes() {
    defineBoardTemplates();
    definePlayTemplates();

    SceneLoader::define(0, "Title", buildTitleScene);
    SceneLoader::define(1, "Main", buildMainScene);
    SceneLoader::define(2, "Map", buildMapScene);
    SceneLoader::define(3, "Bonus", buildBonusScene);
    SceneLoader::define(4, "HUD", buildHudScene);
    SceneLoader::define(5, "Interim", buildInterimScene);
    SceneLoader::define(6, "Event", buildEventScene);
    SceneLoader::define(7, "History", buildHistoryScene);
    // Each builder holds its own copy of world, as the loop variable is gone afterwards. World 0
    // gets index 8 and the name "World 1".
    for (int world = 0; world < WorldCount; ++world)
        SceneLoader::define(FirstWorldSceneIndex + world, fmt::format("World {}", world + 1),
                            [world](Node root) { buildWorldScene(root, world); });
    SceneLoader::define(TrailSceneIndex, "Trail", buildTrailScene);
}

} // namespace Tarvend::Quellmoor::Scenes
