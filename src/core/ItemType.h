#pragma once

#include "helpers/Engine.h"
#include "helpers/ResourceKey.h"

namespace Tarvend::Quellmoor {

/// The `idx` of each item kind.
namespace ItemIndex {
inline constexpr int Coin = 0;
inline constexpr int Quake = 1;
inline constexpr int AddBalls = 2;
inline constexpr int AddLasers = 3;
inline constexpr int NoSlide = 4;
inline constexpr int Retry = 5;
inline constexpr int Resurrect = 6;
inline constexpr int Stardust = 7;
inline constexpr int StarKey = 8;
inline constexpr int CashCoin = 9;
inline constexpr int IronBall = 10; ///< Has no balance.
inline constexpr int Count = 11;
} // namespace ItemIndex

/// A kind of item or currency.
struct ItemType {
    virtual ~ItemType() = default;

    int idx = 0;
    int cost = 0; ///< Of one, in coins.
    Sprite icon;
    Sprite shopIcon;
    std::string gaResource; ///< Its name in analytics.
    ResourceKey nameKey;
    ResourceKey descKey;
    std::string description;
    std::string name_cn;
};

} // namespace Tarvend::Quellmoor
