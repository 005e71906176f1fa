#pragma once

#include "engine/io/Json.h"

#include <memory>
#include <string_view>

namespace Tarvend::Quellmoor {

struct RuntimeGameplayParameters;

/// Turns a skill's rank into gameplay parameters. It assigns and never adds, so of two skills that write the same
/// parameter the later one must carry the total.
class TechtreeUpgradeHandlerBase {
public:
    virtual ~TechtreeUpgradeHandlerBase() = default;

    virtual void apply(int level, RuntimeGameplayParameters& gameplayParams) const = 0;
};

/// A handler of the named kind. What `tuning` leaves out keeps the kind's default. An unknown kind or key throws a
/// `StartupError` that begins with `where`.
std::shared_ptr<const TechtreeUpgradeHandlerBase> makeUpgradeHandler(std::string_view kind, const engine::Json& tuning,
                                                                     std::string_view where = "skill");

} // namespace Tarvend::Quellmoor
