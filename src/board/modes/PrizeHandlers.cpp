/*
 * Drops, catches and pays out prizes. A gift box draws a kind of prize and emits its particles;
 * each one caught is tallied in winnings, which GiveAwards later grants and hands to the
 * completion display. Cash coins skip the catching and count as soon as they burst.
 */
#include "board/modes/PrizeHandlers.h"

#include "core/App.h"
#include "play/ShootBalls.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/bonus/BonusCompletionDlg.h"
#include "ui/hud/completion/CompletionSequence.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr int MostCoinsInABox = 10;
constexpr int MostCrystalsInABox = 2;

QuellmoorGame& app() {
    return *QuellmoorGame::Instance;
}

} // namespace

void GiftBoxHandler::Init(const LevelConfig&, ShootBalls& shoot) {
    // Takes over shootBalls only; bbm is not set here, and the inherited Score needs it.
    shootBalls = shoot;
    winnings.clear();
    acceptingGifts = true;
}

void GiftBoxHandler::SelectRandomGift(Vec3 at) const {
    const float draw = debug ? debugChance : rng().value();
    // The rarer threshold is tested first, so powerUpChance should be the higher. With 0.6 for
    // crystals and 0.9 for power-ups, 0.95 gives a power-up, 0.7 crystals and 0.5 coins.
    if (draw > powerUpChance)
        SpawnGifts(rng().range(FirstPowerUp, static_cast<int>(particleSystems.size())), 1, at);
    else if (draw > crystalChance)
        SpawnGifts(Crystals, rng().range(1, MostCrystalsInABox + 1), at);
    else
        SpawnGifts(Coins, rng().range(1, MostCoinsInABox + 1), at);
}

void GiftBoxHandler::SpawnGifts(int system, int quantity, Vec3 at) const {
    particleSystems[system]->emitAt(at, quantity);
    app().audioPlayer->playOnce(soundKeys[Burst]);
}

void GiftBoxHandler::CatchItem(Vec3 position, const ItemType& type) {
    if (!acceptingGifts)
        return;
    // Matched by address, so an item type must stay in place while winnings refers to it.
    auto entry = std::ranges::find(winnings, &type, &decltype(winnings)::value_type::first);
    // A new entry starts at 0 because the increment below also counts the first catch.
    if (entry == winnings.end())
        entry = winnings.insert(entry, {&type, 0});
    ++entry->second;

    shootBalls->addGiftScore(position, type.idx);
    const Sounds sound = type.idx == ItemIndex::Coin       ? CoinCaught
                         : type.idx == ItemIndex::Stardust ? CrystalCaught
                                                           : ItemCaught;
    app().audioPlayer->playOnce(soundKeys[sound]);
}

void GiftBoxHandler::GiveAwards(bool oneShot, int broken, int max) {
    // The winnings are not cleared here, so a second call before the next Init would grant them
    // again.
    for (const auto& [item, count] : winnings) {
        if (item->idx == ItemIndex::Stardust)
            app().quickEvent({GameEvents::GrantCrystalOvertime}, this, {.iv = count});
        else
            app().itemStore->grant(item->idx, count);
        Log::info("AWARDED {} {}", count, item->gaResource);
    }
    shootBalls->_gameSceneUI->bonusCompleteEffect->StartBonusCompletion(winnings, oneShot, broken, max);
}

void CashCoinHandler::Init(const LevelConfig&, ShootBalls& shoot) {
    shootBalls = shoot;
    m_TotalCoinCount = 0;
}

void CashCoinHandler::GenerateCashCoins(Vec3 at) {
    // With the default maximum of 5, a brick gives 1 to 4.
    const int count = rng().range(1, m_MaxCashCoinCount);
    m_TotalCoinCount += count;
    cashCoinParticle->emitAt(at, count);
    app().audioPlayer->playOnce(soundKey);
}

void RedPackHandler::ShowRedPack() const {
    shootBalls->_gameSceneUI->completionSequence->openRedPack();
}

} // namespace Tarvend::Quellmoor
