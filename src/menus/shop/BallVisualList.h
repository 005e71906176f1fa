#pragma once

#include "helpers/Engine.h"
#include "helpers/bus/GameEvents.h"
#include "helpers/bus/Message.h"

namespace Tarvend::Quellmoor::inline UI {

class ShopBallItemButton;

/// Keeps the shop's ball cards in step with the save, counts their trials down, and takes a skin off when its trial is
/// over. It lives outside the shop's view, because trials also end while that is closed.
class BallVisualList : public Component {
public:
    std::vector<Ref<ShopBallItemButton>> buttons; ///< By skin.
    float updateTimerInterval = 1.0f;
    EventAsset startTrialCommand{GameEvents::StartBallTrial};
    EventAsset trialExpiredEvent{GameEvents::BallTrialExpired};

    void RefreshBallItems();
    /// Puts that skin on.
    void updateStatus(int equippedIdx);
    /// Shows the two skins that can only be won, once they are.
    void UpdateChallengeBall();

private:
    void onStart() override;
    void onUpdate() override;
    void updateTrialTimers();
    void _cmdStartTrial();
    void _onGetBall() { RefreshBallItems(); }
    void _onTrialExpired(const Message& msg);

    float _ticks = 0.0f;
};

} // namespace Tarvend::Quellmoor::inline UI
