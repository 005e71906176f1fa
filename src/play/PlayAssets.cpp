/*
 * Loads the ball kinds and sets the collision masks in the config. The bonus level's ball must be
 * the last entry, at index BonusKind.
 */
#include "board/Layers.h"
#include "core/CentralConfig.h"
#include "core/ContentLoaders.h"
#include "engine/io/JsonRecord.h"
#include "play/BallComponents.h"

namespace Tarvend::Quellmoor {

void loadPlayAssets(CentralConfig& config) {
    // The config is given the addresses of these elements, so the vector must outlive their use
    // and not be resized once they are taken.
    static RunLocal<std::vector<BallVisualDef>> kinds;
    *kinds = loadAsset<std::vector<BallVisualDef>>("balls.json");
    if (kinds->size() != BallVisualDef::BonusKind + 1)
        throw StartupError("balls.json: there must be a ball for every skin, and then the bonus level's");
    for (const BallVisualDef& kind : *kinds)
        config.ballDefList.push_back(&kind);

    config.wallOnlyLayers = CollisionLayer::Wall;
    config.fullLayers = CollisionLayer::Wall | CollisionLayer::Brick;
    config.hitLayers = CollisionLayer::Wall | CollisionLayer::Brick | CollisionLayer::Item;
}

} // namespace Tarvend::Quellmoor
