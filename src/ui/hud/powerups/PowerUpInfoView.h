#pragma once

#include "helpers/Engine.h"
#include "ui/kit/DetectTouchEvents.h"

namespace Tarvend::Quellmoor {
struct ItemType;
}

namespace Tarvend::Quellmoor::inline UI {

/// The pages that explain the power-ups. The tutorial of a new power-up shows one of them, and blocks all but its
/// button.
class PowerUpInfoView : public Component {
public:
    std::vector<Ref<CanvasGroup>> pageGroups; ///< Page i explains item i + 1.
    std::vector<Ref<Object>> tutorialBlockers;
    std::vector<Ref<Object>> powerPointers; ///< A point over each page's button.
    Ref<Object> pointerTr;
    float transitTime = 0.5f;
    Ref<Label> pageLabel;
    Ref<Image> fullMask;
    Ref<DetectTouchEvents> fullMaskTrigger; ///< Closes the view.
    Ref<Object> topMask;
    Ref<Object> prevButtonObj, nextButtonObj, closeButtonObj;
    Ref<Object> tutorialHintObj; ///< Stands in for the three buttons.
    /// Keeps the start from turning to the first page, once.
    bool skipStartPage = false;

    void showPage(int idx);
    void nextPage() { turnBy(1); }
    void prevPage() { turnBy(pageCount() - 1); }
    /// -1 when the item has no page.
    int getPageIndex(const ItemType& itemType) const;

    void showTutorialMasks();
    void hideTutorialMasks();
    void hidePointer() { pointerTr->setActive(false); }
    void turnOnOffPageChange(bool isOn);
    void reset();

private:
    void onStart() override;
    void onUpdate() override;

    int pageCount() const { return static_cast<int>(pageGroups.size()); }
    void turnBy(int pages);
    void showOnly(int idx);
    void showPageNumber();

    int _pageIdx = 0;
};

/// Announces a new power-up; it has a page for each.
class PowerUpUnlockedUI : public Component {
public:
    std::vector<Ref<Object>> pages;

    void showpage(int idx);
};

} // namespace Tarvend::Quellmoor::inline UI
