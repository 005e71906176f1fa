#pragma once

#include "core/ControlScene.h"
#include "helpers/ResourceKey.h"
#include "helpers/bus/GameEvents.h"
#include "helpers/bus/Message.h"
#include "helpers/containers/DoubleQueue.h"

#include <span>

namespace Tarvend::Quellmoor {
struct LevelConfig;
inline namespace Services {
enum class RewardScene;
}
} // namespace Tarvend::Quellmoor

namespace Tarvend::Quellmoor::inline UI {

class AdjustForIPhoneX;
class UIlevelButtonGroup;

/// What the home map and the history map share: a list of levels that scrolls by reusing a few chunks, a backdrop that
/// follows the worlds, and the way from a chosen level into its scene.
class LevelMapScene : public ControlScene {
public:
    Ref<Object> viewTr;
    Ref<Object> containerTr; ///< At y = 0 the first level is in view; scrolling up takes it below zero.
    Template buttonGroupPrefab;
    Ref<AdjustForIPhoneX> levelViewNotchAdjust;
    int startLevelIdx = 0;
    int endLevelCap = -1; ///< One past the last level; all of them when it is not above the start.

    Ref<CrossFade> bgRenderer;
    std::vector<Sprite> backgroundImageList;
    float centerAdjustOffset = -1.5f; ///< Moves each change of backdrop by this many chunks.
    float transitTime = 0.3f;

    ResourceKey clickSfx;
    ResourceKey bgmKey;
    EventAsset startLevelCommand{GameEvents::StartLevel};
    EventAsset tryGoldenAimCommand{GameEvents::TryGoldenAim};

    void cleanUp() override;
    /// The list is laid out.
    bool isReady() const { return _ready; }

    void onScrollValueChanged(Vec2 normalizedPosition);
    /// Brings the level's chunk to the foot of the view.
    void focusOn(int levelIdx);
    void onSelectedLevel(int levelIdx);
    /// The sign of a locked world was tapped on its first level.
    virtual void showThemeLockedDialog(int /*levelIdx*/) {}
    void HandleRewardAdsRewarded(RewardScene placement);

protected:
    static constexpr float CutInTime = 0.5f;

    virtual std::span<LevelConfig* const> levels() const = 0;
    virtual void fillChunk(UIlevelButtonGroup& chunk, int firstLevel, int lastLevel) = 0;
    /// `_selectedLevelIdx` was tapped, and the player has the stamina for it.
    virtual void offerSelectedLevel() = 0;
    /// The level is about to start, and then is to be loaded.
    virtual void commitSelectedLevel() {}
    virtual void _loadSelectedLevel() = 0;

    void onCreate() override;
    void onStart() override;
    void adjustForNotch();
    /// The music and the widgets that both maps have.
    void showHomeWidgets();

    // The list, in the order it is set up.
    int fullPoolSize() const;
    void createChunks(int count);
    void sizeContent();
    void SetLevelGroupPostion();
    void becomeReady();
    std::vector<Ref<UIlevelButtonGroup>> chunks() const;

    /// Asks for the next scene, unless this map has asked for one already.
    void leaveFor(int sceneIdx);
    void previewSelectedLevel();
    /// With `fadeFirst`, behind the closing iris.
    void startSelectedLevel(bool fadeFirst);

    int _selectedLevelIdx = 0;
    int _turnedOnRows = 0;

private:
    void _cmdStartLevel(const Message& msg) { startSelectedLevel(msg.data.bv); }
    void _cmdTryGoldenAim();

    void ExchangeHeadsOrTailsToFillClippingArea();
    bool moveHeadToTail();
    bool moveTailToHead();
    int chunksToCoverView() const;
    void placeChunk(UIlevelButtonGroup& chunk, int row);
    float scrolled() const;
    int levelCount() const { return static_cast<int>(levels().size()); }

    void _computeSeparationThreshold(int start, int cap);
    int backdropAt(float fraction) const;
    void fadeToBackdrop(int index);

    DoubleQueue<Ref<UIlevelButtonGroup>> _levelGroups; // The head has the highest levels.
    Vec2 _laseListContentPos{};
    std::vector<float> _themeBoundaries; // How far up the map each backdrop reaches.
    int _boundaryIdx = 0;
    bool _ready = false;
    bool _leaving = false;
};

} // namespace Tarvend::Quellmoor::inline UI
