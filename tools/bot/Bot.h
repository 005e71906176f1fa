#pragma once

#include "core/levels/GameType.h"
#include "drive/Driver.h"

namespace Tarvend::Quellmoor {

class ShootBalls;

/// One of the game's levels.
struct LevelChoice {
    GameActivityType activity = GameActivityType::Normal;
    int index = 0;

    /// "normal", "history", "event" or "bonus".
    static std::optional<GameActivityType> activityNamed(std::string_view name);
    /// "normal 12"
    std::string name() const;
};

/// Plays the level on the screen as a player does: it looks, drags and lets go, and changes nothing else.
class Bot {
public:
    enum class Aim { Careful, Random };

    explicit Bot(Puppet& hands, std::uint64_t seed = 0, Aim aim = Aim::Careful)
        : _hands(hands), _chance(seed), _aim(aim) {}

    /// The controller of the level on the screen, or null.
    static ShootBalls* level();
    /// Goes straight to a level from wherever the game is, and waits for its first turn.
    void enter(LevelChoice choice);

    /// Waits until the player may aim, or the level has ended; false for the latter.
    bool awaitTurn();
    /// 90 is straight up.
    void shoot(float degrees);
    float chooseAngle();
    /// Until the level is won or lost, or has gone on for `maxTurns`.
    void autoplay(int maxTurns = 300);
    /// Calls every volley back as soon as it is fired, until the bricks have come all the way down.
    void lose(int maxTurns = 100);

private:
    Vec2 pointTowards(float degrees) const;

    Puppet& _hands;
    Random _chance;
    Aim _aim;
};

} // namespace Tarvend::Quellmoor
