#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvend {

/// Names a sound or a text by its place in a table. The default names nothing.
struct ResourceKey {
    int id = -1;

    explicit operator bool() const { return id >= 0; }
    bool operator==(const ResourceKey&) const = default;
};

/// The names of a table's entries.
class ResourceKeySet {
public:
    std::vector<std::string> keys;

    /// Numbers the keys in their order.
    void assignIds();
    /// No key for an unknown name.
    ResourceKey find(std::string_view name) const;

private:
    std::map<std::string, int, std::less<>> _ids;
};

/// An entry of `assets/sounds/sounds.json`, or a row of the string table. An unknown name is logged and gives no key.
ResourceKey soundKey(std::string_view name);
ResourceKey textKey(std::string_view name);

} // namespace Tarvend
