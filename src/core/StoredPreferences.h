#pragma once

#include "engine/io/KeptFile.h"

#include <vector>

namespace Tarvend::Quellmoor {

/// Every key of the stored preferences that the game reads or writes under a name of its own, each in the type that it
/// writes, and a number with the least and the most that it writes: any other value there is damage. The language is
/// written at every start, before anything else; the others only once they have a value. A key named after something
/// from outside, such as a compensation's id, is read as a number.
std::vector<engine::KeptField> knownPreferences();

} // namespace Tarvend::Quellmoor
