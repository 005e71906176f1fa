/*
 * Keeps up to a fixed number of elements in a circular buffer, in `_size` slots from `_head` on.
 * Pushes and pops move these two numbers and wrap through `slot`, so no element is shifted. Until
 * `initialize` has set a capacity, inserts are refused.
 */
#pragma once

#include <algorithm>
#include <vector>

namespace Tarvend {

/// The storage of the fixed queues. It never grows: when full it refuses an insert, and where it has no element it
/// gives a default one.
template <class T>
class Ring {
public:
    void initialize(int capacity) {
        _queue.resize(capacity);
        clear();
    }

    void clear() {
        std::fill(_queue.begin(), _queue.end(), T{});
        _head = _size = 0;
    }

    int Size() const { return _size; }
    T Head() const { return at(0); }

protected:
    T at(int offset) const { return holds(offset) ? _queue[slot(offset)] : T{}; }

    void replace(int offset, T value) {
        if (holds(offset))
            _queue[slot(offset)] = std::move(value);
    }

    void pushTail(T entry) {
        if (_size < capacity())
            _queue[slot(_size++)] = std::move(entry);
    }

    void pushHead(T entry) {
        if (_size == capacity())
            return;
        // One step back, written as a step forward so that the remainder is not negative: at
        // capacity 4, head 0 becomes 3.
        _head = slot(capacity() - 1);
        _queue[_head] = std::move(entry);
        ++_size;
    }

    T popHead() {
        if (_size == 0)
            return T{};
        T entry = std::move(_queue[_head]);
        _head = slot(1);
        --_size;
        return entry;
    }

    T popTail() { return _size == 0 ? T{} : std::move(_queue[slot(--_size)]); }

private:
    int capacity() const { return static_cast<int>(_queue.size()); }
    bool holds(int offset) const { return offset >= 0 && offset < _size; }
    // Divides by the capacity, so callers first make sure that it is not 0.
    int slot(int offset) const { return (_head + offset) % capacity(); }

    std::vector<T> _queue;
    int _head = 0;
    int _size = 0;
};

} // namespace Tarvend
