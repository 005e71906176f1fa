#pragma once

#include "helpers/containers/Ring.h"

namespace Tarvend {

/// A first-in, first-out queue of a fixed capacity.
template <class T>
class FixedQueue : public Ring<T> {
public:
    void enqueue(T entry) { this->pushTail(std::move(entry)); }
    T dequeue() { return this->popHead(); }

    /// A copy of the element `offset` places after the head.
    T operator[](int offset) const { return this->at(offset); }
    /// Replaces a queued element; any other offset is ignored.
    void set(int offset, T value) { this->replace(offset, std::move(value)); }
};

} // namespace Tarvend
