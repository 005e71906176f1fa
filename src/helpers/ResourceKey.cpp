/*
 * Looks names up in an index built by `assignIds`, which must run again whenever `keys` changes.
 */
#include "helpers/ResourceKey.h"

namespace Tarvend {

void ResourceKeySet::assignIds() {
    _ids.clear();
    for (int id = 0; id < std::ssize(keys); ++id)
        _ids.emplace(keys[id], id);
}

ResourceKey ResourceKeySet::find(std::string_view name) const {
    const auto entry = _ids.find(name);
    return entry == _ids.end() ? ResourceKey{} : ResourceKey{entry->second};
}

} // namespace Tarvend
