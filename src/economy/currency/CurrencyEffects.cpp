#include "economy/currency/CurrencyEffects.h"

#include "board/Brick.h"
#include "core/App.h"
#include "economy/currency/ItemStockDisplay.h"
#include "economy/currency/StardustAmountDisplay.h"
#include "engine/render/Traversal.h"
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
    if (!_showingTopBar && barPlaceShown && !barPlaceShown())
        return;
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

constexpr float Room = 4;       ///< So that a count does not touch what it passes.
constexpr float SearchStep = 8; ///< Between the places that a count tries.
constexpr float LargestRow =
    0.15f; ///< Of the screen's area: a picture behind texts that is smaller is a row or a plate.

Rect screenRect() {
    return {{}, {Screen::Width, Screen::Height}};
}

/// The dialog or, outside one, the canvas that an object is drawn with.
const Object* viewOf(const Object& object) {
    if (const auto* dialog = object.getInParents<OpenCloseDialog>())
        return &dialog->object();
    const auto* canvas = object.getInParents<Canvas>();
    return canvas ? &canvas->object() : nullptr;
}

Rect joined(const Rect& a, const Rect& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

bool holds(const Rect& outer, const Rect& inner) {
    return outer.contains(inner.min) && outer.contains(inner.max);
}

/// What an object and all below it show, as a count with its picture, or a balance with its worth.
Rect shownArea(const Object& object) {
    std::optional<Rect> area;
    for (const Graphic* graphic : object.getAllWithin<Graphic>()) {
        const Object& at = graphic->object();
        if (!at.activeInHierarchy())
            continue;
        const auto* label = dynamic_cast<const Label*>(graphic);
        if (label && label->text.empty())
            continue;
        const Rect piece = label ? label->worldTextRect() : at.worldRect();
        area = area ? joined(*area, piece) : piece;
    }
    return area.value_or(Rect::around(object.worldRect().centre(), {}));
}

/// What an object paints once it shows, with what below it is meant to show, as a balance's picture beyond its pill.
Rect paintedArea(const Object& root) {
    std::optional<Rect> area;
    for (const Graphic* graphic : root.getAllWithin<Graphic>()) {
        bool shows = true;
        for (const Object* at = &graphic->object(); at && at != &root; at = at->parent())
            shows = shows && at->active();
        const auto* label = dynamic_cast<const Label*>(graphic);
        if (!shows || (label && label->text.empty()))
            continue;
        const Rect piece = label ? label->worldTextRect() : graphic->object().worldRect();
        area = area ? joined(*area, piece) : piece;
    }
    return area.value_or(root.worldRect());
}

/// Where a brick of the board stands on the screen.
void addBricks(std::vector<Rect>& taken) {
    const Camera* camera = Camera::main();
    if (!camera)
        return;
    for (const Scene* scene : SceneLoader::all())
        for (const Brick* brick : scene->root().getAllWithin<Brick>()) {
            const Object& at = brick->object();
            if (!at.activeInHierarchy())
                continue;
            const Rect world = at.worldRect();
            taken.push_back(Rect::spanning(camera->worldToScreen(Vec3(world.min, 0.0f)),
                                           camera->worldToScreen(Vec3(world.max, 0.0f))));
        }
}

} // namespace

RewardCountPlaces::Sight::Sight(const Object* apartFrom) {
    int index = 0;
    traverseScenes([&](const Object& object, const Visual::Inherited& state) {
        if (!state.onCanvas)
            return;
        _drawn[&object] = {state.canvasOrder, index, state.clipped ? std::optional{state.clip} : std::nullopt};
        if (const Image* image = object.get<Image>(); image && image->live() && image->sprite && !image->additive &&
                                                      image->color.a * state.alpha >= 1.0f &&
                                                      !(apartFrom && object.isWithin(*apartFrom)))
            _opaque.push_back({&object,
                               state.clipped ? object.worldRect().intersection(state.clip) : object.worldRect(),
                               state.canvasOrder, index});
        ++index;
    });
}

bool RewardCountPlaces::Sight::seen(const Object& object, Vec2 point) const {
    const auto drawn = _drawn.find(&object);
    if (drawn == _drawn.end() || (drawn->second.clip && !drawn->second.clip->contains(point)))
        return false;
    const auto [order, index, clip] = drawn->second;
    return std::ranges::none_of(_opaque, [&](const Painted& over) {
        return (over.order > order || (over.order == order && over.index > index)) && over.area.contains(point) &&
               !over.object->isWithin(object);
    });
}

void RewardCountPlaces::onStart() {
    _places.assign(kinds.size(), {});
    _widths.assign(kinds.size(), 0.0f);
    _scales.assign(kinds.size(), 1.0f);
    for (const Kind& kind : kinds)
        _homes.push_back({kind.counter->anchoredPosition(), kind.extra ? kind.extra->anchoredPosition() : Vec2{},
                          kind.extra ? kind.extra->size() : Vec2{}, kind.balance->localScale().x,
                          kind.backing->size().y});
}

bool RewardCountPlaces::showing(const Kind& kind) {
    return kind.counter->active() || (kind.extra && kind.extra->active());
}

/// Each frame: a count keeps its place while its balance stands where it did and nothing has come under it. The others
/// take, nearest first, the clear place nearest the balance shown, or where none is shown, one with a balance of
/// their own nearest the top of the screen.
void RewardCountPlaces::onLateUpdate() {
    if (!std::exchange(_begun, true)) // The balances of their own have read what they show by now.
        for (std::size_t index = 0; index < kinds.size(); ++index)
            goHome(index);
    if (!std::ranges::any_of(kinds, showing)) {
        for (std::size_t index = 0; index < kinds.size(); ++index)
            if (_places[index].taken)
                goHome(index);
        return;
    }
    lookAround();
    std::vector<std::size_t> toPlace;
    for (std::size_t index = 0; index < kinds.size(); ++index) {
        const Kind& kind = kinds[index];
        Place& place = _places[index];
        if (!showing(kind)) {
            if (place.taken)
                goHome(index);
            continue;
        }
        if (const Label* text = kind.counter->get<Label>(); text && kind.counter->active())
            _widths[index] = std::max(_widths[index], text->preferredSize().x);
        if (standsStill(index)) {
            standAt(index, place);
            _taken.push_back(place.area);
        } else {
            toPlace.push_back(index);
        }
    }
    while (!toPlace.empty()) {
        std::optional<std::pair<std::size_t, Place>> nearest;
        float least = std::numeric_limits<float>::infinity();
        for (const std::size_t index : toPlace)
            if (const auto [place, distance] = nearestPlace(index); distance < least) {
                least = distance;
                nearest = {index, place};
            }
        const auto [index, place] = nearest.value_or(std::pair{toPlace.front(), nearestPlace(toPlace.front()).first});
        _places[index] = place;
        standAt(index, place);
        _taken.push_back(place.area);
        std::erase(toPlace, index);
    }
}

bool RewardCountPlaces::standsStill(std::size_t index) const {
    const Place& place = _places[index];
    if (!place.taken || !holds(screenRect(), place.area) || !clear(place.area))
        return false;
    constexpr float Rounding = 0.5f;
    if (kinds[index].counter->active() && countWidth(index) > place.countRoom + Rounding)
        return false;
    const std::vector<const Object*> shown = balancesShown(kinds[index]);
    if (!place.beside)
        return shown.empty();
    if (std::ranges::find(shown, place.beside) == shown.end())
        return false;
    // Where it had to stand further than its balance's height, it comes nearer as soon as there is room.
    const Rect balance = shownArea(*place.beside);
    const float apart =
        glm::length(glm::max(glm::max(balance.min - place.area.max, place.area.min - balance.max), Vec2{}));
    const Vec2 needs = sizeOf(index, false, kinds[index].counter->active() ? place.countRoom : 0.0f);
    return !balance.overlaps(place.area) &&
           (apart <= balance.height() + Rounding || !nearestClear(balance, needs, balance.height()));
}

/// With the distance from the balance beside it, or from the top of the screen where it brings its own.
std::pair<RewardCountPlaces::Place, float> RewardCountPlaces::nearestPlace(std::size_t index) const {
    std::pair<Place, float> nearest{{}, std::numeric_limits<float>::infinity()};
    const float room = roomFor(index);
    for (const Object* balance : balancesShown(kinds[index])) {
        const Rect beside = shownArea(*balance);
        const Vec2 size = sizeOf(index, false, room);
        const Rect below{{beside.min.x, beside.min.y - gap - size.y}, {beside.min.x + size.x, beside.min.y - gap}};
        const Rect area = nearestClear(beside, size).value_or(below);
        if (const float distance = glm::length(area.centre() - beside.centre()); distance < nearest.second)
            nearest = {{balance, area, room, true}, distance};
    }
    if (nearest.first.taken)
        return nearest;
    const Rect band{{0, Screen::Height - bandHeight}, {Screen::Width, Screen::Height}};
    const auto topOf = [&](Vec2 size) {
        return Rect::around({Screen::Width / 2, Screen::Height - gap - size.y / 2}, size);
    };
    for (const float scale : {1.0f, 0.8f, 0.65f, 0.5f}) {
        const Vec2 size = sizeOf(index, true, room, scale);
        if (const auto area = nearestClear(band, size))
            return {{nullptr, *area, room, true, scale}, glm::length(area->centre() - topOf(size).centre())};
    }
    return {{nullptr, topOf(sizeOf(index, true, room)), room, true}, 0.0f};
}

void RewardCountPlaces::goHome(std::size_t kind) {
    const Kind& places = kinds[kind];
    _places[kind] = {};
    _widths[kind] = 0.0f;
    places.counter->setAnchoredPosition(_homes[kind].counter);
    places.counter->setLocalScale(1.0f);
    places.balance->setLocalScale(_homes[kind].balanceScale);
    _scales[kind] = 1.0f;
    if (places.extra) {
        places.extra->setAnchoredPosition(_homes[kind].extra);
        places.extra->setSize(_homes[kind].extraSize);
    }
    for (const Ref<Object>& alone : {places.balance, places.backing})
        if (alone->active())
            alone->setActive(false);
}

/// Takes what a player reads or taps on the screen as it stands, but for the counts themselves: the texts seen, also
/// through a shade, the rows and plates that they stand on, the buttons, and the bricks.
void RewardCountPlaces::lookAround() {
    _taken.clear();
    _sight.emplace(&object());
    const Sight& sight = *_sight;
    const Object& counts = object();
    constexpr float ScreenArea = Screen::Width * Screen::Height;
    for (const Scene* scene : SceneLoader::all()) {
        for (const Button* button : scene->root().getAllWithin<Button>()) {
            const Object& at = button->object();
            if (!at.activeInHierarchy() || at.isWithin(counts) || !sight.seen(at, at.worldRect().centre()))
                continue;
            Rect area = at.worldRect(); // With what it shows beyond its rectangle, as a lock or a badge.
            for (const Image* image : at.getAllWithin<Image>())
                if (image->object().activeInHierarchy())
                    area = joined(area, image->object().worldRect());
            _taken.push_back(area);
        }
        for (const Label* label : scene->root().getAllWithin<Label>()) {
            const Object& at = label->object();
            if (!at.activeInHierarchy() || label->text.empty() || label->color.a <= 0.0f || at.isWithin(counts))
                continue;
            const Rect text = label->worldTextRect();
            if (text.empty() || !text.overlaps(screenRect()) || !sight.seen(at, text.centre()))
                continue;
            _taken.push_back(text);
            for (const Object* holder = at.parent(); holder && holder != viewOf(at); holder = holder->parent()) {
                const Rect area = holder->worldRect();
                if (area.width() * area.height() > LargestRow * ScreenArea || area.width() >= Screen::Width)
                    break; // A panel, or a bar across the screen as a header, holds more than a row.
                if (holder->get<Image>())
                    _taken.push_back(area);
            }
            for (const Object* sibling : at.parent()->children()) // The picture that it stands on.
                if (sibling->get<Image>() && sibling->activeInHierarchy() && sibling->worldRect().overlaps(text))
                    _taken.push_back(sibling->worldRect());
        }
    }
    for (const Scene* scene : SceneLoader::all())
        for (const Image* image : scene->root().getAllWithin<Image>()) // A gauge, as a level's stars, with its track.
            if (const Object& at = image->object(); image->fillAmount < 1.0f && at.activeInHierarchy() &&
                                                    !at.isWithin(counts) && sight.seen(at, at.worldRect().centre()))
                _taken.push_back(joined(at.worldRect(), at.parent()->worldRect()));
    addBricks(_taken);
}

/// The balances of the count's kind that the screen shows, but for its own.
std::vector<const Object*> RewardCountPlaces::balancesShown(const Kind& kind) const {
    std::vector<const Object*> shown;
    const auto consider = [&](const Object& at, const Label* amount) {
        if (!amount || !at.activeInHierarchy() || at.isWithin(object()) || !amount->object().activeInHierarchy())
            return;
        const Rect area = shownArea(at);
        if (holds(screenRect(), area) && _sight->seen(amount->object(), amount->worldTextRect().centre()))
            shown.push_back(&at);
    };
    for (const Scene* scene : SceneLoader::all()) {
        for (const ItemStockDisplay* display : scene->root().getAllWithin<ItemStockDisplay>())
            if (display->targetType && display->targetType->idx == kind.item && !display->useList)
                consider(display->object(), display->amountLabel.get());
        for (const StardustAmountDisplay* display : scene->root().getAllWithin<StardustAmountDisplay>())
            if (display->targetType && display->targetType->idx == kind.item)
                consider(display->object(), display->amountLabel.get());
    }
    return shown;
}

/// Of the count in the room given to it, with room for its extra, which may come while it stands, and, where it brings
/// its own balance, with that and their backing.
Vec2 RewardCountPlaces::sizeOf(std::size_t index, bool alone, float countRoom, float scale) const {
    const Kind& kind = kinds[index];
    const float now = _scales[index];
    Vec2 size{countRoom, kind.counter->active() ? shownArea(*kind.counter).height() / now : 0.0f};
    if (kind.extra) {
        const Vec2 extra = _homes[index].extraSize * extraScale;
        size = {size.x + (size.x > 0 ? gap : 0.0f) + extra.x, std::max(size.y, extra.y)};
    }
    if (alone) {
        const Vec2 balance = paintedArea(*kind.balance).size() / now;
        size = {balance.x + gap + size.x + 2 * backingMargin,
                std::max(_homes[index].backingHeight, std::max(balance.y, size.y))};
    }
    return size * scale;
}

/// The room that a count is given when it takes a place, at its own size: a little more than it needs, as a digit may
/// be wider than the one before it.
float RewardCountPlaces::roomFor(std::size_t index) const {
    return kinds[index].counter->active() ? countWidth(index) * DigitSlack : 0.0f;
}

/// The count with its picture at its own size, as wide as the widest that its text has been while it shows.
float RewardCountPlaces::countWidth(std::size_t index) const {
    const Object& counter = *kinds[index].counter;
    const float now = _scales[index];
    const float text = counter.get<Label>()->worldTextRect().width() / now;
    return shownArea(counter).width() / now + std::max(0.0f, _widths[index] - text);
}

/// Whether the area is on the screen and keeps clear of all that is taken, but for `apartFrom`: a count's own place.
bool RewardCountPlaces::clear(const Rect& area, std::optional<Rect> apartFrom) const {
    if (!holds(screenRect(), area))
        return false;
    const Rect reach = area.grown(Room);
    return std::ranges::none_of(_taken, [&](const Rect& other) { return other != apartFrom && reach.overlaps(other); });
}

/// The clear place nearest the anchor, as a balance, and no further from it than `reach`: the gap between them counts,
/// and a place above it a little more, so that of two as near, the one beside it or below it is taken. None where the
/// screen has no clear place.
std::optional<Rect> RewardCountPlaces::nearestClear(const Rect& anchor, Vec2 size, float reach,
                                                    std::optional<Rect> apartFrom) const {
    std::optional<Rect> best;
    float nearest = std::numeric_limits<float>::infinity();
    const auto consider = [&](Vec2 min) {
        const Rect area{min, min + size};
        const float apart = glm::length(glm::max(glm::max(anchor.min - area.max, area.min - anchor.max), Vec2{}));
        constexpr float Centring = 1e-3f; // Of two places as near, the one more level with its middle.
        float distance = apart + Centring * glm::length(area.centre() - anchor.centre());
        if (area.min.y > anchor.max.y)
            distance += anchor.height();
        if (apart <= reach && distance < nearest && clear(area, apartFrom)) {
            nearest = distance;
            best = area;
        }
    };
    // Beside it, level with it, below it and above it, at each end and the middle; then the screen, on a grid that
    // starts at the anchor.
    for (float apart = gap; apart <= std::max(gap, std::min(reach, anchor.height())); apart += SearchStep / 2)
        for (const Vec2 min :
             {Vec2{anchor.max.x + apart, anchor.centre().y - size.y / 2},
              Vec2{anchor.min.x - apart - size.x, anchor.centre().y - size.y / 2},
              Vec2{anchor.min.x, anchor.min.y - apart - size.y},
              Vec2{anchor.centre().x - size.x / 2, anchor.min.y - apart - size.y},
              Vec2{anchor.max.x - size.x, anchor.min.y - apart - size.y}, Vec2{anchor.min.x, anchor.max.y + apart}})
            consider(min);
    const Rect within = Rect{anchor.min - size - reach, anchor.max + reach}.intersection(screenRect());
    const Vec2 origin{anchor.min.x, anchor.min.y - gap - size.y};
    for (float y = origin.y - std::floor((origin.y - within.min.y) / SearchStep) * SearchStep;
         y + size.y <= Screen::Height && y <= within.max.y; y += SearchStep)
        for (float x = origin.x - std::floor((origin.x - within.min.x) / SearchStep) * SearchStep;
             x + size.x <= Screen::Width && x <= within.max.x; x += SearchStep)
            consider({x, y});
    return best;
}

/// Moves the count, its extra and, where it brings one, its balance and their backing into the area.
void RewardCountPlaces::standAt(std::size_t index, const Place& place) {
    const Kind& kind = kinds[index];
    const Rect& area = place.area;
    const float scale = place.scale;
    const auto moveTo = [](Object& object, const Rect& now, Vec2 min) {
        object.setAnchoredPosition(object.anchoredPosition() + (min - now.min));
    };
    _scales[index] = scale;
    kind.counter->setLocalScale(scale);
    float left = area.min.x;
    if (!place.beside) {
        left += backingMargin * scale;
        kind.backing->setActive(true);
        kind.balance->setActive(true);
        Object& backing = *kind.backing;
        backing.setSize(area.size());
        moveTo(backing, backing.worldRect(), area.min);
        Object& balance = *kind.balance;
        balance.setLocalScale(_homes[index].balanceScale * scale);
        const Rect shown = paintedArea(balance);
        moveTo(balance, shown, {left, area.centre().y - shown.height() / 2});
        left += shown.width() + gap * scale;
    } else {
        for (const Ref<Object>& own : {kind.balance, kind.backing})
            if (own->active())
                own->setActive(false);
    }
    if (kind.counter->active()) {
        const Rect count = shownArea(*kind.counter);
        moveTo(*kind.counter, count, {left, area.centre().y - count.height() / 2});
    }
    if (place.countRoom > 0)
        left += (place.countRoom + gap) * scale;
    if (kind.extra && kind.extra->active()) {
        Object& extra = *kind.extra;
        extra.setSize(_homes[index].extraSize * extraScale * scale);
        const Rect shown = extra.worldRect();
        moveTo(extra, shown, {left, area.centre().y - shown.height() / 2});
    }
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

/// The cash coins are credited as their icon lands, so that is when their count has brought them.
void RewardCoinEffect::onLateUpdate() {
    if (_cash.open && cashOnItsWay)
        showToCome(labelOf(_cash), cashOnItsWay());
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
    showToCome(labelOf(counter), counter.pending);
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
    if (&counter == &_coins || !cashOnItsWay)
        showToCome(labelOf(counter), counter.pending);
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
