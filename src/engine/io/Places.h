#pragma once

namespace engine {

/// What the places of a list from outside mean, and so what an entry of it that does not fit costs. A record says it
/// for each of its lists, beside its fields (see JsonRecord.h).
enum class Places {
    MeanNothing,  ///< The entry is left out, and the rest close up.
    Kept,         ///< Entry i is the i-th of something: the entry keeps its place, at its default, and grants nothing.
    AllOrNothing, ///< The entries mean something only together, such as chances added in turn or the cells of a board:
                  ///< the list does not fit as a whole.
};

} // namespace engine
