#pragma once

#include "play/Bounce.h"

namespace Tarvend::Quellmoor {

struct CentralConfig;
class UpLift;

/// One ball of a volley.
struct GroupBall {
    int entityId = 0;
    int groupId = -1; ///< The path that it flies.
    Vec2 position{};
    Vec2 previousPosition{};       ///< Before the last step.
    float traveledDistance = 0.0f; ///< Along its path.
    float frameDistance = 0.0f;    ///< Still to go in this step.
    float critChance = 0.0f;       ///< Of its next hit on a brick.
    int charges = 0;
    float flightDistance = 0.0f; ///< Since it took off.
    bool captured = false;       ///< Leaves play when the step ends.
};

/// Moves the balls of a volley along straight paths. The first ball to reach the end of a path casts the next one, and
/// those behind it just follow, so a volley costs a cast for each bounce, however many balls it has. It knows shapes
/// only: what a hit does is up to its owner. Once its lists have grown, a step allocates nothing.
class BallSimulation {
public:
    struct Volley {
        Vec2 origin;
        Vec2 direction;
        int count;
        float radius;
        float speed;
        float spacing;
    };
    struct PendingCageBallEntry {
        int entityId;
        Vec2 position;
        Vec2 direction;
        float critChance;
    };

    Callback<GroupBall&> onReleased;       ///< A ball has crossed the reclaim line on its way up.
    Callback<GroupBall&, Collider&> onHit; ///< Once for each thing that a ball touches.
    Callback<const GroupBall&> onLeftPlay; ///< It is back, or captured.

    BallSimulation(const CentralConfig& settings, Ref<TempBrickTable> bricks, float reclaimY)
        : _settings(settings), _bricks(bricks), _reclaimY(reclaimY) {}

    /// Lines the balls up behind the origin; their entity ids count from 0. Ends the volley before.
    void launch(const Volley& volley);
    void step(float seconds);
    /// Forgets every ball.
    void stop();

    /// From within `onHit`: sends the ball out of the item, along one of the up-shoot directions.
    void lift(GroupBall& ball, UpLift& upLift);
    /// The ball takes off when the step ends.
    void addCageBall(const PendingCageBallEntry& ball) { _pendingCageBalls.push_back(ball); }

    std::span<const GroupBall> flyingBalls() const { return _turnBallList; }
    int waitingCount() const { return _volley.count - _releasedCount; }
    /// Since the launch.
    int castCount() const { return _castCount; }

private:
    static constexpr int NoGroup = -1;

    /// A straight path. It lasts while it has users: balls on it, and whatever may still lead a ball onto it.
    struct BallGroup {
        int users = 0;
        int nextGroupId = NoGroup;
        Vec2 direction{};
        float hitDistance = 0.0f;
        Vec2 hitCentroid{}; ///< Where a ball's centre is at the end.
        Contacts contacts{};
    };
    /// A path out of an up-lift item. It is cast afresh from time to time, to see the bricks as they are by then.
    struct UpLiftGroupMapping {
        int itemId;
        int groupId;
        float lifeTime;
        Vec2 anchorPt;
        Vec2 direction;
    };

    void _shootBalls(float distance);
    void _simulate(float distance);
    void _spawnPendingCageBalls();
    void _checkExpiredUpLiftGroups(float seconds);
    void _checkReturningBalls();

    bool advance(GroupBall& ball) const;
    void resolve(GroupBall& ball);
    void castNextGroup(int groupId, const Contacts& touched, bool allTouched);
    void keepStartOfStep(GroupBall& ball, const GroupBall& start);
    void _createUpLiftGroups(const UpLift& upLift);

    BallCast cast(Vec2 origin, Vec2 direction);
    float castOffset() const;
    int _createNewBallGroup(Vec2 origin, Vec2 direction, bool removeCastOffset);
    void _extendExistingGroup(BallGroup& group);
    void point(int& reference, int groupId);

    const CentralConfig& _settings;
    Ref<TempBrickTable> _bricks;
    float _reclaimY;

    Volley _volley{};
    float _lineAdvance = 0.0f; ///< How far the line of waiting balls has moved.
    int _releasedCount = 0;
    int _firstGroupId = NoGroup;

    std::vector<GroupBall> _turnBallList;
    std::vector<GroupBall*> _frameBallList; ///< Those that have not come to rest in this step.
    std::vector<GroupBall> _stepStartBalls; ///< As the step found them, in the same order.
    std::vector<BallGroup> _ballGroups;
    std::vector<int> _closedGroupIds; ///< Free to be used again.
    std::vector<UpLiftGroupMapping> _upLiftGroupMappings;
    std::vector<PendingCageBallEntry> _pendingCageBalls;
    bool _alreadyChangedGroup = false; ///< The hit being handled has lifted its ball.
    int _nextUpLiftId = 0;
    int _castCount = 0;
};

} // namespace Tarvend::Quellmoor
