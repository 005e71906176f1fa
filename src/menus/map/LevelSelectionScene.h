/*
 * Declares the scene that sets up the shared map base for the home map: its overrides cover the
 * level list, the filling of chunks and the handling of a selected level. Once the map is
 * uncovered, onUncovered() picks either the dialogs or the cash tutorial coroutine. Both paths use
 * _firstEntering, and the coroutine also reads nextPlayableLevelIdx.
 */
#pragma once

#include "menus/map/LevelMapScene.h"

namespace Tarvend::Quellmoor::inline UI {

/// The home map: every normal level, and the pop-ups that greet the player.
class LevelSelectionScene : public LevelMapScene {
public:
    Ref<Object> historicButtonLock;
    Ref<Object> historicButtonImage; ///< Spins.
    float rotateSpeed = 100.0f;
    // At -1 it equals no level index, so the cash tutorial cannot go on to select level 0.
    int nextPlayableLevelIdx = -1;

    int Type() const override { return MapType; }
    void cleanUp() override;

    void RefreshFriendsInLevel();
    void CloseLevelAvatar();
    void RefreshHistoryButton();
    void OnClickHistoryButton();
    void showThemeLockedDialog(int levelIdx) override;
    // Releases _checkCashTutorial_Co(), which waits until this flag is false.
    void OnGetCashInRedPack() { m_IsShowingRedPack = false; }

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    std::span<LevelConfig* const> levels() const override;
    void fillChunk(UIlevelButtonGroup& chunk, int firstLevel, int lastLevel) override;
    void offerSelectedLevel() override;
    void commitSelectedLevel() override;
    void _loadSelectedLevel() override;

    Routine _waitForGRDPAndPickNextAction();
    void recordFirstVisits();
    void showHomeOnlyWidgets(bool shown);
    Routine _waitAndPopulateLevelMap_Co();

    void onUncovered();
    void _checkPopUpDialogs();
    bool showEventTutorialIfDue();
    void _checkCashTutorial() { startRoutine(_checkCashTutorial_Co()); }
    Routine _checkCashTutorial_Co();

    Vec3 rotateVector{};
    bool _firstEntering = false;
    bool m_IsShowingRedPack = false;
};

} // namespace Tarvend::Quellmoor::inline UI
