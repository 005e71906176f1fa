#pragma once

#include "levels/Design.h"

namespace Tarvend::Quellmoor::Levels {

/// The bytes of a PNG picture of the levels, twenty to a line, so that a world fills two.
std::string contactSheet(const std::vector<Design>& designs);

} // namespace Tarvend::Quellmoor::Levels
