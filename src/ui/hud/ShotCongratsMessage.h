#pragma once

#include "helpers/Engine.h"
#include "helpers/ResourceKey.h"

namespace Tarvend::Quellmoor {
class ShootBalls;
struct ShotStats;
} // namespace Tarvend::Quellmoor

namespace Tarvend::Quellmoor::inline UI {

/// The praise after a good shot. The turn waits until it is over.
class ShotCongratsMessage : public Component {
public:
    struct MessageDef {
        int index = -1; ///< Into `messageKeysList`.
        int priority = -1;
    };

    Ref<Label> messageLabel;
    Ref<Animator> animCtrl; ///< Its clip "Congrats" ends with `onCompletion`.
    ResourceKey good, better, best;
    std::vector<std::string> messageKeysList;
    std::vector<float> bonusScoreThresholds;
    std::vector<MessageDef> scoreBasedMessages;
    std::vector<float> savingRatioThresholds; ///< Of the damage to threatening bricks, for each ball.
    std::vector<MessageDef> savingMessages;

    Ref<ShootBalls> control;
    int pendingRecordScore = -1;

    /// True when the shot earned a message.
    bool checkAndShow(const ShotStats& shotStats, int levelBrickCount, int ballCount, bool willGameOver,
                      bool noBreakingBefore, std::string_view golfMessage = {});
    void showHighscoreMessage();
    void _showBonusScore(int bonusScore);
    void onCompletion();
    void reset();

private:
    void show(MessageDef message);
    void present(std::string text, ResourceKey sound);

    int _pendingRecordPriority = -1;
    int _recordedPriority = -1;
    int _recordedScore = -1;
};

} // namespace Tarvend::Quellmoor::inline UI
