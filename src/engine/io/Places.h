#pragma once

namespace engine {

// What a record from outside says of its fields beside them, for the reader (see JsonRecord.h). This header is light,
// so that the records' own headers can say it.

/// What the places of a list from outside mean, and so what an entry of it that does not fit costs. A record says it
/// for each of its lists.
enum class Places {
    MeanNothing,  ///< The entry is left out, and the rest close up.
    Kept,         ///< Entry i is the i-th of something: the entry keeps its place, at its default, and grants nothing.
    AllOrNothing, ///< The entries mean something only together, such as chances added in turn or the cells of a board:
                  ///< the list does not fit as a whole.
};

/// What a field says of the record that holds it, where it names the record. Either way one that does not fit leaves
/// the record unnamed: it is refused whole, as an unreadable one is, and no value of it is read as another's.
enum class Names {
    /// Which thing the record is, such as the number of an event: where it names another thing than the record that a
    /// misfit value would read as (the packaged copy's), no value of that one is taken.
    Thing,
    /// Which edition of the same thing the record is, such as a configuration's version, which decides between copies.
    Edition,
};

/// The bounds of a count that the game grants or pays, such as a reward: one below `least` is none that the game
/// could have meant, and does not fit, as a text does; one above `most` is brought within it.
template <class T>
struct Grant {
    T least;
    T most;
};
template <class T>
Grant(T, T) -> Grant<T>;

} // namespace engine
