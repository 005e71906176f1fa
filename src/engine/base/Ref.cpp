#include "engine/base/Ref.h"

#include "engine/base/TypeName.h"

#include <deque>
#include <vector>

namespace engine {
namespace {

struct Slots {
    std::deque<std::uint64_t> generations; // A deque never moves its elements.
    std::vector<std::uint64_t*> free;
};

/// Never destroyed: handles in static storage may be tested at any time.
Slots& slots() {
    static Slots& instance = *new Slots;
    return instance;
}

} // namespace

Tracked::Tracked() {
    Slots& all = slots();
    if (all.free.empty())
        all.free.push_back(&all.generations.emplace_back(0));
    _lifetime._slot = all.free.back();
    _lifetime._generation = *_lifetime._slot;
    all.free.pop_back();
}

Tracked::~Tracked() {
    ++*_lifetime._slot;
    slots().free.push_back(_lifetime._slot);
}

void detail::throwDeadRef(const std::type_info& type, bool wasSet) {
    std::string name = typeName(type);
    name.pop_back(); // The pointer's star.
    throw DeadRef("use of a Ref<" + name + (wasSet ? "> whose target is gone" : "> that is empty"));
}

} // namespace engine
