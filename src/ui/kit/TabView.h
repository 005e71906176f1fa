#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// The head of a tab, which stands back while its tab is not the chosen one.
class TabViewTab : public Component {
public:
    Ref<Object> rectTr;
    Ref<Image> icon;
    float offScale = 0.9f;
    Color onColor, offColor;

    void setOnOff(bool isOn) {
        rectTr->setLocalScale(isOn ? 1.0f : offScale);
        icon->color = isOn ? onColor : offColor;
    }
};

/// Holds a tab's head together with the groups that the tab shows.
class TabView : public Component {
public:
    std::vector<Ref<Object>> groupList;
    Ref<TabViewTab> tab;
    std::string viewTag;
};

} // namespace Tarvend::Quellmoor::inline UI
