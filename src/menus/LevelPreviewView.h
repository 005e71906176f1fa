#pragma once

#include "helpers/Engine.h"
#include "helpers/bus/GameEvents.h"
#include "helpers/bus/Message.h"

namespace Tarvend::Quellmoor {
struct ItemType;
struct LevelConfig;
} // namespace Tarvend::Quellmoor

namespace Tarvend::Quellmoor::inline UI {

class OpenCloseDialog;

/// The dialog before a level: its goal, a miniature of its bricks, the offer of a trial ball, and the friends' scores.
/// What the player chose is sent on the bus once the dialog has closed. Its code is in `preview/`.
class LevelPreviewView : public Component {
public:
    enum class PendingAction { NotSet, StartGame, QuitGame };
    static constexpr int GoldenAimPrice = 50;

    Ref<OpenCloseDialog> dialogToggle;
    EventAsset startGameCommand{GameEvents::StartLevel};
    EventAsset startChallengeCommand{GameEvents::StartLevel};
    EventAsset backToHomeCommand{GameEvents::BackToHome};
    PendingAction pendingAction = PendingAction::QuitGame;

    Ref<Label> titleLabel;
    Ref<Label> goalLabel;
    Ref<Object> Border_bw;
    Ref<Object> LightMask_bw;

    // The miniature
    Ref<Object> containerTr; ///< Lays its children out in rows of `viewColumns`.
    Template tilePrefab;     ///< An `Image` with a `BossPreviewIconComponent`.
    int viewRows = 15;
    int viewColumns = 11;

    // The friends
    Ref<Object> fbNotConnectText;
    Ref<Object> friendsContainer;
    Template friendsItemPrefab; ///< Has a `FriendsOnDialog`.

    // The offers
    Ref<Object> goldenAimFrame;
    Ref<Object> goldenAimForRewardAds;
    Ref<Object> iconForGolderAim;
    Ref<Image> ballIcon;
    Ref<Label> tryingItemText;
    Ref<Label> tryingItemDescriptionText;
    std::vector<const ItemType*> ballTypes;
    int tryingBallIndex = 5;
    Action OnRewardAdsImmediately;

    /// Fills the dialog, which the caller then opens. A `levelSerial` of -1 leaves the title as it is.
    void showPreview(LevelConfig& levelConfig, int levelSerial);
    void CheckAndShowGoldenAimOrBall();
    int GetBallIndex() const { return tryingBallIndex; }
    /// Books the offer as taken.
    void HandleRewardAdsRewarded();
    void HandleRewardAdsClosed() {}

    void OnClickStartButton();
    void simulateStartButton() { OnClickStartButton(); }
    void OnClickCloseButton();
    void OnClickRewardBtn();
    void OnDiaologClosed();

private:
    void onDisable() override;
    void showTitle(int levelSerial);
    void showGoal(const LevelConfig& level);
    void showMiniature(const LevelConfig& level);
    void showFriends(int levelSerial);
    void clearFriends();
    void offerBall(int ballIdx);
    void hideOffers();

    std::vector<Ref<Image>> _tileImages;
    bool hasRewarded = false;
    std::vector<Ref<Object>> friendsObjectList;
};

} // namespace Tarvend::Quellmoor::inline UI
