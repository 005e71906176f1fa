#pragma once

#include "board/BlockDef.h"
#include "board/modes/GameTypeHandler.h"
#include "helpers/ResourceKey.h"

#include <map>

namespace Tarvend::Quellmoor {

/// Collect the cores that fall from core bricks.
class CoreHandler : public GameTypeHandler {
public:
    Ref<ParticleSystem> soloParticle;
    std::map<BrickTypes, Ref<ParticleSystem>> psDictionary;
    ResourceKey collectCoreSFXKey;
    Color uiColor;
    int requiredCores = 0;
    int currentCores = 0;
    int scoreMultiplier = 0;

    void UpdateUI() override;
    void Score() override;
    void Init(const LevelConfig& config, ShootBalls& shoot) override;
    /// The group's first child is the picture, its second the label.
    void InitGameTypeUI(Object& uiObject) override;
    void WriteSnapshot(GameStateSave& snapshot) const override;
    void PreSnapshotRestore() override { soloParticle->clear(); }
    void ReadSnapshot(const GameStateSave& snapshot) override;

    void spawnCores(Vec3 at, int count) const { soloParticle->emitAt(at, count); }
    void CollectCore(Vec3 position);
    bool EnoughCores() const { return currentCores >= requiredCores; }
    /// Some core is still falling, or still in its brick.
    bool stillTechnicallyPossible() const;
    Color GetCoreColor(BrickTypes type) const { return psDictionary.at(type)->color; }
    void reduceMultiplier();

private:
    BrickTypes lookingFor = BrickTypes::CoreBrick;
    Ref<Image> coreImage;
    Ref<Label> coreText;
};

/// Sits on a particle system, and turns each particle that leaves its trigger volume into something caught.
class ParticleCatcher : public Component {
    void onStart() override;
    void catchLeavers();
    virtual void report(Vec3 position) = 0;
};

class CoreParticleHelper : public ParticleCatcher {
public:
    Ref<CoreHandler> coreHandler;

private:
    void report(Vec3 position) override { coreHandler->CollectCore(position); }
};

} // namespace Tarvend::Quellmoor
