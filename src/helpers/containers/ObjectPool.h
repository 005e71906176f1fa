#pragma once

#include "helpers/Engine.h"

#include <span>

namespace Tarvend {

class IPooling;

/// Something that can live in a pool.
class IPoolable {
public:
    virtual ~IPoolable() = default;

    IPooling* Pool = nullptr;
    int InPoolIndex = 0; ///< Its slot, in a pool that tracks its objects.

    virtual bool InUse() const = 0;
    /// Puts the object back into its idle state.
    virtual void resetPoolingState() = 0;
};

/// Lends out objects. Each one fetched is to be pushed back once.
class IPooling {
public:
    virtual ~IPooling() = default;

    /// The parent of the objects that are made from now on.
    virtual void setContainerTr(Ref<Object> containerTr) = 0;
    virtual IPoolable& fetch() = 0;
    /// Writes up to `amount` objects from `offset` on, as many as fit, and tells how many.
    virtual int fetch(std::span<IPoolable*> outputBuffer, int amount, int offset) = 0;
    virtual void pushBack(IPoolable& target) = 0;
    /// The first `amount` targets; all of them when that is not positive.
    virtual void pushBack(std::span<IPoolable* const> targets, int amount) = 0;
};

/// Makes the objects of a pool. They belong to it or to the container, never to the pool.
class PoolableAllocatorBase {
public:
    virtual ~PoolableAllocatorBase() = default;

    virtual IPoolable& allocate(Ref<Object> containerTr) = 0;
    virtual void allocate(Ref<Object> containerTr, std::span<IPoolable*> outputBuffer, int amount, int startOffset);
};

/// What both pools are: a ring that lends in the order of return, and grows by `extendSize` when it runs dry.
class RingPool : public IPooling {
public:
    PoolableAllocatorBase* allocator = nullptr;
    int initialCapacity = 4;
    int extendSize = 4;

    /// Starts again with `initialCapacity` new objects.
    void reinitialize();
    int capacity() const { return static_cast<int>(_poolQueue.size()); }
    int idleCount() const { return _size; }

    void setContainerTr(Ref<Object> containerTr) override { _containerTr = containerTr; }
    IPoolable& fetch() override;
    int fetch(std::span<IPoolable*> outputBuffer, int amount, int offset) override;
    void pushBack(IPoolable& target) override;
    void pushBack(std::span<IPoolable* const> targets, int amount) override;

protected:
    void markAllIdle();

    std::vector<IPoolable*> _poolQueue;

private:
    /// Takes in a new object, which lies in `slot`.
    virtual void adopt(IPoolable& object, int slot, bool initial) = 0;
    virtual void store(IPoolable& target, int slot) = 0;

    void grow(int count, bool initial);

    Ref<Object> _containerTr;
    int _head = 0;
    int _size = 0;
};

/// A pool that knows all its objects, lent or not, and so can call them all in.
class ObjectPool : public RingPool {
public:
    void reset();

private:
    void adopt(IPoolable& object, int slot, bool initial) override;
    void store(IPoolable& target, int slot) override;
};

/// A pool that forgets an object while it is lent. Its first objects are left as the allocator made them.
class NonTrackingObjectPool : public RingPool {
private:
    void adopt(IPoolable& object, int slot, bool initial) override;
    void store(IPoolable& target, int slot) override { _poolQueue[slot] = &target; }
};

} // namespace Tarvend
