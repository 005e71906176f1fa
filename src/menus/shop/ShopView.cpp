/*
 * Runs the shop, which opens folded, with one featured small card and a button that reveals the
 * rest. onCreate notes where each small card sits, so that showMore can put back those that were
 * moved. _isOpen and _isClickMore steer this: adjustCards and showMore act while the shop is open
 * and not yet expanded, and close resets both. The booster display is read from the save once a
 * second, whoever changes the amount.
 */
#include "menus/shop/ShopView.h"

#include "core/App.h"
#include "core/ControlScene.h"
#include "helpers/bus/TriggerMessage.h"
#include "menus/MenuReports.h"
#include "services/analytics/AnalyticsSenders.h"
#include "ui/kit/OpenCloseDialog.h"
#include "ui/kit/layout/AdjustForIPhoneX.h"
#include "ui/kit/layout/SizeAdjusters.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

constexpr int FeaturedSmallSlot = 3;
constexpr std::array WithdrawnLargeSlots{0, 5};
// These are indices into smallCardGroup, so it needs at least 13 cards.
constexpr std::array MovableSmallSlots{0, 2, 6, 7, 12}; // These may have been put elsewhere, for an offer.
constexpr float BoosterRefreshTime = 1.0f;
constexpr Color Greyed{0.5f, 0.5f, 0.5f};

bool isInScene(int type) {
    // There may be no scene at the moment; that counts as being in neither.
    const Ref<ControlScene> scene = QuellmoorGame::Instance->controlScene;
    return scene && scene->Type() == type;
}

void showSlots(const std::vector<Ref<Object>>& slots, const std::vector<bool>& shown) {
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i]->setActive(shown.at(i));
}

} // namespace

void ShopView::onCreate() {
    // A list that is too short is replaced, not extended: 2 flags for 13 cards become 13 times
    // false.
    if (smallGroupActive.size() < smallCardGroup.size())
        smallGroupActive.assign(smallCardGroup.size(), false);
    for (const auto& slot : smallCardGroup) {
        // Both lists run parallel to smallCardGroup and must be taken before a card is moved.
        smallGroupParents.emplace_back(slot->parent());
        smallGroupSiblings.push_back(slot->siblingIndex());
    }
}

void ShopView::onStart() {
    showBooster();
    adjustForNotch->checkAndAdjustTop({});
    // Comes last: the object has to be active for its start to run at all.
    object().setActive(false);
}

void ShopView::onUpdate() {
    _refreshTicks += Time::unscaledDelta();
    if (_refreshTicks >= BoosterRefreshTime) {
        _refreshTicks -= BoosterRefreshTime;
        showBooster();
    }
}

// The tab asked for is ignored; the shop opens on the coin tab.
void ShopView::open(int /*tabIndex*/) {
    if (isInScene(ControlScene::LevelType)) {
        MenuReports::shopOpenedInLevel();
        object().require<SendOpenInGameShopViewAnalytics>().send(CoinTab);
    }
    largeItemGroupPadding->checkForPadding();
    dialogToggle->openShopImmediately();
    // Has to precede adjustCards, which returns at once while _isOpen is false.
    _isOpen = _isShowing = true;
    adjustCards();
    for (int i = 0; i < std::ssize(smallCardGroup); ++i)
        smallCardGroup[i]->setActive(i == FeaturedSmallSlot);
    moreButton->setActive(true);
    showBooster();
    OnTabChange(CoinTab);
}

void ShopView::close() {
    dialogToggle->closeShopImmediatly();
    object().require<TriggerMessage>().trigger(shopViewCloseEvent);
    // Clearing _isClickMore makes the next opening start folded again.
    _isOpen = _isShowing = _isClickMore = false;
}

void ShopView::adjustCards() {
    if (_isClickMore || !_isOpen)
        return;
    for (const int slot : WithdrawnLargeSlots) {
        largeCardGroup[slot]->setActive(false);
        // The flag goes too, or showMore would bring the withdrawn card back.
        largeGroupActive[slot] = false;
    }
}

void ShopView::OnTabChange(int tabIndex) {
    for (int i = 0; i < std::ssize(shopTabs); ++i) {
        shopTabs[i]->setActive(i == tabIndex);
        // The chosen tab swaps its clickable parts for its selected look; the others do the
        // reverse.
        shopTabItems[i]->setActive(i != tabIndex);
        shopTabButtons[i]->setActive(i != tabIndex);
    }
    shopScroll->content = shopTabContents.at(tabIndex);
    // Otherwise the momentum of the old tab's scrolling would carry over to the new content.
    shopScroll->stopMovement();
}

void ShopView::ClickMoreBtn() {
    Log::info("[ShopView] ClickMoreBtn");
    if (isInScene(ControlScene::MapType))
        MenuReports::shopExpanded();
    showMore();
    // Set after showMore, which does nothing once this is true.
    _isClickMore = true;
}

void ShopView::showMore() {
    if (_isClickMore || !_isOpen)
        return;
    moreButton->setActive(false);
    showSlots(largeCardGroup, largeGroupActive);
    showSlots(smallCardGroup, smallGroupActive);
    for (const int slot : MovableSmallSlots) {
        // The parent comes first, because a sibling index counts within the current parent.
        smallCardGroup[slot]->setParent(*smallGroupParents[slot], false);
        smallCardGroup[slot]->setSiblingIndex(smallGroupSiblings[slot]);
    }
}

void ShopView::showBooster() {
    const int amount = QuellmoorGame::Instance->gameSave->stardustBoosterAmount;
    boosterAmountLabel->text = std::to_string(amount);
    activeGroup->setActive(amount > 0);
    // The exact opposite of the line above, so one of the two groups shows at a time; 0 counts as
    // inactive.
    inactiveGroup->setActive(amount <= 0);
}

void ShopView::SetRewardAdsFreeCoinButton(bool hasFreeCoin, int freeCount) {
    Log::info("SetRewardAdsFreeCoinButton hasFreeCoin: {}", hasFreeCoin ? "True" : "False");
    // The button's parts are found by their names, so renaming one in the layout means renaming it
    // here.
    const Object& button = *rewardAdsForCoinButton->find("New Dialog Buttons");
    button.find("Touch Region")->setActive(hasFreeCoin);
    for (const char* part : {"Button Frame", "Button Frame/Image", "Button Frame/Label"})
        button.find(part)->require<Graphic>().color = hasFreeCoin ? Color::white() : Greyed;
    // The bubble follows the count alone, even while the button is greyed out.
    button.find("Button Frame/Bubble")->setActive(freeCount > 0);
    button.find("Button Frame/Bubble/Count")->require<Label>().text = std::to_string(freeCount);
}

void ShopView::checkForTopBanner(Vec2 bannerSize) {
    adjustForNotch->checkAndAdjustTop(bannerSize);
}

void ShopView::removeTopBanner() {
    // An empty size gives the banner's room back; a hidden shop is left as it is.
    if (object().active())
        adjustForNotch->checkAndAdjustTop({});
}

void ShopButtonToggle::turnOnOff(bool isOn) {
    iconObj->setActive(isOn);
    touchObj->setActive(isOn);
}

} // namespace Tarvend::Quellmoor::inline UI
