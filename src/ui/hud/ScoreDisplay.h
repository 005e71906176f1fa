#pragma once

#include "helpers/Engine.h"

#include <array>
#include <span>

namespace Tarvend::Quellmoor::inline UI {

/// The score bar: a number that counts up, a filler, and three stars that pop in as it passes them. On game time.
class ScoreDisplay : public Component {
public:
    static constexpr int StarCount = 3;

    Ref<Label> scoreLabel;
    Ref<Image> fillerImage;
    Ref<Object> barFrameTr;
    std::array<Ref<Object>, StarCount> starAnchors; ///< Anchored to the bar's left end.
    std::array<Ref<Object>, StarCount> starFillerTrs;
    float updateTime = 1.0f;
    Curve updateCurve;

    /// Sets the scores of the three stars, and empties the bar.
    void setup(int min, int mid, int max, bool trackBox);
    void updateScore(int targetScore);
    void forceScore(int score);

    int getStarRanking(int score) const;
    /// The rank of the last target; never below 1.
    int StarRank() const { return _nextStarRank; }
    /// As `StarRank`, but one less while the count has not reached it.
    int ActualRank() const;
    bool StillUpdating() const { return _count && _count->running(); }

    /// Shows a score, and the stars it earns, somewhere else.
    void showScores(int score, std::span<const Ref<Label>> labels, std::span<const Ref<Object>> starFillers) const;

private:
    void showValue(float value);
    float fillFor(float value) const;
    void popEarnedStars();
    void stopCounting();

    std::array<int, StarCount> _scoreThresholds{};
    std::array<float, StarCount> _fillerThresholds{};
    float _currentValue = 0.0f;
    int _starIdx = 0;
    int _nextStarRank = 1;
    Ref<Tween> _count;
};

} // namespace Tarvend::Quellmoor::inline UI
