#pragma once

#include "helpers/containers/Ring.h"

namespace Tarvend::Quellmoor {

/// A queue of a fixed capacity that takes and gives at both ends.
template <class T>
class DoubleQueue : public Ring<T> {
public:
    T Tail() const { return offsetFromTail(0); }

    void enqueueHead(T entry) { this->pushHead(std::move(entry)); }
    void enqueueTail(T entry) { this->pushTail(std::move(entry)); }
    T dequeueHead() { return this->popHead(); }
    T dequeueTail() { return this->popTail(); }

    T offsetFromHead(int offset) const { return this->at(offset); }
    T offsetFromTail(int offset) const { return this->at(this->Size() - 1 - offset); }
};

} // namespace Tarvend::Quellmoor
