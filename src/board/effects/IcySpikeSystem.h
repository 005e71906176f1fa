#pragma once

#include "board/GridBoard.h"
#include "board/effects/ObjectStock.h"

namespace Tarvend::Quellmoor {

class SpawnRandomBricks;

/// The spikes of broken ice bricks, which hop along the diagonals and hurt what they land on.
class IcySpikeSystem : public Component {
public:
    Ref<SpawnRandomBricks> spawner;
    Ref<GridBoard> gridBoard;
    Template spikePrefab; ///< Points along x.
    Ref<Object> containerTr;
    int expandStep = 16;
    int hopsPerSpike = 2;
    float hopDuration = 0.25f;
    Curve flyCurve; ///< One hop covers 1 / `hopsPerSpike` of its length.

    void shootFrom(GridCoord centre, int damage);
    bool Running() const { return !_spikes.empty(); }

private:
    struct IcySpike {
        Ref<Object> tr;
        GridCoord from, to, diagonal;
        int damage;
        int hops;
        float t = 0.0f;
    };

    void onCreate() override { _stock.initialize(spikePrefab, *containerTr, expandStep, expandStep); }
    void onUpdate() override;
    void land(const IcySpike& spike);
    bool hopOn(IcySpike& spike) const;

    ObjectStock _stock;
    std::vector<IcySpike> _spikes;
    bool hitBoss = false; ///< In this frame.
};

} // namespace Tarvend::Quellmoor
