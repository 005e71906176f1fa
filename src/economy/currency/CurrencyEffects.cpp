#include "economy/currency/CurrencyEffects.h"

#include "core/App.h"
#include "engine/ui/Pointer.h"
#include "menus/shop/ShopView.h"
#include "social/challenge/EventChallengeScene.h"
#include "social/friends/InviteDialogs.h"
#include "ui/kit/OpenCloseDialog.h"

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

namespace {

/// The dialog or, outside one, the canvas that an object is drawn with.
const Object* viewOf(const Object& object) {
    if (const auto* dialog = object.getInParents<OpenCloseDialog>())
        return &dialog->object();
    const auto* canvas = object.getInParents<Canvas>();
    return canvas ? &canvas->object() : nullptr;
}

/// Whether a player sees the object, rather than a view or a mask over it: a press there would reach its own view.
bool onView(const Object& object, Vec2 point) {
    const Object* hit = objectUnderPointer(point);
    return !hit || viewOf(*hit) == viewOf(object);
}

bool holds(const Rect& outer, const Rect& inner) {
    return outer.contains(inner.min) && outer.contains(inner.max);
}

Rect joined(const Rect& a, const Rect& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

/// A text with the picture that it stands on, as a ribbon or a level's disc: its parent's, and those beside it.
Rect plateOf(const Object& label, const Rect& text) {
    Rect plate = text;
    const Object& parent = *label.parent();
    if (parent.get<Image>())
        plate = joined(plate, parent.worldRect());
    for (const Object* sibling : parent.children())
        if (sibling->get<Image>() && sibling->activeInHierarchy() && sibling->worldRect().overlaps(text))
            plate = joined(plate, sibling->worldRect());
    return plate;
}

/// What an object and all below it show, as a count with its picture, or a balance with its worth.
Rect shownArea(const Object& object) {
    Rect area = Rect::around(object.worldRect().centre(), {});
    for (const Graphic* graphic : object.getAllWithin<Graphic>()) {
        const Object& at = graphic->object();
        if (!at.activeInHierarchy())
            continue;
        const auto* label = dynamic_cast<const Label*>(graphic);
        if (label && label->text.empty())
            continue;
        area = joined(area, label ? label->worldTextRect() : at.worldRect());
    }
    return area;
}

} // namespace

void RewardCountPlaces::onStart() {
    _rowOf.assign(kinds.size(), -1);
    _placed.assign(kinds.size(), false);
    for (const Kind& kind : kinds)
        _homes.push_back({kind.counter->anchoredPosition(), kind.extra ? kind.extra->anchoredPosition() : Vec2{},
                          kind.extra ? kind.extra->size() : Vec2{}, kind.backing->size().y});
}

bool RewardCountPlaces::showing(const Kind& kind) {
    return kind.counter->active() || (kind.extra && kind.extra->active());
}

/// A count keeps its place while it shows; where the counts stand is decided when the first of them begins. What a
/// backing covers is seen anew each frame, since a header's texts may come and go meanwhile, as the shop's title.
void RewardCountPlaces::onLateUpdate() {
    const bool anyShows = std::ranges::any_of(kinds, showing);
    if (!anyShows)
        _alone = !barPlace->activeInHierarchy() || (barPlaceCovered && barPlaceCovered());
    bool placing = false;
    for (std::size_t index = 0; index < kinds.size(); ++index)
        placing = placing || (showing(kinds[index]) && !_placed[index]);
    if (placing)
        lookAround({{}, {Screen::Width, Screen::Height}});
    else if (_alone && anyShows)
        lookAround(nearTheBackings());
    for (std::size_t index = 0; index < kinds.size(); ++index) {
        if (!showing(kinds[index])) {
            _rowOf[index] = -1;
            _placed[index] = false;
            goHome(index);
            continue;
        }
        if (!_placed[index]) {
            _placed[index] = true;
            if (_alone) {
                std::size_t row = 0;
                while (row + 1 < rows.size() && std::ranges::count(_rowOf, static_cast<int>(row)) > 0)
                    ++row;
                standAlone(index, row);
            } else {
                standWithTheBar(index);
            }
        }
        if (_rowOf[index] >= 0)
            fitBacking(index);
    }
    look->alpha = _alone && bar->parent() != barPlace.get() ? 0.0f : 1.0f;
}

void RewardCountPlaces::goHome(std::size_t kind) {
    const Kind& places = kinds[kind];
    places.counter->setAnchoredPosition(_homes[kind].counter);
    if (places.extra) {
        places.extra->setAnchoredPosition(_homes[kind].extra);
        places.extra->setSize(_homes[kind].extraSize);
    }
    for (const Ref<Object>& alone : {places.balance, places.backing})
        if (alone->active())
            alone->setActive(false);
}

/// At the first of its places below the bar that covers nothing a player reads or taps, or where none is, at the one
/// that covers least.
void RewardCountPlaces::standWithTheBar(std::size_t kind) {
    goHome(kind);
    const Kind& places = kinds[kind];
    const auto moveBy = [&](Vec2 shift) {
        places.counter->setAnchoredPosition(_homes[kind].counter + shift);
        if (places.extra)
            places.extra->setAnchoredPosition(_homes[kind].extra + shift);
    };
    Vec2 best{};
    float least = std::numeric_limits<float>::infinity();
    for (const Vec2 shift : barShifts) {
        moveBy(shift);
        if (const float covered = coverage(footprint(places)); covered < least) {
            best = shift;
            least = covered;
            if (covered == 0.0f)
                break;
        }
    }
    moveBy(best);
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
        places.extra->setSize(_homes[kind].extraSize * extraScale);
    }
}

/// From the balance's left end to the end of the count's text, or of the extra where it shows, at the balance's height;
/// as far as `backingReach` at the least, and over the whole of every text of the screen that it would cover in part.
void RewardCountPlaces::fitBacking(std::size_t index) const {
    const Kind& kind = kinds[index];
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
    const float height = _homes[index].backingHeight;
    const Vec2 centre{(left + right) / 2, balance.anchoredPosition().y};

    // The texts are measured on the screen, the backing from its anchor.
    Object& backing = *kind.backing;
    backing.setAnchoredPosition(centre);
    const Vec2 fromAnchor = backing.worldRect().centre() - centre;
    Rect area = Rect::around(centre + fromAnchor, {right - left, height});
    for (const Ref<Object>& held : {kind.balance, kind.counter, kind.extra})
        if (held && held->activeInHierarchy())
            area = joined(area, shownArea(*held));
    for (bool grown = true; grown;) {
        grown = false;
        for (const Rect& text : _texts)
            if (area.overlaps(text) && !holds(area, text)) {
                area = joined(area, text);
                grown = true;
            }
    }
    backing.setAnchoredPosition(area.centre() - fromAnchor);
    backing.setSize(area.size());
}

/// Takes what a player taps and reads on the screen as it stands, but for the counts themselves.
void RewardCountPlaces::lookAround(const Rect& near) {
    _buttons.clear();
    _texts.clear();
    _plates.clear();
    const Object& counts = object();
    for (const Scene* scene : SceneLoader::all()) {
        for (const Button* button : scene->root().getAllWithin<Button>()) {
            const Object& at = button->object();
            if (!at.activeInHierarchy() || at.isWithin(counts) || !at.worldRect().overlaps(near) ||
                !onView(at, at.worldRect().centre()))
                continue;
            Rect area = at.worldRect(); // With what it shows beyond its rectangle, as a lock or a badge.
            for (const Image* image : at.getAllWithin<Image>())
                if (image->object().activeInHierarchy())
                    area = joined(area, image->object().worldRect());
            _buttons.push_back(area);
        }
        for (const Label* label : scene->root().getAllWithin<Label>()) {
            const Object& at = label->object();
            if (!at.activeInHierarchy() || label->text.empty() || label->color.a <= 0.0f || at.isWithin(counts))
                continue;
            const Rect text = label->worldTextRect();
            if (text.empty() || !text.overlaps(near) || !onView(at, text.centre()))
                continue;
            _texts.push_back(text);
            _plates.push_back(plateOf(at, text));
        }
    }
}

/// Where the backings that stand now may reach, as they grow over the texts that they meet.
Rect RewardCountPlaces::nearTheBackings() const {
    constexpr float Reach = 160;
    Rect near{};
    for (std::size_t index = 0; index < kinds.size(); ++index)
        if (_rowOf[index] >= 0) {
            const Rect backing = kinds[index].backing->worldRect().grown(Reach);
            near = near.empty() ? backing : joined(near, backing);
        }
    return near;
}

/// How much of what a player reads or taps the area covers: a text counts far more than the button or the picture
/// that holds it, and a place off the screen is never taken.
float RewardCountPlaces::coverage(const Rect& area) const {
    constexpr float Room = 4; // So that a count does not touch what it passes.
    constexpr float ForAText = 100;
    if (!holds({{}, {Screen::Width, Screen::Height}}, area))
        return std::numeric_limits<float>::infinity();
    const Rect reach = area.grown(Room);
    const auto covered = [&](const std::vector<Rect>& all) {
        float sum = 0.0f;
        for (const Rect& other : all)
            if (const Rect common = reach.intersection(other); !common.empty())
                sum += common.width() * common.height();
        return sum;
    };
    return ForAText * covered(_texts) + covered(_plates) + covered(_buttons);
}

/// The count with its picture, as wide as `countWidth` at the least, and the extra, which may show while it stands.
Rect RewardCountPlaces::footprint(const Kind& kind) const {
    const Object& counter = *kind.counter;
    Rect area = counter.worldRect();
    if (const Label* text = counter.get<Label>()) {
        area = text->worldTextRect();
        area.max.x = std::max(area.max.x, area.min.x + countWidth);
    }
    for (const Image* image : counter.getAllWithin<Image>())
        area = joined(area, image->object().worldRect());
    if (kind.extra)
        area = joined(area, kind.extra->worldRect());
    return area;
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
