/*
 * Keeps two parallel lists, sorted hit box ids and their entries, where one index serves both, so
 * every insertion or clearing must touch the two together.
 */
#include "board/TempBrickTable.h"

namespace Tarvend::Quellmoor {

void TempBrickTable::addEntry(Collider& hitBox, Ref<ColliderEdges> edges, BrickTypeComponent& kind) {
    // The place is found before the lookup because it serves both cases: where a new id must go to
    // keep the order, and where a known id already stands.
    const auto index = std::ranges::lower_bound(_keyList, hitBox.id()) - _keyList.begin();
    if (getIndex(hitBox.id()) < 0) {
        _keyList.insert(_keyList.begin() + index, hitBox.id());
        _valueList.insert(_valueList.begin() + index, {.collider = hitBox, .edges = edges});
    }
    BrickEntry& entry = _valueList[index];
    entry = {kind, kind.type, kind.shape, entry.collider, entry.edges, kind.object()};
}

void TempBrickTable::clear() {
    _keyList.clear();
    _valueList.clear();
}

int TempBrickTable::getIndex(ShapeId key) const {
    const auto found = std::ranges::lower_bound(_keyList, key);
    return found != _keyList.end() && *found == key ? static_cast<int>(found - _keyList.begin()) : -1;
}

const BrickEntry& TempBrickTable::operator[](int index) const {
    static const BrickEntry none;
    // Takes the -1 of `getIndex` as well, so a lookup by an unknown hit box ends at the shared
    // empty entry.
    return index >= 0 && index < std::ssize(_valueList) ? _valueList[index] : none;
}

} // namespace Tarvend::Quellmoor
