/*
 * Lets a long map scroll with a small pool of chunks and fades the backdrop as the view climbs.
 * `_levelGroups` runs from the lowest row at its tail to the highest at its head, and scrolling
 * refills the chunk furthest behind at the other end. The content must be sized and focused and
 * the chunks placed before `becomeReady` lets scroll events through.
 */
#include "core/levels/LevelConfig.h"
#include "core/levels/ThemeDef.h"
#include "menus/map/LevelMapScene.h"
#include "menus/map/UIlevelButtonGroup.h"

// The scrolling half of a map: its chunks, and the backdrop behind them.

namespace Tarvend::Quellmoor::inline UI {

namespace {

constexpr int LevelsPerChunk = UIlevelButtonGroup::LEVELCOUNT_GROUP;
constexpr float ChunkHeight = UIlevelButtonGroup::LEVEL_CHUNK_HEIGHT;
constexpr int SpareChunksEachSide = 2;
constexpr float RecyclingMargin = 1.5f * ChunkHeight;
constexpr int MostMovesPerScroll = 100;
constexpr int LevelsInFirstView = 16;

int rowOf(const Ref<UIlevelButtonGroup>& chunk) {
    return chunk->groupStartLevelIndex / LevelsPerChunk;
}

float footOf(const Ref<UIlevelButtonGroup>& chunk) {
    return chunk->tr->anchoredPosition().y;
}

} // namespace

int LevelMapScene::chunksToCoverView() const {
    return ceilToInt(viewTr->size().y / ChunkHeight);
}

// A view 2.3 chunks high needs 3 to cover it, and two spares on each side make 7.
int LevelMapScene::fullPoolSize() const {
    return chunksToCoverView() + 2 * SpareChunksEachSide;
}

float LevelMapScene::scrolled() const {
    return std::max(0.0f, -containerTr->anchoredPosition().y);
}

std::vector<Ref<UIlevelButtonGroup>> LevelMapScene::chunks() const {
    std::vector<Ref<UIlevelButtonGroup>> lowestFirst;
    for (int i = 0; i < _levelGroups.Size(); ++i)
        lowestFirst.push_back(_levelGroups.offsetFromTail(i));
    return lowestFirst;
}

void LevelMapScene::createChunks(int count) {
    for (const auto& chunk : chunks())
        chunk->object().destroy();
    _levelGroups.initialize(count);
    for (int i = 0; i < count; ++i) {
        auto& chunk = buttonGroupPrefab.instantiate(*containerTr).require<UIlevelButtonGroup>();
        chunk.OnSelectLevel = {this, &LevelMapScene::onSelectedLevel};
        chunk.OnShowLockedWorld = {this, &LevelMapScene::showThemeLockedDialog};
        _levelGroups.enqueueHead(chunk);
    }
}

void LevelMapScene::sizeContent() {
    startLevelIdx = std::max(0, startLevelIdx);
    if (endLevelCap <= startLevelIdx)
        endLevelCap = levelCount();
    _computeSeparationThreshold(startLevelIdx, endLevelCap);
    // The extra row takes the remainder: if a chunk held 10 levels, 45 would give 5 rows. 40 would
    // give 5 as well, the last one empty, which is why `moveTailToHead` also checks the level
    // count.
    _turnedOnRows = (endLevelCap - startLevelIdx) / LevelsPerChunk + 1;
    containerTr->setHeight(_turnedOnRows * ChunkHeight);
}

void LevelMapScene::focusOn(int levelIdx) {
    const int row = levelIdx < LevelsInFirstView ? 0 : levelIdx / LevelsPerChunk;
    // Remembering the position before moving there keeps the next scroll event from taking the
    // jump for a scroll. The chunks stay where they are until `SetLevelGroupPostion` lays them out
    // anew.
    _laseListContentPos = {containerTr->anchoredPosition().x, -row * ChunkHeight};
    containerTr->setAnchoredPosition(_laseListContentPos);
}

void LevelMapScene::SetLevelGroupPostion() {
    // With the view's foot at row 7, the lowest chunk goes to row 5 and the others follow upwards.
    int row = std::max(0, floorToInt(scrolled() / ChunkHeight) - SpareChunksEachSide);
    for (const auto& chunk : chunks())
        placeChunk(*chunk, row++);
}

void LevelMapScene::placeChunk(UIlevelButtonGroup& chunk, int row) {
    const int firstLevel = row * LevelsPerChunk;
    chunk.ClearHighlightEffect();
    fillChunk(chunk, firstLevel, std::min(firstLevel + LevelsPerChunk, levelCount()) - 1);
    chunk.tr->setAnchoredPosition({0.0f, row * ChunkHeight});
}

/// No scroll event has been taken so far, so the backdrop catches up with the place the map opens at.
void LevelMapScene::becomeReady() {
    _ready = true;
    _boundaryIdx = backdropAt(inverseLerp(0.0f, containerTr->size().y - viewTr->size().y, scrolled()));
    bgRenderer->from = bgRenderer->to = backgroundImageList[_boundaryIdx];
}

void LevelMapScene::onScrollValueChanged(Vec2 normalizedPosition) {
    if (!_ready)
        return;
    ExchangeHeadsOrTailsToFillClippingArea();
    if (const int backdrop = backdropAt(clamp01(normalizedPosition.y)); backdrop != _boundaryIdx)
        fadeToBackdrop(backdrop);
}

void LevelMapScene::ExchangeHeadsOrTailsToFillClippingArea() {
    const Vec2 position = containerTr->anchoredPosition();
    // A rising position means that the view goes back down, so the head is reused below the tail;
    // a falling one does the reverse. One event can jump several rows, hence the repeated moves.
    const float moved = position.y - std::exchange(_laseListContentPos, position).y;
    for (int moves = 0; moves < MostMovesPerScroll; ++moves)
        if (!(moved > 0.0f && moveHeadToTail()) && !(moved < 0.0f && moveTailToHead()))
            break;
}

bool LevelMapScene::moveHeadToTail() {
    // With a view that takes 3 chunks, scrolled by 4, the top is at 7: a head at row 9 is 2 chunks
    // above it, more than 1.5, and moves, while one at row 8 stays. The target row is read before
    // the queue changes, as the tail is another chunk afterwards.
    const float viewTop = scrolled() + chunksToCoverView() * ChunkHeight;
    const int row = rowOf(_levelGroups.Tail()) - 1;
    if (row < 0 || footOf(_levelGroups.Head()) - viewTop <= RecyclingMargin)
        return false;
    _levelGroups.enqueueTail(_levelGroups.dequeueHead());
    placeChunk(*_levelGroups.Tail(), row);
    return true;
}

bool LevelMapScene::moveTailToHead() {
    const int row = rowOf(_levelGroups.Head()) + 1;
    const bool atTop = row >= _turnedOnRows || row * LevelsPerChunk >= levelCount();
    if (atTop || scrolled() - footOf(_levelGroups.Tail()) <= RecyclingMargin)
        return false;
    _levelGroups.enqueueHead(_levelGroups.dequeueTail());
    placeChunk(*_levelGroups.Head(), row);
    return true;
}

/// The backdrops share the map evenly, but for those that end where a world does.
void LevelMapScene::_computeSeparationThreshold(int start, int cap) {
    const std::size_t count = backgroundImageList.size();
    _themeBoundaries.clear();
    // If a chunk held 10 levels, a world starting 40 levels into 10 rows would, at an offset of
    // -1.5, put the boundary at (-1.5 + 4) / 10 = 0.25.
    if (const int rows = (cap - start) / LevelsPerChunk; rows > 0)
        for (int i = start + 1; i < cap && _themeBoundaries.size() < count; ++i)
            if (levels()[i]->theme->index != levels()[i - 1]->theme->index)
                // NOLINTNEXTLINE(bugprone-integer-division): a boundary lies at the start of its chunk.
                _themeBoundaries.push_back(std::min(1.0f, (centerAdjustOffset + (i - start) / LevelsPerChunk) / rows));
    // Backdrops left without a world's end get an even share: the third of four reaches up to
    // 0.75.
    while (_themeBoundaries.size() < count)
        _themeBoundaries.push_back((_themeBoundaries.size() + 1.0f) / count);
}

int LevelMapScene::backdropAt(float fraction) const {
    // The fraction is of the content with its extra row, while the boundaries are measured in
    // whole chunks, so near the top this can pass 1. The search stops before the last boundary, so
    // such a height still gets the last backdrop.
    const float height = fraction * _turnedOnRows / std::max(1, levelCount() / LevelsPerChunk);
    const auto reaches = [&](float boundary) { return boundary >= height; };
    return std::find_if(_themeBoundaries.begin(), _themeBoundaries.end() - 1, reaches) - _themeBoundaries.begin();
}

void LevelMapScene::fadeToBackdrop(int index) {
    bgRenderer->from = backgroundImageList[std::exchange(_boundaryIdx, index)];
    bgRenderer->to = backgroundImageList[index];
    bgRenderer->progress = 0.0f;
    cancelTweens(object());
    tween(object(), transitTime).onStep(this, [this](float progress) { bgRenderer->progress = progress; });
}

} // namespace Tarvend::Quellmoor::inline UI
