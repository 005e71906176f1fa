/*
 * Both slide() overloads sort out the bricks that must stay and hand the rest to start(), which
 * tweens them together from their present positions to the offset ones. They differ in how they
 * find what is blocked: one marks the grid's counters, the other keeps a list of tiles.
 * QuicksandBricks moves its own list in onUpdate() instead, without a tween.
 */
#include "board/SlideBricks.h"

namespace Tarvend::Quellmoor {

namespace {

bool isAnchored(const Brick& brick) {
    return brick.is(BrickTypes::Solid) || brick.is(BrickTypes::Stable);
}

/// Each brick once, without those that are on their way out.
std::vector<Brick*> standing(std::span<const Ref<Object>> objects) {
    // The pointers are meant for the current call only; what outlasts it is the object reference
    // in SlideDef, which place() tests before use.
    std::vector<Brick*> bricks;
    for (const Ref<Object>& object : objects)
        if (Brick* brick = object ? object->get<Brick>() : nullptr;
            brick && !brick->broken && !std::ranges::count(bricks, brick))
            bricks.push_back(brick);
    return bricks;
}

} // namespace

void SlideDef::place(float progress) const {
    if (tr)
        tr->setPosition(lerp(fromPos, toPos, progress));
}

/// Marks on the grid's counters what stands still, then what queues up behind it, until nothing more joins the queue.
void SlideBricks::slide(std::span<const Ref<Object>> bricks, Vec3 offset, float duration, bool skipBoss) {
    gridBoard->clearCounters();
    std::vector<Brick*> loose = standing(bricks);
    std::erase_if(loose, [&](const Brick* brick) {
        if (!isAnchored(*brick) && !(skipBoss && (brick->is(BrickTypes::Boss) || brick->kind.isBoss)))
            return false;
        gridBoard->setAccumulator(brick->position(), brick->coord, 1);
        return true;
    });
    // The bricks come in no set order, so one pass can miss some. With a solid brick on row 5 and
    // others listed on rows 3 and 4, the first pass holds row 4, the second row 3, and the third
    // finds nothing and ends.
    for (bool someStayed = true; someStayed;) {
        someStayed = false;
        std::erase_if(loose, [&](const Brick* brick) {
            const GridCoord tile = gridBoard->getTileCoordinate(brick->position());
            // The last row is tested first, which keeps counterAt() within the grid. The look
            // ahead is one row whatever the offset, so the offset has to be one row too.
            const bool stays = tile.row + 1 >= gridBoard->rows || gridBoard->counterAt({tile.row + 1, tile.col}) != 0;
            if (stays)
                gridBoard->setCounter(tile, 1);
            someStayed |= stays;
            return stays;
        });
    }
    start(std::move(loose), offset, duration);
}

/// A brick that would move onto a blocked tile stays, and blocks its own in turn.
void SlideBricks::slide(std::span<const Ref<Object>> bricks, Vec3 offset, float duration) {
    std::vector<GridCoord> blocked;
    std::vector<Brick*> loose = standing(bricks);
    std::erase_if(loose, [&](const Brick* brick) {
        const bool stays = isAnchored(*brick) || brick->kind.isBoss || brick->is(BrickTypes::GolfHole);
        if (stays)
            blocked.push_back(gridBoard->getTileCoordinate(brick->position()));
        return stays;
    });
    // The list grows while it is walked, hence the index instead of an iterator. With an offset of
    // one column, an anchor in column 5 holds the brick in column 4, whose own tile then holds the
    // one in column 3.
    for (std::size_t next = 0; next < blocked.size(); ++next) {
        std::erase_if(loose, [&](const Brick* brick) {
            const bool stays = gridBoard->getTileCoordinate(brick->position() + offset) == blocked[next];
            if (stays)
                blocked.push_back(gridBoard->getTileCoordinate(brick->position()));
            return stays;
        });
    }
    start(std::move(loose), offset, duration);
}

void SlideBricks::start(const std::vector<Brick*>& loose, Vec3 offset, float duration) {
    _slidingBricks.clear();
    for (const Brick* brick : loose)
        _slidingBricks.push_back({brick->object(), brick->position(), brick->position() + offset});
    // An earlier tween would go on placing the new list with its own progress.
    cancelTweens(object());
    tween(object(), duration).ease(slideCurve).onStep(this, &SlideBricks::placeAll).onEnd(this, &SlideBricks::finish);
}

void SlideBricks::placeAll(float progress) const {
    for (const SlideDef& brick : _slidingBricks)
        brick.place(progress);
}

void SlideBricks::finish() {
    placeAll(1.0f);
    OnSlideComplete();
}

void QuicksandBricks::addBrick(Object& brickObj, int offset) {
    const Vec3 from = brickObj.position();
    // Earlier entries keep their starting points, so the reset below sends them back there; bricks
    // that should drift together are best added in the same frame. An offset of -2 moves two tiles
    // against Right().
    _slidingBricks.push_back({brickObj, from, from + gridBoard->Right() * (gridBoard->tileSize * offset)});
    _ticks = 0.0f;
}

void QuicksandBricks::onUpdate() {
    if (_slidingBricks.empty())
        return;
    _ticks += Time::unscaledDelta() / slideTime;
    // The last step uses exactly 1, so the bricks land on their targets whatever the curve gives
    // at its end.
    for (const SlideDef& brick : _slidingBricks)
        brick.place(_ticks < 1.0f ? slideCurve(_ticks) : 1.0f);
    if (_ticks >= 1.0f) {
        // Cleared before the event, so that bricks added by a listener stay in the list.
        _slidingBricks.clear();
        onComplete();
    }
}

} // namespace Tarvend::Quellmoor
