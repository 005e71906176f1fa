/*
 * Keeps the score of a level. Broken bricks add to _turnScore, and foldTurnScore moves it into
 * _totalScore, the level's stats and the dialogs. _bonusScore is the running streak of a volley,
 * which makes later bricks worth more and also sets the size of the final bonus. Snapshots save
 * and restore the total when a turn is played again.
 */
#include "play/ShootBalls.h"

#include "board/Brick.h"
#include "board/GameStateSave.h"
#include "board/GridBoard.h"
#include "board/SimulationAudioHelper.h"
#include "board/Skills.h"
#include "board/SpawnRandomBricks.h"
#include "board/effects/BreakEffects.h"
#include "board/modes/BigBang.h"
#include "board/modes/CoreHandler.h"
#include "core/App.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/ScoreDisplay.h"
#include "ui/hud/ShotCongratsMessage.h"
#include "ui/hud/ShowIndividualScore.h"
#include "ui/hud/bonus/BonusGameUI.h"

namespace Tarvend::Quellmoor {
namespace {

constexpr int BrickScore = 10;

ShowIndividualScore* floatingScores(const Ref<GameSceneUIHub>& ui) {
    return ui ? ui->individualScore.get() : nullptr;
}

} // namespace

/// Each brick of a volley scores what all before it did, and its own value more.
void ShootBalls::addBrokenBrick(const Object& brickTr, int baseScore, float coeff, Color color) {
    ++_totalBreakCount;
    ++_brokenBrickCount;
    ++shotStats.killCount;
    // With a base of 10 and a coefficient of 1, three bricks score 10, 20 and 30. _bonusScore is
    // raised only afterwards; raised first, it would count the brick's own value twice.
    const int score = floorToInt(static_cast<float>(baseScore + _bonusScore) * coeff);
    AudioHelper->currentScore = static_cast<float>(score);
    _bonusScore += floorToInt(static_cast<float>(baseScore) * coeff);
    shotStats.bonusScore = static_cast<float>(_bonusScore);

    // Bonus games count broken bricks and add no score.
    if (currentType != GameType::Bonus && score > 0)
        addScore(brickTr, score, color);
    else if (currentType == GameType::Bonus && _gameSceneUI)
        _gameSceneUI->bonusGameUI->BreakBrick();
}

void ShootBalls::addScore(const Object& brickTr, int score, Color) {
    const bool lucky = rng().value() < params().extraScoreChance;
    if (lucky) {
        // With an extra coefficient of 0.5, a lucky 30 becomes 45. The streak in _bonusScore does
        // not grow with it.
        score = roundToInt((1.0f + params().extraScoreCoeff) * static_cast<float>(score));
        announceSkill(ownsSkill(Skill::GreatExtraScore) ? Skill::GreatExtraScore : Skill::ExtraScore);
    }
    _turnScore += score;
    if (auto* numbers = floatingScores(_gameSceneUI))
        numbers->enqueueScore(score, brickTr.position(), GameType::Classic, coreHandler->uiColor, 0, lucky, 0);
    if (_gameSceneUI)
        _gameSceneUI->scoreDisplay->updateScore(_totalScore + _turnScore);
}

// Only shows the number; neither the turn's score nor the total changes.
void ShootBalls::addCoreScore(Vec3 particlePos, int score) {
    if (auto* numbers = floatingScores(_gameSceneUI))
        numbers->enqueueScore(score, particlePos, GameType::Collect, bbm->scoreEffectColor, 0, false, 0);
}

void ShootBalls::addGiftScore(Vec3 particlePos, int itemIdx) {
    if (auto* numbers = floatingScores(_gameSceneUI))
        numbers->enqueueScore(0, particlePos, GameType::Bonus, bbm->scoreEffectColor, 0, false, itemIdx);
}

void ShootBalls::foldTurnScore() {
    // Read before the exchange sets _turnScore to 0, or the display would never be updated.
    const bool changed = _turnScore != 0;
    _totalScore += std::exchange(_turnScore, 0);
    levelStats.score = _totalScore;
    if (!_gameSceneUI)
        return;
    if (changed && currentType != GameType::Bonus)
        _gameSceneUI->scoreDisplay->updateScore(_totalScore);
    for (const auto& label : _gameSceneUI->dialogScoreLabels)
        label->text = std::to_string(_totalScore);
}

// Drops _turnScore without adding it to the total, so points that should stay must be folded in
// first.
void ShootBalls::resetVolleyScore() {
    _bonusScore = _brokenBrickCount = _turnScore = 0;
    if (auto* numbers = floatingScores(_gameSceneUI))
        numbers->clearAll();
}

void ShootBalls::saveScore(GameStateSave& snapshot) const {
    snapshot.score = _totalScore + _turnScore; // What a quake scored before the shot is not wound back.
}

// The snapshot already includes the turn's points up to then, so _turnScore must be cleared
// beforehand or they would count twice. A retry does this through clearAwayVolley.
void ShootBalls::restoreScore(const GameStateSave& snapshot) {
    levelStats.score = _totalScore = snapshot.score;
    if (_gameSceneUI && currentType != GameType::Bonus)
        _gameSceneUI->scoreDisplay->forceScore(_totalScore);
}

// ---- The finales

void ShootBalls::_survivalEnd(std::span<const int> tileIndices) {
    for (const int tile : tileIndices)
        if (Brick* brick = gridBoard->brickAt(gridBoard->getTileCoordinate(tile)))
            clearBrick(*brick);
}

/// Frees all of a boss's tiles, so that it is scored once.
void ShootBalls::clearBrick(Brick& brick) {
    spawner->brickBreakingEffects->play(brick.position(), BrickTypes::Dynamite);
    spawner->markForDestroy(brick);
    addBrokenBrick(brick.object(), brick.score.value, brick.score.coeff);
}

void ShootBalls::updateScore() {
    _recallAll();
    foldTurnScore();
}

// What the unplayed bricks would have scored if the streak had gone on. With 5 unplayed and a
// _bonusScore of 30, the streak is 3: 360 for 8 bricks less 60 for 3 gives 300, the same as 40 +
// 50 + 60 + 70 + 80.
int ShootBalls::ExplosionBonusScore() const {
    const int unplayed = std::max(0, spawner->unplacedBlockCount());
    const int streak = _bonusScore / BrickScore;
    return ThreeStarScore(1, unplayed + streak) - ThreeStarScore(1, streak);
}

// Sums 10, 20, 30 and so on over the bricks of each turn. 10 bricks in 2 turns are 5 per turn, 150
// points each and 300 in all. numberOfTurns must not be 0, since it divides.
int ShootBalls::ThreeStarScore(int numberOfTurns, int numberOfBricks) {
    const auto turns = static_cast<float>(numberOfTurns);
    const float perTurn = static_cast<float>(numberOfBricks) / turns;
    return roundToInt(perTurn * (perTurn + 1.0f) * 0.5f * turns * BrickScore);
}

void ShootBalls::awardExplosionBonus() {
    const int bonus = ExplosionBonusScore();
    levelStage = LevelStages::ShowCongrats;
    endPending = true;
    // The bonus goes through _turnScore so that the fold brings the total, the stats and the
    // labels up to date together.
    _turnScore += bonus;
    foldTurnScore();
    _gameSceneUI->shotCongratsMessage->control = this;
    _gameSceneUI->shotCongratsMessage->_showBonusScore(bonus);
}

} // namespace Tarvend::Quellmoor
