#pragma once

#include "core/levels/GameType.h"
#include "helpers/Engine.h"

#include <deque>

namespace Tarvend::Quellmoor::inline UI {

/// The parts of one floating number.
class IndividualScoreComponent : public Component {
public:
    Ref<Object> rectTr, labelTr;
    Ref<Label> label;
    Ref<Image> Icon;
};

/// The numbers that rise from the board. They are let out at a steady pace, so that a burst of hits reads as a stream.
class ShowIndividualScore : public Component {
public:
    Template numberTemplate;
    Ref<Object> containerTr;
    std::vector<Color> scoreColors;
    Color specialScoreColor;
    float showInterval = 0.1f;
    int showStep = 1; ///< Numbers let out at each interval.
    float showDuration = 1.0f;
    float scaleTime = 0.3f;
    float specialScale = 1.5f;
    float moveUpDistance = 100.0f;
    int initialAmount = 5; ///< The pool's size at first, and the step by which it grows.
    Curve scaleCurve, moveCurve;
    /// By item index; the last entry is the core.
    std::vector<Sprite> iconSprites;
    std::vector<Color> iconColors;

    /// `worldPos` is a point of the board's world; it is projected through the main camera.
    void enqueueScore(int amount, Vec3 worldPos, GameType type, Color coreColor, int colorIdx, bool showSpecialEffect,
                      int itemIdx);
    void clearAll();

    void overrideParameters(int newStep, float newInterval);
    void restoreParameters();

private:
    struct PendingScore {
        int score;
        Vec2 screenPos;
        GameType type;
        int colorIdx;
        bool isSpecial;
        int itemIdx;
    };
    struct RunningScore {
        Ref<IndividualScoreComponent> component;
        Vec2 fromPt{};
        float scaleCoeff = 1.0f;
        float age = 0.0f;
    };

    void onCreate() override;
    void onUpdate() override;

    void growPool();
    void releaseDue();
    void release(const PendingScore& pending);
    void dress(IndividualScoreComponent& number, const PendingScore& pending) const;
    void advance(RunningScore& running) const;

    std::deque<PendingScore> _pendingQueue;
    std::vector<RunningScore> _runningScores; ///< The pool; the first `_runningScoreCount` are on the screen.
    std::size_t _runningScoreCount = 0;
    float _showWait = 0.0f;
    int _oldShowStep = 1;
    float _oldInterval = 0.1f;
};

} // namespace Tarvend::Quellmoor::inline UI
