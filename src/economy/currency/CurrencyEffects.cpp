#include "economy/currency/CurrencyEffects.h"

#include "core/App.h"
#include "menus/shop/ShopView.h"
#include "social/challenge/EventChallengeScene.h"
#include "social/friends/InviteDialogs.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr float FlightWait = 0.5f; ///< A count begins when the icon has landed.
constexpr float SecondsPerCoin = 0.003f;
constexpr float ShortestCount = 0.3f;
constexpr float LongestCount = 1.0f;
constexpr int CheatCoins = 100;

QuellmoorGame& app() {
    return *QuellmoorGame::Instance;
}

/// Coins clink at an uneven pace.
void clink(ResourceKey sound) {
    app().audioPlayer->playOnceUnique(sound, rng().range(0.15f, 0.3f));
}

void hideShopTitle() {
    if (app().shopView && app().shopView->IsShowing())
        app().shopView->HideTitle();
}

/// Gives the place that the object had among its siblings.
int lift(Object& object, Object& host) {
    const int place = object.siblingIndex();
    object.setParent(host);
    return place;
}

void putBack(Object& object, Object& host, int place) {
    object.setParent(host);
    object.setSiblingIndex(place);
}

} // namespace

// ---- SimpleCurrencyRewardEffect

void SimpleCurrencyRewardEffect::onStart() {
    _coinStart = coinIconTr->anchoredPosition();
    _crystalStart = crystalIconTr->anchoredPosition();
    _cashCoinStart = cashCoinTr->anchoredPosition();

    EventDispatcher& events = *app().events;
    events.addHandler(GameEvents::GrantDelayedItemReward, this, &SimpleCurrencyRewardEffect::_cmdCoinRewardEffect);
    events.addHandler(GameEvents::GrantCrystalOvertime, this, &SimpleCurrencyRewardEffect::_cmdCrystalRewardEffect);
    events.addHandler(GameEvents::GrantCashCoinOvertime, this, &SimpleCurrencyRewardEffect::_cmdCashCoinRewardEffect);
}

void SimpleCurrencyRewardEffect::onUpdate() {
    if (!_showingTopBar)
        return;
    _showTopBarTicks += Time::unscaledDelta();
    if (_showTopBarTicks >= topBarDuration)
        lowerTopBar();
}

void SimpleCurrencyRewardEffect::onDestroy() {
    creditCashCoins();
}

void SimpleCurrencyRewardEffect::_cmdCoinRewardEffect() {
    if (live())
        fly(*coinIconTr, _coinStart, *coinTargetTr);
}

void SimpleCurrencyRewardEffect::_cmdCrystalRewardEffect() {
    if (!live())
        return;
    hideShopTitle();
    fly(*crystalIconTr, _crystalStart, *crystalTargetTr);
}

void SimpleCurrencyRewardEffect::_cmdCashCoinRewardEffect(const Message& cmd) {
    addToCount(_cashCoinsInFlight, std::max(0, cmd.data.iv));
    if (!live())
        return creditCashCoins();
    hideShopTitle();
    clink(coinSounEffect);
    fly(*cashCoinTr, _cashCoinStart, *cashCoinTargetTr, {this, &SimpleCurrencyRewardEffect::creditCashCoins});
}

void SimpleCurrencyRewardEffect::creditCashCoins() {
    if (_cashCoinsInFlight > 0) {
        app().itemStore->grantCounted(ItemIndex::CashCoin, std::exchange(_cashCoinsInFlight, 0));
        app().saveGame();
    }
}

void SimpleCurrencyRewardEffect::fly(Object& icon, Vec2 from, const Object& target, Action onArrival) {
    raiseTopBar();
    cancelTweens(icon);
    icon.setAnchoredPosition(from);
    icon.setActive(true);
    tweenPosition(icon, target.position(), flyDuration).ease(Ease::outBack).unscaled().onEnd(icon, [&icon, onArrival] {
        icon.setActive(false);
        onArrival();
    });
}

void SimpleCurrencyRewardEffect::raiseTopBar() {
    if (!std::exchange(_showingTopBar, true)) {
        _showTopBarTicks = 0.0f;
        _oldTopBarSiblingIdx = lift(*topBarTr, *newTopBarHostTr);
        _oldCashCoinSiblingIdx = lift(*casCoinShowingTr, *newTopBarHostTr);
        maskObj->setActive(true);
    }
    if (auto* event = app().controlScene.as<EventChallengeScene>())
        event->HideTopBars();
}

void SimpleCurrencyRewardEffect::lowerTopBar() {
    _showingTopBar = false;
    putBack(*casCoinShowingTr, *oldCashCoinHostTr, _oldCashCoinSiblingIdx);
    putBack(*topBarTr, *oldTopBarHostTr, _oldTopBarSiblingIdx);
    maskObj->setActive(false);
    if (auto* event = app().controlScene.as<EventChallengeScene>())
        event->ShowTopBars();
    if (app().shopView)
        app().shopView->ShowTitle();
}

// ---- RewardCountPlaces

void RewardCountPlaces::onStart() {
    _rowOf.assign(kinds.size(), -1);
    for (const Kind& kind : kinds)
        _homes.push_back({kind.counter->anchoredPosition(), kind.extra ? kind.extra->anchoredPosition() : Vec2{},
                          kind.extra ? kind.extra->localScale() : Vec3(1.0f)});
}

bool RewardCountPlaces::showing(const Kind& kind) {
    return kind.counter->active() || (kind.extra && kind.extra->active());
}

/// A count keeps its place while it shows; where the counts stand is decided when the first of them begins.
void RewardCountPlaces::onLateUpdate() {
    if (std::ranges::none_of(kinds, showing))
        _alone = !barPlace->activeInHierarchy() || (barPlaceCovered && barPlaceCovered());
    for (std::size_t index = 0; index < kinds.size(); ++index) {
        if (!showing(kinds[index])) {
            _rowOf[index] = -1;
            standWithTheBar(index);
        } else if (_alone && _rowOf[index] < 0) {
            std::size_t row = 0;
            while (row + 1 < rows.size() && std::ranges::count(_rowOf, static_cast<int>(row)) > 0)
                ++row;
            standAlone(index, row);
        } else if (!_alone) {
            standWithTheBar(index);
        }
        if (_rowOf[index] >= 0)
            fitBacking(kinds[index]);
    }
    look->alpha = _alone && bar->parent() != barPlace.get() ? 0.0f : 1.0f;
}

void RewardCountPlaces::standWithTheBar(std::size_t kind) {
    const Kind& places = kinds[kind];
    places.counter->setAnchoredPosition(_homes[kind].counter);
    if (places.extra) {
        places.extra->setAnchoredPosition(_homes[kind].extra);
        places.extra->setLocalScale(_homes[kind].extraScale);
    }
    for (const Ref<Object>& alone : {places.balance, places.backing})
        if (alone->active())
            alone->setActive(false);
}

void RewardCountPlaces::standAlone(std::size_t kind, std::size_t row) {
    const Kind& places = kinds[kind];
    _rowOf[kind] = static_cast<int>(row);
    places.balance->setAnchoredPosition(rows[row]);
    places.balance->setActive(true);
    places.backing->setActive(true);
    places.counter->setAnchoredPosition(rows[row] + counterOffset);
    if (places.extra) {
        places.extra->setAnchoredPosition(rows[row] + extraOffset);
        places.extra->setLocalScale(extraScale);
    }
}

/// From the balance's left end to the end of the count's text, or of the extra where it shows, at the balance's height;
/// as far as `backingReach` at the least.
void RewardCountPlaces::fitBacking(const Kind& kind) const {
    const auto span = [](const Object& object, float width) {
        const float x = object.anchoredPosition().x;
        return Vec2{x - width / 2, x + width / 2};
    };
    const Object& balance = *kind.balance;
    const Vec2 balanceSpan = span(balance, balance.size().x * balance.localScale().x);
    float right = balanceSpan.y;
    if (const Object& counter = *kind.counter; counter.active())
        if (const Label* text = counter.get<Label>())
            right = std::max(right, counter.anchoredPosition().x + text->preferredSize().x * counter.localScale().x);
    if (kind.extra && kind.extra->active())
        right = std::max(right, span(*kind.extra, kind.extra->size().x * kind.extra->localScale().x).y);
    const float left = balanceSpan.x - backingMargin;
    right = std::max(right + backingMargin, backingReach);
    kind.backing->setAnchoredPosition({(left + right) / 2, balance.anchoredPosition().y});
    kind.backing->setWidth(right - left);
}

// ---- RewardCoinEffect

void RewardCoinEffect::onStart() {
    app().events->addHandler(rewardCommand.eventId, this, &RewardCoinEffect::_cmdRewardCoins);
    app().events->addHandler(rewardCashCoinCommand.eventId, this, &RewardCoinEffect::_cmdRewardCashCoins);
}

void RewardCoinEffect::onUpdate() {
    if (!_coins.open && !_cash.open && Input::keyPressed('C'))
        play(CheatCoins);
}

void RewardCoinEffect::onDestroy() {
    settle();
}

void RewardCoinEffect::_cmdRewardCoins(const Message& cmd) {
    onCompletion.addOnce(this, &RewardCoinEffect::OnRewardCoinComplete);
    play(cmd.data.iv);
}

void RewardCoinEffect::start(Counter& counter, int amount) {
    if (counter.pending == 0)
        counter.shown = 0;
    addToCount(counter.pending, std::max(0, amount));
    if (!live())
        return settle();
    counter.open = true;
    counter.routine.stop();
    counter.routine = startRoutine(count_Co(&counter));
}

Routine RewardCoinEffect::count_Co(Counter* counter) {
    co_await waitUnscaled(FlightWait);
    const int total = counter->pending;
    const float duration = std::clamp(static_cast<float>(total) * SecondsPerCoin, ShortestCount, LongestCount);
    for (float elapsed = 0.0f; elapsed < duration;) {
        co_await nextFrame();
        elapsed += Time::unscaledDelta();
        const auto due = static_cast<int>(std::lround(double{clamp01(elapsed / duration)} * total));
        if (const int step = due - (total - counter->pending); step > 0)
            countStep(*counter, step);
    }
    co_await waitUnscaled(closeWait);
    close(*counter);
}

void RewardCoinEffect::countStep(Counter& counter, int step) {
    counter.pending -= step;
    addToCount(counter.shown, step);
    if (&counter == &_coins) {
        app().itemStore->grantCounted(ItemIndex::Coin, step);
        app().saveGame();
    }
    if (Label* label = labelOf(counter)) {
        label->text = fmt::format("+{}", counter.shown);
        label->object().setActive(true);
    }
    clink(getCoinSfxKey);
}

void RewardCoinEffect::close(Counter& counter) {
    counter.open = false;
    if (Label* label = labelOf(counter))
        label->object().setActive(false);
    if (&counter == &_coins)
        onCoinCompletion();
    if (!_coins.open && !_cash.open)
        onCompletion();
}

/// Credits all the coins that are owed, without the show.
void RewardCoinEffect::settle() {
    if (_coins.pending == 0)
        return;
    app().itemStore->readLocal(); // A restart may come with another save.
    app().itemStore->grantCounted(ItemIndex::Coin, std::exchange(_coins.pending, 0));
    app().saveGame();
}

Label* RewardCoinEffect::labelOf(const Counter& counter) const {
    return (&counter == &_coins ? changeLabel : cashChangeLabel).get();
}

void RewardCoinEffect::OnRewardCoinComplete() {
    onCompletion.remove(this, &RewardCoinEffect::OnRewardCoinComplete);
    if (std::exchange(app().waitForShowInviteFB, false))
        app().FBInviteDialog->Show();
    if (std::exchange(app().waitForRestart, false))
        app().RestartGame();
}

} // namespace Tarvend::Quellmoor
