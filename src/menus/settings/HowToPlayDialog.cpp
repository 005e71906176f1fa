/*
 * Shows one help page at a time and hides the arrows that would lead past either end.
 */
#include "menus/settings/HowToPlayDialog.h"

#include "helpers/strings/KDLocalizationManager.h"

namespace Tarvend::Quellmoor::inline UI {

void HowToPlayDialog::showPage(int pageIdx) {
    const int pageCount = static_cast<int>(pageGroups.size());
    // nextPage() and prevPage() pass their index unchecked, so a step too far is ignored here.
    if (pageIdx < 0 || pageIdx >= pageCount)
        return;
    _pageIdx = pageIdx;
    for (int i = 0; i < pageCount; ++i)
        pageGroups[i]->setActive(i == pageIdx);
    // titleList needs an entry for each page.
    titleLabel->text = localized(titleList[pageIdx]);
    pageLabel->text = fmt::format("{}/{}", pageIdx + 1, pageCount);
    for (const auto& part : {prevBtnIcon, prevBtnTouch})
        part->setActive(pageIdx > 0);
    for (const auto& part : {nextBtnIcon, nextBtnTouch})
        part->setActive(pageIdx + 1 < pageCount);
}

} // namespace Tarvend::Quellmoor::inline UI
