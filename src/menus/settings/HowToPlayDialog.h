#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// The pages that explain the game.
class HowToPlayDialog : public Component {
public:
    Ref<Label> titleLabel;
    std::vector<std::string> titleList; ///< A key of the string table for each page.
    std::vector<Ref<Object>> pageGroups;
    Ref<Label> pageLabel;
    Ref<Object> prevBtnIcon, prevBtnTouch;
    Ref<Object> nextBtnIcon, nextBtnTouch;

    void nextPage() { showPage(_pageIdx + 1); }
    void prevPage() { showPage(_pageIdx - 1); }

private:
    void onCreate() override { showPage(0); }
    void showPage(int pageIdx);

    int _pageIdx = 0;
};

} // namespace Tarvend::Quellmoor::inline UI
