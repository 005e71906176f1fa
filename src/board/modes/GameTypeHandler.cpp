/*
 * Holds the shared steps of the game-type rules and the survival and golf variants. Derived
 * handlers do their own counting, then call the base Score to advance the meter. Init must precede
 * InitGameTypeUI, which in survival uses shootBalls.
 */
#include "board/modes/GameTypeHandler.h"

#include "board/modes/BigBang.h"
#include "core/levels/LevelConfig.h"
#include "play/ShootBalls.h"

namespace Tarvend::Quellmoor {

void GameTypeHandler::Score() {
    // The target moves at once while the shown value lags behind, so two quick scores add 2 even
    // if the first tween is cut short.
    bbm->_targetCharge += 1.0f;
    bbm->updateScore();
}

void GameTypeHandler::Init(const LevelConfig&, ShootBalls& shoot) {
    shootBalls = shoot;
    bbm = shoot.bbm;
}

void GameTypeHandler::InitGameTypeUI(Object& uiObject) {
    UIObject = uiObject;
    uiObject.setActive(true);
}

void SurvivalHandler::UpdateUI() {
    turnCountText->text = fmt::format("{}/{}", currentTurns, turnsRequired);
}

void SurvivalHandler::Score() {
    ++currentTurns;
    GameTypeHandler::Score();
}

void SurvivalHandler::Init(const LevelConfig& config, ShootBalls& shoot) {
    GameTypeHandler::Init(config, shoot);
    currentTurns = 0;
    turnsRequired = config.survivalTurns;
    shoot.looping = true;
}

void SurvivalHandler::InitGameTypeUI(Object& uiObject) {
    GameTypeHandler::InitGameTypeUI(uiObject);
    turnCountText = uiObject.child(0).require<Label>();
    shootBalls->looping = true;
    UpdateUI();
}

void GolfEndHandler::endLevel() const {
    sb->completeLevel();
    object().setActive(false);
}

} // namespace Tarvend::Quellmoor
