#pragma once

#include "Score.h"

#include <filesystem>

/// A recipe file defines instruments, and then sounds and tunes that play them. `#` after a space starts a comment.
///
///     instrument bell fmDepth=1.5 fmRatio=3.5 decay=0.3       # the fields of `Instrument`
///
///     sound coin step=0.06 peak=0.3                            # a step in seconds, and the fields of `Score`
///       bell level=0.8 : b5 e6 - -                             # a track: the fields of `Track` or `Instrument`
///
///     tune waltz tempo=90 bar=6                                # a loop; a step is half a beat
///       chords : Am F C G7                                     # one for each bar, which makes the tune's length
///       bass octave=2 : 1 - . 5 - .                            # tracks repeat until the tune ends
///       bell from=2 : e5 - - g5 - - | d5 - - . . .             # this one waits for two bars
///
/// A step is a note (`c4`, `f#3`, `bb5`), a tone of the bar's chord (`1`, `3`, `5`, `7`, and `8`, `10`, `12` an octave
/// up), several of them joined by `+`, `-` to hold, or `.` to rest. A line that starts with `|` continues the last one.
namespace sounds {

/// Throws `std::runtime_error`, naming the file and the line.
std::vector<Score> readRecipes(const std::filesystem::path& file);

} // namespace sounds
