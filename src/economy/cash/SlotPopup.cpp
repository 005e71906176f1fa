/*
 * Runs a slot whose spin is earned with a rewarded video. Show loads and sorts the prizes,
 * StartSlot_Co draws one after the video and moves the lever, OnAdsRewarded starts the reel, and
 * payPrize sends the grant. The drawn prize waits in m_Coins, which payPrize empties, so it is
 * paid once whether the reel stops or the pop-up is disabled first.
 */
#include "economy/cash/SlotPopup.h"

#include "core/App.h"
#include "services/ads/KDAdsManager.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr float CloseButtonDelay = 2.0f;
constexpr float LeverTime = 0.3f;
constexpr float PulledLeverHeight = 0.8f;
constexpr float SpinTime = 1.5f;
constexpr int FramesPerPrize = 4;
constexpr float PrizeShowTime = 1.3f;
constexpr int TotalWeight = 1000;
// Stands for the first exchange, whatever the configuration says, and for later ones when fewer
// than two tiers are configured.
constexpr ExchangeConfig DefaultTier{.coin = 10'000, .cash = 1};

/// After a first exchange: the highest later tier that the balance reaches, or else the second.
ExchangeConfig laterTier(const std::vector<ExchangeConfig>& tiers, int balance) {
    if (tiers.size() < 2)
        return DefaultTier;
    // Points at tiers[1], which the search leaves out and returns when nothing matches. Tiers must
    // ascend: with 10, 50, 100 and 200 coins, a balance of 120 gives the tier of 100, and a
    // balance of 30 gives that of 50.
    const auto second = std::prev(tiers.rend(), 2);
    return *std::find_if(tiers.rbegin(), second, [&](const ExchangeConfig& tier) { return tier.coin <= balance; });
}

} // namespace

int SlotPopup::prizeFor(const std::vector<SlotConfig>& prizes, int draw) {
    std::int64_t sum = 0;
    for (const SlotConfig& prize : prizes) {
        // With weights 10, 90 and 900, draws 1 to 10 win the first prize, 11 to 100 the second and
        // the rest the third. The list must not be empty, which drawPrize checks.
        sum += prize.per;
        if (sum >= draw)
            return prize.coin;
    }
    return prizes.back().coin;
}

std::string SlotPopup::exchangeHint(const CashConfig& config, int balance, bool hasExchanged) {
    const ExchangeConfig tier = hasExchanged ? laterTier(config.exchange, balance) : DefaultTier;
    // Before a first exchange, a balance of 9,400 lacks 600 coins; exactly 10,000 is enough.
    return balance < tier.coin ? fmt::format("还差{}金币可以提现{}元", tier.coin - balance, tier.cash)
                               : fmt::format("可以提现{}元", tier.cash);
}

void SlotPopup::Show() {
    toogler->openImmediately();
    // Stops a reel still rolling from an earlier showing before the list it reads is cleared.
    stopRoutines();
    startRoutine(delayCloseButton_Co());
    m_RewardTouchRegion->setActive(true);
    m_ListCoins.clear();

    if (const CashConfig* config = QuellmoorGame::Instance->GetCashConfig()) {
        m_ListCoins = config->slot;
        // Puts the smallest weight first, which the texts below quote as the top prize, and the
        // largest last, where prizeFor sends what the weights leave over.
        std::ranges::stable_sort(m_ListCoins, {}, &SlotConfig::per);
        showExchangeHint();
    }
    if (!m_ListCoins.empty()) {
        m_DescriptionText->text = fmt::format("完整观看完视频后，最高可以获得{}金币", m_ListCoins.front().coin);
        m_ScrollText->text = std::to_string(m_ListCoins.front().coin);
    }
    CheckRewardAdButton();
}

void SlotPopup::Hide() {
    toogler->close();
}

// The level's cash coins, and the prize, land while the pop-up is open.
void SlotPopup::onStart() {
    QuellmoorGame::Instance->itemStore->OnAmountChanged.addOnce(this, &SlotPopup::onBalanceChanged);
}

void SlotPopup::onBalanceChanged(int typeIdx, int /*balance*/) {
    if (typeIdx == ItemIndex::CashCoin)
        showExchangeHint();
}

void SlotPopup::showExchangeHint() {
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    if (const CashConfig* config = app.GetCashConfig()) {
        const GameSave& save = *app.gameSave;
        m_ExchangeText->text = exchangeHint(*config, save.itemAmounts[ItemIndex::CashCoin], save.firstExchange != 0);
    }
}

void SlotPopup::onDisable() {
    payPrize();
}

Routine SlotPopup::delayCloseButton_Co() {
    m_CloseButton->setActive(false);
    co_await waitUnscaled(CloseButtonDelay);
    m_CloseButton->setActive(true);
}

void SlotPopup::CheckRewardAdButton() {
    const bool ready = KDAdsManager::Instance().IsRewardedVideoReady();
    m_RewardButton->setActive(ready);
    m_LoadingMask->setActive(!ready);
}

void SlotPopup::OnClickAdsButton() {
    KDAdsManager& ads = KDAdsManager::Instance();
    // When no video starts, the touch region stays on and the player can tap again.
    if (!ads.ShowRewardedVideoAd(RewardScene::AdForSlot))
        return;
    m_RewardTouchRegion->setActive(false);
    ads.OnAdsClosed.addOnce(this, &SlotPopup::offerVideoAgain);
}

/// A video that was broken off has earned no spin, so the button must work again.
void SlotPopup::offerVideoAgain() {
    m_RewardTouchRegion->setActive(true);
}

Routine SlotPopup::StartSlot_Co() {
    KDAdsManager::Instance().OnAdsClosed.remove(this, &SlotPopup::offerVideoAgain);
    drawPrize(); // Before the lever moves, so that closing the pop-up from here on pays it.
    if (live()) {
        co_await moveLever_Co(PulledLeverHeight);
        co_await moveLever_Co(1.0f);
    }
    // Disabling the pop-up during the lever's move has already paid and emptied m_Coins. Without
    // this check OnAdsRewarded would draw and pay a second prize.
    if (m_Coins)
        OnAdsRewarded();
}

Routine SlotPopup::moveLever_Co(float height) {
    const Ref<Tween> move = tweenScale(*m_Puller, {1.0f, height, 1.0f}, LeverTime).ease(Ease::inBack).unscaled();
    while (move && move->running())
        co_await nextFrame();
}

void SlotPopup::OnAdsRewarded() {
    drawPrize();
    if (m_Coins && live())
        startRoutine(roll_Co());
    else
        payPrize();
}

void SlotPopup::drawPrize() {
    // A prize already waiting is kept, so the second call, from OnAdsRewarded, does not draw
    // again.
    if (!m_Coins && !m_ListCoins.empty())
        m_Coins = prizeFor(m_ListCoins, rng().range(1, TotalWeight));
}

Routine SlotPopup::roll_Co() {
    AudioPlayer& audio = *QuellmoorGame::Instance->audioPlayer;
    audio.playOnce(SlotStartSound);
    const float slowAt = Time::real() + SpinTime;
    for (std::size_t position = 0;; co_await nextFrame()) {
        const int shown = m_ListCoins[position % m_ListCoins.size()].coin;
        m_ScrollText->text = std::to_string(shown);
        // Until slowAt the reel steps on every fourth frame, then on each frame until it shows the
        // won amount. That amount came from this list, so one round at most finds it.
        const bool seeking = Time::real() >= slowAt;
        if (seeking && shown == m_Coins)
            break;
        if (seeking || Time::frame() % FramesPerPrize == 0)
            ++position;
    }
    audio.stopOnce(SlotStartSound);
    audio.playOnce(SlotEndSound);
    // Paid before the pause, so closing the pop-up while the result is shown finds nothing left to
    // pay.
    payPrize();
    co_await waitUnscaled(PrizeShowTime);
    Hide();
}

void SlotPopup::payPrize() {
    // Emptied before the event goes out, so a call made while it is handled cannot pay again.
    if (const auto prize = std::exchange(m_Coins, std::nullopt))
        QuellmoorGame::Instance->quickEvent({GameEvents::GrantCashCoinOvertime}, this, {.iv = *prize});
}

} // namespace Tarvend::Quellmoor
