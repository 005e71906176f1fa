/*
 * Shows one power-up page at a time, cross-fades between pages and masks the buttons for a
 * tutorial. Both a direct jump and a turn settle through showOnly, which sets visibility, pointer
 * input and the pointer's place together. PowerUpUnlockedUI switches its own pages without a fade.
 */
#include "ui/hud/powerups/PowerUpInfoView.h"

#include "core/ItemType.h"

namespace Tarvend::Quellmoor::inline UI {

void PowerUpInfoView::showPage(int idx) {
    cancelTweens(object());
    _pageIdx = idx;
    showOnly(idx);
    pointerTr->setActive(true);
    showPageNumber();
}

int PowerUpInfoView::getPageIndex(const ItemType& itemType) const {
    // Item 1 has page 0; with 6 pages, item 7 gives 6 and so -1.
    const int page = itemType.idx - 1;
    return page >= 0 && page < pageCount() ? page : -1;
}

void PowerUpInfoView::showTutorialMasks() {
    // Relies on the current page, so showPage has to come first.
    for (int i = 0; i < std::ssize(tutorialBlockers); ++i)
        tutorialBlockers[i]->setActive(i != _pageIdx);
}

void PowerUpInfoView::hideTutorialMasks() {
    for (const auto& blocker : tutorialBlockers)
        blocker->setActive(false);
}

void PowerUpInfoView::turnOnOffPageChange(bool isOn) {
    prevButtonObj->setActive(isOn);
    nextButtonObj->setActive(isOn);
    closeButtonObj->setActive(isOn);
    tutorialHintObj->setActive(!isOn);
    pageLabel->setEnabled(isOn);
}

void PowerUpInfoView::reset() {
    hideTutorialMasks();
    hidePointer();
    turnOnOffPageChange(true);
    fullMask->setEnabled(true);
    fullMaskTrigger->setEnabled(true);
    topMask->setActive(false);
}

void PowerUpInfoView::onStart() {
    // The flag works once and protects a page chosen before the start.
    if (!std::exchange(skipStartPage, false))
        showPage(0);
}

void PowerUpInfoView::onUpdate() {
    if (Input::keyPressed('N'))
        nextPage();
    if (Input::keyPressed('P'))
        prevPage();
}

void PowerUpInfoView::turnBy(int pages) {
    // The index wraps: of 5 pages, going back from 0 gives (0 + 4) % 5 = 4. There must be at least
    // one page.
    const int from = std::exchange(_pageIdx, (_pageIdx + pages) % pageCount());
    cancelTweens(object());
    // Tidies up after an interrupted fade. The old page also keeps the input and the pointer until
    // the new fade ends.
    showOnly(from);
    tween(object(), transitTime)
        .unscaled()
        .onStep(this,
                [this, from](float t) {
                    pageGroups[from]->alpha = 1.0f - t;
                    pageGroups[_pageIdx]->alpha = t;
                })
        .onEnd(this, [this] {
            showOnly(_pageIdx);
            showPageNumber();
        });
}

void PowerUpInfoView::showOnly(int idx) {
    for (int i = 0; i < pageCount(); ++i) {
        pageGroups[i]->alpha = i == idx ? 1.0f : 0.0f;
        pageGroups[i]->blocksPointer = i == idx;
    }
    // Only x follows the page; the pointer keeps its height.
    pointerTr->setPosition(Vec2(powerPointers.at(idx)->position().x, pointerTr->position().y));
}

void PowerUpInfoView::showPageNumber() {
    pageLabel->text = fmt::format("{}/{}", _pageIdx + 1, pageCount());
}

void PowerUpUnlockedUI::showpage(int idx) {
    for (int i = 0; i < std::ssize(pages); ++i)
        pages[i]->setActive(i == idx);
}

} // namespace Tarvend::Quellmoor::inline UI
