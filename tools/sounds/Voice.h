#pragma once

#include "Score.h"

namespace sounds {

using Samples = std::vector<float>;

/// One note, held for `length` seconds and then released. It begins and ends in silence.
Samples playNote(const Instrument& instrument, int pitch, double length);

} // namespace sounds
