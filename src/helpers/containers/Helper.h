#pragma once

#include "engine/base/Random.h"

#include <algorithm>

/// Rearrangements of lists.
namespace Tarvend::Helper {

using std::swap;

template <class List>
void swap(List& list, int from, int to) {
    std::swap(list[from], list[to]);
}

/// Rotates the elements `from` to `to` - 1, so that the first of them comes last.
template <class List>
void shiftLeftByOne(List& list, int from, int to) {
    if (from < to)
        std::rotate(std::begin(list) + from, std::begin(list) + from + 1, std::begin(list) + to);
}

template <class List>
void shuffle(List& list) {
    const int length = static_cast<int>(std::size(list));
    for (int i = 0; i < length; ++i)
        Helper::swap(list, i, engine::rng().range(i, length));
}

} // namespace Tarvend::Helper
