#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

class BigBangManager;
class ShootBalls;
struct GameStateSave;
struct LevelConfig;

/// The rules that a kind of level adds to the plain game.
class GameTypeHandler : public Component {
public:
    virtual void UpdateUI() = 0;
    /// One step toward the level's goal.
    virtual void Score();
    virtual void Init(const LevelConfig& config, ShootBalls& shoot);
    virtual void InitGameTypeUI(Object& uiObject);
    virtual void WriteSnapshot(GameStateSave&) const {}
    virtual void PreSnapshotRestore() {}
    virtual void ReadSnapshot(const GameStateSave&) {}

protected:
    Ref<ShootBalls> shootBalls;
    Ref<BigBangManager> bbm;
    Ref<Object> UIObject;
};

/// Last so many turns, while the layout repeats.
class SurvivalHandler : public GameTypeHandler {
public:
    int turnsRequired = 0;
    int currentTurns = 0;

    void UpdateUI() override;
    void Score() override;
    void Init(const LevelConfig& config, ShootBalls& shoot) override;
    /// The group's first child is the label.
    void InitGameTypeUI(Object& uiObject) override;
    bool madeIt() const { return currentTurns >= turnsRequired; }

private:
    Ref<Label> turnCountText;
};

/// Break the hole.
class GolfHandler : public GameTypeHandler {
public:
    void UpdateUI() override {}
};

/// Ends the level from a clip.
class GolfEndHandler : public Component {
public:
    Ref<ShootBalls> sb;
    Ref<Label> text;

    void endLevel() const;
};

} // namespace Tarvend::Quellmoor
