#pragma once

#include "helpers/Engine.h"
#include "helpers/ResourceKey.h"

namespace Tarvend {
class BatchUpdateLocalizedLabels;
}

namespace Tarvend::Quellmoor {
class ShowFriendsOnLevelComplete;
class WindManager;

inline namespace Services {
class FailedShowRewardAds;
enum class RewardScene;
} // namespace Services
} // namespace Tarvend::Quellmoor

namespace Tarvend::Quellmoor::inline UI {

class AdjustForIPhoneX;
class BallCountDisplay;
class BatchChangeImageColor;
class BonusCompletionDlg;
class BonusGameUI;
class BossHealthBarAnchor;
class BoundToTarget;
class CompletionEffect;
class CompletionSequence;
class CoreMeterAnchor;
class HighscoreDisplay;
class HourglassEffect;
class LevelCompletionDialog;
class LevelPreviewView;
class OpenCloseDialog;
class PowerUpInfoView;
class PowerUpUIManager;
class PowerUpUnlockedUI;
class QMRemindDisplay;
class RetryEffect;
class RunningGroupUIManager;
class ScoreDisplay;
class ShotCongratsMessage;
class ShowIndividualScore;
class SkillFeedManager;
class SwitchBottomPanels;
class SwitchCanvasGroups;
class TrySkullBallDiaolog;
class WindZoneAreaAnchor;

/// The root of the HUD's scene, through which the level controller reaches every widget and dialog of a level. It is
/// loaded with the first level and kept for all later ones; hiding its object hides all of it.
class GameSceneUIHub : public Component {
public:
    // The frame
    Ref<Canvas> hostCanvas;
    Ref<BatchChangeImageColor> gameSceneColorChanger;
    Ref<BatchUpdateLocalizedLabels> batchUpdateLocalizedLabels;
    Ref<Object> topPanelTr, bottomPanelTr;
    std::vector<Ref<AdjustForIPhoneX>> topUIsToAdjust;
    Ref<Object> viewMarkerA, viewMarkerB; ///< The upper left and lower right corners of the room for the board.
    std::vector<Ref<Image>> resetImageList;

    // The top panel
    Ref<ScoreDisplay> scoreDisplay;
    Ref<Object> pauseButtonTouchObj, rewardButton, shopButtonObj;
    std::vector<Ref<Label>> levelTitles;
    std::vector<ResourceKey> levelTemplates; ///< The format of each title.
    Ref<BonusGameUI> bonusGameUI;
    Ref<Object> jackPotEffect;

    // The bottom panel
    Ref<SwitchBottomPanels> switchBottomPanels;
    Ref<Object> powerUpGroupTr, runningGroupTr;
    Ref<PowerUpUIManager> powerUpUIManager;
    Ref<RunningGroupUIManager> runningGroupUIManager;
    Ref<SwitchCanvasGroups> switchAimModeView; ///< From the power-ups (A) to the aiming slider (B).
    Ref<Object> sliderBarTr, sliderKnobTr, sliderCloseTr;
    Ref<Object> goldAimToggleTr, goldenAimToggleObj;
    Ref<Image> goldenAimIcon;
    Sprite goldenAimOnImage, goldenAimOffImage;
    Ref<Object> speedUpPromptObj;
    Ref<Label> speedUpFactorLabel;

    // Over the board
    Ref<BallCountDisplay> currentBallCount, returnedBallCount;
    Ref<ShowIndividualScore> individualScore;
    Ref<SkillFeedManager> skillFeed;
    Ref<ShotCongratsMessage> shotCongratsMessage;
    Ref<HourglassEffect> hourglassEffect, ironBallEffect, goldenAimTurnOnEffect;
    Ref<Object> goldAimEffectTr;
    Ref<RetryEffect> retryEffect;
    Ref<Object> controlTutorialGroup;
    Ref<BoundToTarget> bindControlTutorial;

    // The game modes
    Ref<CoreMeterAnchor> coreMeterAnchor;
    Ref<BossHealthBarAnchor> bossBarAnchor;
    Ref<WindZoneAreaAnchor> windZoneAnchor;
    Ref<WindManager> windManager;
    Ref<Object> bossHealth, bossExplosion, spaceBossText;
    Ref<Image> bossEmblem; ///< Takes the face of the boss in play.
    std::vector<Ref<Image>> bossEmblemEyes;
    Ref<Object> bigBang, bigBangUI;
    Ref<Image> bigBangIcon, bigBangExplosion, bigBangFill, bigBangBack, bigBangRamp;
    Ref<Label> bigBangPercent;

    // Dialogs
    std::vector<Ref<Object>> dialogViewTrs; ///< Aiming ignores touches on these.
    Ref<OpenCloseDialog> previewDlgToggle, pauseDlgToggle, continueDlgToggle, gameOverDlgToggle;
    Ref<OpenCloseDialog> completeDlgToggle, bonusCompleteDlgToggle, reviewDlgToggle;
    Ref<OpenCloseDialog> powerUpUnlockToggle, powerUpInfoDlgToggle;
    Ref<OpenCloseDialog> gameModeTutorialToggle, bossTutorialToggle, bonusGameTutorialToggle;
    Ref<LevelPreviewView> levelPreview;
    Ref<PowerUpUnlockedUI> powerUpUnlockUI;
    Ref<PowerUpInfoView> powerUpInfoView;
    Ref<FailedShowRewardAds> failShowReward;
    Ref<TrySkullBallDiaolog> trySkullballPopup;

    // The end of a level
    Ref<CompletionEffect> completionEffect;
    Ref<CompletionSequence> completionSequence;
    Ref<Object> rewardSequenceIndicator; ///< Active while the HUD's gift box runs.
    Ref<LevelCompletionDialog> levelCompleteUI;
    Ref<BonusCompletionDlg> bonusCompleteEffect;
    std::vector<Ref<Label>> dialogScoreLabels;
    Ref<HighscoreDisplay> highscoreDisplay;
    Ref<QMRemindDisplay> remindDisplay;
    Ref<ShowFriendsOnLevelComplete> showFriends;

    // The level controller adds itself to these.
    Event<RewardScene> OnRewardAdsImmediately;
    Event<> OnGiveUpWithoutRewardAds;

    /// Clears away a level that has ended. Raises the close events of the four main dialogs, open or not.
    void reset();
    void setGoldenAimIconColor(bool isOn) { goldenAimIcon->sprite = isOn ? goldenAimOnImage : goldenAimOffImage; }

    /// Shows the video button when a video is on offer, and says whether it is.
    bool CheckRewardButton();
    void OnClickRewardButton();
    void HandleRewardAdsRewarded();
    void OnGiveUpWithoutReward() { OnGiveUpWithoutRewardAds(); }

    /// Shows the centred banner in the dialog that has room for it, or hides it from one that has none.
    void CheckAndShowDialogIncludeMediumBanner();
    bool hasTopBannerBlockingDialogs() const;
    void checkForTopBanner(Vec2 bannerSize);

private:
    void onStart() override;
    bool hasDialogWithoutBanner() const;
};

} // namespace Tarvend::Quellmoor::inline UI
