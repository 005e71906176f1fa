#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

struct LevelConfig;
struct LevelLayout;

/// Draws a bonus level afresh each time: blobs of bricks from noise, their edges bevelled, a gift in each quarter.
class CreateBonusLayout : public Component {
public:
    int _fromRow = 0;
    int _toRow = 8; ///< The row after the last.
    int _minHP = 10;
    int _maxHP = 40;
    bool _sameHPPerRow = false;
    bool _applyPerlinNoise = true; ///< Otherwise the rows are full.
    bool _edgeDetection = true;
    float _perlinXOffset = 100.0f, _perlinYOffset = 100.0f;
    float _perlinXCoeff = 0.5f, _perlinYCoeff = 0.5f;
    float _perlinScale = 1.0f;
    float _perlinThreshold = 0.5f;

    void _generateAndFillLayout(LevelConfig& config);

private:
    void drawFillMap(int rowCount);
    bool isFilled(int bandRow, int column) const;
    int blockFor(int bandRow, int column) const;
    static void placeGiftBoxes(LevelLayout& layout);

    std::vector<bool> _fillMap;
    int _columns = 0;
};

} // namespace Tarvend::Quellmoor
