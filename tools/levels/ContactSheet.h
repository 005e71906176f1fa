#pragma once

#include "levels/Design.h"

namespace Tarvend::Quellmoor::Levels {

/// An SVG picture of the levels, twenty to a line.
std::string contactSheet(const std::vector<Design>& designs);

} // namespace Tarvend::Quellmoor::Levels
