#pragma once

#include <algorithm>
#include <vector>

namespace Tarvend {

/// Up to a fixed number of key and value pairs, in no lasting order.
template <class KeyT, class ValueT>
class FixedKeyedList {
public:
    void initialize(int capacity) {
        _keyList.assign(capacity, KeyT{});
        _valueList.assign(capacity, ValueT{});
        _size = 0;
    }

    int Size() const { return _size; }

    /// Does nothing when the list is full.
    void pushBack(KeyT key, ValueT value) {
        if (_size == std::ssize(_keyList))
            return;
        _keyList[_size] = std::move(key);
        _valueList[_size++] = std::move(value);
    }

    /// Moves the last pair into the gap.
    void removeAt(int index) {
        if (!holds(index))
            return;
        --_size;
        _keyList[index] = _keyList[_size];
        _valueList[index] = _valueList[_size];
        _keyList[_size] = KeyT{};
        _valueList[_size] = ValueT{};
    }

    /// Both give a default value when there is no such pair.
    ValueT at(int idx) const { return holds(idx) ? _valueList[idx] : ValueT{}; }
    ValueT operator[](const KeyT& key) const {
        return at(static_cast<int>(std::ranges::find(_keyList, key) - _keyList.begin()));
    }

    /// Every slot, the unused ones included.
    const std::vector<KeyT>& Keys() const { return _keyList; }
    const std::vector<ValueT>& Values() const { return _valueList; }

private:
    bool holds(int index) const { return index >= 0 && index < _size; }

    std::vector<KeyT> _keyList;
    std::vector<ValueT> _valueList;
    int _size = 0;
};

} // namespace Tarvend
