#pragma once

#include "board/modes/CoreHandler.h"

namespace Tarvend::Quellmoor {

struct ItemType;

/// The bonus level: gift boxes drop prizes, and those that have fallen by the end are won.
class GiftBoxHandler : public GameTypeHandler {
public:
    enum Gifts { Coins, Crystals, FirstPowerUp };
    enum Sounds { Burst, CoinCaught, CrystalCaught, ItemCaught };

    std::vector<Ref<ParticleSystem>> particleSystems; ///< By `Gifts`.
    std::array<ResourceKey, 4> soundKeys;             ///< By `Sounds`.
    float crystalChance = 0.0f;                       ///< A draw above this gives crystals instead of coins,
    float powerUpChance = 0.0f;                       ///< and one above this a power-up.
    bool debug = false;                               ///< Every draw is then `debugChance`.
    float debugChance = 0.0f;

    std::vector<std::pair<const ItemType*, int>> winnings; ///< In the order first caught.
    bool acceptingGifts = false;

    void UpdateUI() override {}
    void Init(const LevelConfig& config, ShootBalls& shoot) override;
    void InitGameTypeUI(Object&) override {}

    void SelectRandomGift(Vec3 at) const;
    void CatchItem(Vec3 position, const ItemType& type);
    /// Grants the winnings, without saving, and shows them.
    void GiveAwards(bool oneShot, int broken, int max);

private:
    void SpawnGifts(int system, int quantity, Vec3 at) const;
};

class GiftParticleHelper : public ParticleCatcher {
public:
    Ref<GiftBoxHandler> giftBoxHandler;
    const ItemType* itemType = nullptr;

private:
    void report(Vec3 position) override { giftBoxHandler->CatchItem(position, *itemType); }
};

/// Counts the cash coins that burst from their bricks, in every level but the bonus one.
class CashCoinHandler : public GameTypeHandler {
public:
    Ref<ParticleSystem> cashCoinParticle;
    ResourceKey soundKey;
    int m_MaxCashCoinCount = 5; ///< One brick gives fewer than this.

    void UpdateUI() override {}
    void Init(const LevelConfig& config, ShootBalls& shoot) override;
    void InitGameTypeUI(Object&) override {}

    void GenerateCashCoins(Vec3 at);
    int GetAwards() const { return m_TotalCoinCount; }

private:
    int m_TotalCoinCount = 0;
};

class RedPackHandler : public GameTypeHandler {
public:
    void UpdateUI() override {}
    void InitGameTypeUI(Object&) override {}

    void ShowRedPack() const;
};

} // namespace Tarvend::Quellmoor
