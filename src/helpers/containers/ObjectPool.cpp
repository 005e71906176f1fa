/*
 * Lends idle objects from the head of a ring of pointers and takes returned ones in at its tail.
 * The idle ones fill `_size` slots from `_head` on, wrapping round at the end. When none is left,
 * `fetch` calls `grow`, and each pool's `adopt` and `store` settle what it remembers of its
 * objects.
 */
#include "helpers/containers/ObjectPool.h"

namespace Tarvend {

void PoolableAllocatorBase::allocate(Ref<Object> containerTr, std::span<IPoolable*> outputBuffer, int amount,
                                     int startOffset) {
    for (IPoolable*& slot : outputBuffer.subspan(startOffset, amount))
        slot = &allocate(containerTr);
}

void RingPool::reinitialize() {
    _poolQueue.clear();
    grow(std::max(initialCapacity, 0), true);
}

IPoolable& RingPool::fetch() {
    if (_size == 0)
        grow(std::max(extendSize, 1), false);
    IPoolable& object = *_poolQueue[_head];
    _head = (_head + 1) % capacity();
    --_size;
    return object;
}

int RingPool::fetch(std::span<IPoolable*> outputBuffer, int amount, int offset) {
    // An `offset` past the end makes the room negative, which counts as none.
    const int wanted = std::max(0, std::min(amount, static_cast<int>(outputBuffer.size()) - offset));
    for (int i = 0; i < wanted; ++i)
        outputBuffer[offset + i] = &fetch();
    return wanted;
}

void RingPool::pushBack(IPoolable& target) {
    store(target, (_head + _size) % capacity());
    target.resetPoolingState();
    ++_size;
}

void RingPool::pushBack(std::span<IPoolable* const> targets, int amount) {
    for (IPoolable* target : amount > 0 && amount < std::ssize(targets) ? targets.first(amount) : targets)
        pushBack(*target);
}

void RingPool::markAllIdle() {
    _head = 0;
    _size = capacity();
}

// Called when nothing is idle or the ring is empty, so the idle run can start at the first new
// slot: with 4 of 4 lent and 4 more made, `_head` becomes 4.
void RingPool::grow(int count, bool initial) {
    _head = capacity();
    _size = count;
    _poolQueue.resize(_head + count);
    if (count > 0)
        allocator->allocate(_containerTr, _poolQueue, count, _head);
    for (int slot = _head; slot < capacity(); ++slot)
        adopt(*_poolQueue[slot], slot, initial);
}

void ObjectPool::reset() {
    for (IPoolable* object : _poolQueue)
        object->resetPoolingState();
    markAllIdle();
}

void ObjectPool::adopt(IPoolable& object, int slot, bool) {
    object.Pool = this;
    object.InPoolIndex = slot;
    object.resetPoolingState();
}

// Swaps the target with the object in that slot, pointers and indexes alike, so the ring holds
// each object once and `reset` still reaches the lent ones.
void ObjectPool::store(IPoolable& target, int slot) {
    IPoolable& displaced = *_poolQueue[slot];
    std::swap(_poolQueue[slot], _poolQueue[target.InPoolIndex]);
    std::swap(displaced.InPoolIndex, target.InPoolIndex);
}

void NonTrackingObjectPool::adopt(IPoolable& object, int, bool initial) {
    if (initial)
        return;
    object.Pool = this;
    object.resetPoolingState();
}

} // namespace Tarvend
