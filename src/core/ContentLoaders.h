#pragma once

// Each area reads its own kinds of asset into the configuration, once a run, when the tuning, items and themes are
// there and before the levels. What the configuration is given pointers to lasts as long as the run.

namespace Tarvend::Quellmoor {

struct CentralConfig;

/// Every theme's `blockList` and `tileList`, and `bossConfig`.
void loadBoardAssets(CentralConfig& config);
/// `ballDefList` and the layer masks.
void loadPlayAssets(CentralConfig& config);
/// `techtreeItemList`, `ballTypeList` and the rewards for friends.
void loadEconomyAssets(CentralConfig& config);

} // namespace Tarvend::Quellmoor
