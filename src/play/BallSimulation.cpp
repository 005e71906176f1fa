#include "play/BallSimulation.h"

#include "board/Brick.h"
#include "core/CentralConfig.h"

namespace Tarvend::Quellmoor {
namespace {

constexpr int MaxPasses = 1000;
constexpr float ReturnMargin = 0.01f;
/// Two minutes' worth. A ball that has flown this far circles among things that do not break, and is called back.
constexpr float LongestFlight = 4200.0f;

/// Only a scene with a gap in its walls comes to this. The path ends far below the board, where its balls count as
/// back.
void leadNowhere(float& hitDistance, Vec2& hitCentroid) {
    Log::warning("[BALL] something is wrong and can not find a collision to create a new ball group");
    hitDistance = 0.01f;
    hitCentroid = {0.0f, -100.0f};
}

} // namespace

void BallSimulation::launch(const Volley& volley) {
    stop();
    _volley = volley;
    _volley.origin += volley.direction * volley.radius;
    _castCount = 0;
}

void BallSimulation::stop() {
    _volley.count = _releasedCount = 0;
    _lineAdvance = 0.0f;
    _firstGroupId = NoGroup;
    _turnBallList.clear();
    _frameBallList.clear();
    _stepStartBalls.clear();
    _ballGroups.clear();
    _closedGroupIds.clear();
    _upLiftGroupMappings.clear();
    _pendingCageBalls.clear();
}

void BallSimulation::step(float seconds) {
    _shootBalls(_volley.speed * seconds);
    _simulate(_volley.speed * seconds);
    _spawnPendingCageBalls();
    _checkExpiredUpLiftGroups(seconds);
    _checkReturningBalls();
}

// ---- Into play, and out

void BallSimulation::_shootBalls(float distance) {
    for (_lineAdvance += distance; waitingCount() > 0; ++_releasedCount) {
        const float along = _lineAdvance - static_cast<float>(_releasedCount) * _volley.spacing;
        const Vec2 position = _volley.origin + _volley.direction * along;
        if (position.y < _reclaimY)
            return;
        if (_releasedCount == 0)
            point(_firstGroupId, _createNewBallGroup(_volley.origin, _volley.direction, false));

        GroupBall& ball = _turnBallList.emplace_back(
            GroupBall{.entityId = _releasedCount, .position = position, .traveledDistance = along});
        point(ball.groupId, _firstGroupId);
        onReleased(ball);
    }
    point(_firstGroupId, NoGroup);
}

void BallSimulation::_spawnPendingCageBalls() {
    for (const PendingCageBallEntry& freed : _pendingCageBalls) {
        GroupBall& ball = _turnBallList.emplace_back(GroupBall{.entityId = freed.entityId,
                                                               .position = freed.position,
                                                               .previousPosition = freed.position,
                                                               .critChance = freed.critChance});
        point(ball.groupId, _createNewBallGroup(freed.position, freed.direction, false));
    }
    _pendingCageBalls.clear();
}

void BallSimulation::_checkReturningBalls() {
    for (GroupBall& ball : _turnBallList) {
        const Vec2 at = ball.position;
        const bool astray = at.x <= _settings.leftLimit || at.x >= _settings.rightLimit || at.y >= _settings.upLimit;
        if (at.y < _reclaimY + ReturnMargin || astray || ball.flightDistance > LongestFlight || ball.captured) {
            point(ball.groupId, NoGroup);
            onLeftPlay(ball);
        }
    }
    std::erase_if(_turnBallList, [](const GroupBall& ball) { return ball.groupId == NoGroup; });
}

// ---- The flight

/// Each pass takes every ball as far as its next hit, so that hits come in about the order in which they happen.
void BallSimulation::_simulate(float distance) {
    _frameBallList.clear();
    _stepStartBalls.clear();
    for (GroupBall& ball : _turnBallList) {
        ball.previousPosition = ball.position;
        ball.frameDistance = distance;
        ball.flightDistance += distance;
        _frameBallList.push_back(&ball);
        // Its path is held until the step ends, in case the ball has to go back to it.
        GroupBall& start = _stepStartBalls.emplace_back(ball);
        ++_ballGroups[start.groupId].users;
    }
    for (int pass = 0; pass < MaxPasses && !_frameBallList.empty(); ++pass) {
        std::erase_if(_frameBallList, [this](GroupBall* ball) { return ball->captured || !advance(*ball); });
        for (std::size_t i = 0; i < _frameBallList.size(); ++i)
            resolve(*_frameBallList[i]);
    }

    for (GroupBall* ball : _frameBallList)
        keepStartOfStep(*ball, _stepStartBalls[ball - _turnBallList.data()]);
    for (GroupBall& start : _stepStartBalls)
        point(start.groupId, NoGroup);
}

/// A ball that has not come to rest after all the passes of a step goes on from where the step found it. What its hits
/// did stands: the charges and the crit chance that they used are not given back.
void BallSimulation::keepStartOfStep(GroupBall& ball, const GroupBall& start) {
    point(ball.groupId, start.groupId);
    ball.position = start.position;
    ball.traveledDistance = start.traveledDistance;
    ball.frameDistance = 0.0f;
}

/// True when the ball has reached the end of its path. What it had left to go is kept for the next pass.
bool BallSimulation::advance(GroupBall& ball) const {
    const BallGroup& group = _ballGroups[ball.groupId];
    const float distance = std::exchange(ball.frameDistance, 0.0f);
    ball.traveledDistance += distance;
    if (ball.traveledDistance < group.hitDistance) {
        ball.position += group.direction * distance;
        return false;
    }
    ball.position = group.hitCentroid;
    ball.frameDistance = ball.traveledDistance - group.hitDistance;
    ball.traveledDistance = group.hitDistance;
    return true;
}

void BallSimulation::resolve(GroupBall& ball) {
    const int groupId = ball.groupId;
    BallGroup& group = _ballGroups[groupId];
    if (ball.traveledDistance < group.hitDistance)
        return; // A ball ahead of it in this pass has found the way open.
    if (group.contacts.empty() || !group.contacts.front().valid()) {
        point(group.nextGroupId, NoGroup);
        return _extendExistingGroup(group);
    }

    // Taken before the hits: a ball bounces off the brick that it breaks.
    const Contacts touched = group.contacts.valid();
    const bool someBroke = touched.size() != group.contacts.size();
    if (someBroke) {
        group.contacts = touched;
        point(group.nextGroupId, NoGroup);
    }

    _alreadyChangedGroup = false;
    for (const CollisionInfo& contact : touched) // From here on `group` may have moved.
        onHit(ball, *contact.collider);
    ball.traveledDistance = 0.0f;
    if (_alreadyChangedGroup)
        return;
    if (_ballGroups[groupId].nextGroupId == NoGroup)
        castNextGroup(groupId, touched, !someBroke);
    point(ball.groupId, _ballGroups[groupId].nextGroupId);
}

/// A path that bounces off all it met starts a little behind the ball, lest rounding put the ball within the surface
/// that it leaves. Where something it met has broken since, the path starts at the ball.
void BallSimulation::castNextGroup(int groupId, const Contacts& touched, bool allTouched) {
    const Vec2 from = _ballGroups[groupId].hitCentroid;
    Vec2 direction = _ballGroups[groupId].direction;
    const bool bounces = !touched.front().collider->isTrigger();
    if (bounces) {
        const Vec2 normal = _getCombinedBounceNormal(direction, touched, _bricks.get(), _settings.mergeEdgeThreshold);
        direction = _bounceDirection(direction, normal, _settings.minReflectAngle);
    }
    const int next = _createNewBallGroup(from, direction, bounces && allTouched);
    point(_ballGroups[groupId].nextGroupId, next);
}

// ---- Up-lift items

void BallSimulation::lift(GroupBall& ball, UpLift& upLift) {
    if (!upLift.Activated) {
        upLift.activate(_nextUpLiftId++);
        _createUpLiftGroups(upLift);
    }
    // An item's mappings stand together.
    const auto first = std::ranges::find(_upLiftGroupMappings, upLift.itemId, &UpLiftGroupMapping::itemId);
    if (first == _upLiftGroupMappings.end())
        return;
    const UpLiftGroupMapping& way = first[rng().range(0, static_cast<int>(_settings.upShootDirections.size()))];
    point(_ballGroups[ball.groupId].nextGroupId, NoGroup);
    point(ball.groupId, way.groupId);
    ball.position = way.anchorPt;
    _alreadyChangedGroup = true;
}

void BallSimulation::_createUpLiftGroups(const UpLift& upLift) {
    const Vec2 anchor = upLift.shootAnchorTr->position();
    for (const Vec2 direction : _settings.upShootDirections) {
        UpLiftGroupMapping& way = _upLiftGroupMappings.emplace_back(
            UpLiftGroupMapping{upLift.itemId, NoGroup, _settings.upLiftLifeTime, anchor, normalized(direction)});
        point(way.groupId, _createNewBallGroup(way.anchorPt, way.direction, false));
    }
}

void BallSimulation::_checkExpiredUpLiftGroups(float seconds) {
    for (UpLiftGroupMapping& way : _upLiftGroupMappings) {
        way.lifeTime -= seconds;
        if (way.lifeTime <= 0.0f) {
            way.lifeTime = _settings.upLiftLifeTime;
            point(way.groupId, _createNewBallGroup(way.anchorPt, way.direction, false));
        }
    }
}

// ---- Paths

BallCast BallSimulation::cast(Vec2 origin, Vec2 direction) {
    ++_castCount;
    return {origin, _volley.radius, direction, Constants::CircleCastDistance, _settings.hitLayers};
}

float BallSimulation::castOffset() const {
    return _settings.castExtraCoeff * _volley.radius;
}

/// With `removeCastOffset` the cast starts a little behind the origin, and the path ends as much short of its hit.
int BallSimulation::_createNewBallGroup(Vec2 origin, Vec2 direction, bool removeCastOffset) {
    const float offset = removeCastOffset ? castOffset() : 0.0f;
    const BallCast ahead = cast(origin - direction * offset, direction);
    BallGroup group{.direction = direction};
    if (const CastHit* hit = ahead.nearest()) {
        group.hitDistance = std::max(0.0f, hit->distance - offset);
        group.hitCentroid = group.hitDistance > 0.0f ? hit->centroid - direction * offset : origin;
        group.contacts = ahead.contactsAt(group.hitCentroid);
    } else {
        leadNowhere(group.hitDistance, group.hitCentroid);
    }

    if (_closedGroupIds.empty()) {
        _ballGroups.push_back(group);
        return static_cast<int>(_ballGroups.size()) - 1;
    }
    const int id = _closedGroupIds.back();
    _closedGroupIds.pop_back();
    _ballGroups[id] = group;
    return id;
}

/// What ended the path is gone, so it runs on.
void BallSimulation::_extendExistingGroup(BallGroup& group) {
    const BallCast ahead = cast(group.hitCentroid - group.direction * castOffset(), group.direction);
    const CastHit* hit = ahead.nearest();
    if (!hit)
        return leadNowhere(group.hitDistance, group.hitCentroid);
    group.hitDistance += std::max(0.0f, hit->distance - castOffset());
    group.hitCentroid = hit->centroid;
    group.contacts = ahead.contactsAt(hit->centroid);
}

/// Makes `reference` a user of that path. A path that loses its last user closes, and lets go of the one after it.
void BallSimulation::point(int& reference, int groupId) {
    if (groupId != NoGroup)
        ++_ballGroups[groupId].users;
    int left = std::exchange(reference, groupId);
    while (left != NoGroup && --_ballGroups[left].users == 0) {
        _closedGroupIds.push_back(left);
        left = std::exchange(_ballGroups[left].nextGroupId, NoGroup);
    }
}

} // namespace Tarvend::Quellmoor
