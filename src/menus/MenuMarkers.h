#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// Marks a daily bundle that is there to be taken when the screen starts.
class PendingDailyBundleHighlight : public Component {
public:
    Ref<Object> highlightObj;
    Ref<Object> bundleObj;
    Ref<Image> bundleImg;

    void turnOff() { highlightObj->setActive(false); }

private:
    void onStart() override { startRoutine(check_Co()); }
    Routine check_Co();
};

/// Marks stardust that is still owed for levels completed before there was any.
class PendingCrystalCompensationHighlight : public Component {
public:
    Ref<Object> highlightObj;

    void turnOff() { highlightObj->setActive(false); }

private:
    void onStart() override;
};

/// Shows the last level played, its score and the total of stars.
class ShowPlayerProgression : public Component {
public:
    Ref<Label> levelLabel;
    Ref<Label> scoreLabel;
    Ref<Label> totalStarLabel;

    void update();
};

/// The four buttons at the foot of the map.
class BottomBar : public Component {
public:
    Ref<Object> giftButton;
    Ref<Object> leaderboardButton;
    Ref<Object> shopButton;
    Ref<Object> teachTreeButton;
};

/// Greys a group of buttons out, or brings them back. Each button has its place in all three lists.
class DisableButtons : public Component {
public:
    std::vector<Ref<Object>> normalButtons;
    std::vector<Ref<Object>> grayButtons;
    std::vector<Ref<Object>> touchRegions;

    void SetVariableButtons(bool disable);
};

} // namespace Tarvend::Quellmoor::inline UI
