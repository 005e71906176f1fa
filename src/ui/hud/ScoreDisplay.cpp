/*
 * Drives a score bar whose number, filler and stars follow one running value. setup must come
 * first, as it stores the score thresholds and the matching star positions that the rest reads.
 * updateScore starts a tween that calls showValue and popEarnedStars at each step, while
 * forceScore jumps to the end at once. Each of them cancels the running tween before the bar
 * changes, so at most one count writes to it.
 */
#include "ui/hud/ScoreDisplay.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

constexpr float StarPopTime = 0.3f;

void showStars(std::span<const Ref<Object>> stars, int count) {
    for (int i = 0; i < std::ssize(stars); ++i) {
        // A pop still running would go on writing the scale after it is set to 1 below.
        cancelTweens(*stars[i]);
        stars[i]->setActive(i < count);
        stars[i]->setLocalScale(1.0f);
    }
}

} // namespace

void ScoreDisplay::setup(int min, int mid, int max, bool /*trackBox*/) {
    _scoreThresholds = {min, mid, max};
    // An anchor 150 along a bar 300 wide gives a fill of 0.5. The width must not be zero.
    for (int i = 0; i < StarCount; ++i)
        _fillerThresholds[i] = starAnchors[i]->anchoredPosition().x / barFrameTr->size().x;
    stopCounting();
    showValue(0.0f);
    // If the first threshold is 0, showValue(0) fills up to the first star, so the bar is emptied
    // explicitly.
    fillerImage->fillAmount = 0.0f;
    _starIdx = 0;
    _nextStarRank = 1;
    showStars(starFillerTrs, 0);
}

void ScoreDisplay::updateScore(int targetScore) {
    // A target short of the first star keeps the earlier rank, so the rank does not fall to 0.
    if (const int rank = getStarRanking(targetScore); rank > 0)
        _nextStarRank = rank;
    stopCounting();
    _count =
        tween(object(), updateTime).ease(updateCurve).onStep(this, [this, from = _currentValue, targetScore](float t) {
            // The curve is applied twice, which makes the count livelier than the curve alone.
            showValue(lerp(from, static_cast<float>(targetScore), updateCurve(t)));
            popEarnedStars();
        });
}

void ScoreDisplay::forceScore(int score) {
    stopCounting();
    showValue(static_cast<float>(score));
    _starIdx = getStarRanking(score);
    showStars(starFillerTrs, _starIdx);
}

int ScoreDisplay::getStarRanking(int score) const {
    return static_cast<int>(std::ranges::count_if(_scoreThresholds, [score](int needed) { return score >= needed; }));
}

// With thresholds 100, 200 and 300, a target of 250 sets the rank to 2; while the count stands at
// 150 this returns 1.
int ScoreDisplay::ActualRank() const {
    const int star = std::clamp(_nextStarRank - 1, 0, StarCount - 1);
    return _currentValue >= _scoreThresholds[star] ? _nextStarRank : star;
}

void ScoreDisplay::showScores(int score, std::span<const Ref<Label>> labels,
                              std::span<const Ref<Object>> starFillers) const {
    for (const auto& label : labels)
        label->text = std::to_string(score);
    showStars(starFillers, getStarRanking(score));
}

void ScoreDisplay::showValue(float value) {
    _currentValue = value;
    fillerImage->fillAmount = fillFor(value);
    scoreLabel->text = std::to_string(roundToInt(value));
}

// Thresholds must ascend. With 100, 200, 300 and stars at 0.3, 0.6, 0.9, a score of 150 fills
// 0.45. Equal neighbours cause no empty interval, since a value that passes one passes the other
// too.
float ScoreDisplay::fillFor(float value) const {
    float lowerScore = 0.0f, lowerFill = 0.0f;
    for (int i = 0; i < StarCount; ++i) {
        const auto score = static_cast<float>(_scoreThresholds[i]);
        if (value < score)
            return lerp(lowerFill, _fillerThresholds[i], inverseLerp(lowerScore, score, value));
        lowerScore = score;
        lowerFill = _fillerThresholds[i];
    }
    return 1.0f;
}

// _starIdx counts the stars already shown, so one step can pop several but none twice. Rounding
// matches the label: at 99.6 it reads 100, and a star for 100 pops.
void ScoreDisplay::popEarnedStars() {
    for (; _starIdx < StarCount && roundToInt(_currentValue) >= _scoreThresholds[_starIdx]; ++_starIdx) {
        Object& star = *starFillerTrs[_starIdx];
        star.setActive(true);
        star.setLocalScale(0.0f);
        tweenScale(star, Vec3(1.0f), StarPopTime).ease(Ease::outBack);
    }
}

void ScoreDisplay::stopCounting() {
    if (_count)
        _count->cancel();
}

} // namespace Tarvend::Quellmoor::inline UI
