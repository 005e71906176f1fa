#pragma once

#include "server/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

/// What a table that grows from outside may hold, and what happens to a row past that. Every such table is declared
/// once, in `Bounds::all`, and the database itself holds every writer to it, whatever route it serves.
struct Bound {
    enum Past : std::uint8_t {
        Refused,       ///< A new row is refused, with `Full`; the rows there can still be changed.
        OldestGiveWay, ///< The oldest rows that count together give way to the new one.
    };

    const char* table;
    /// The column whose rows count together, or none for the whole table.
    const char* per;
    std::int64_t most;
    Past past;
};

namespace Bounds {

/// Takes every bound off, for rows that were there before and must be kept whatever their number.
void lift(Database& database);
/// From now on, and until they are lifted, every insert into those tables meets its bound.
void impose(Database& database, const std::vector<Bound>& bounds);
/// The table that refused a new row, when that is what the error says.
std::optional<std::string> fullTable(const DatabaseError& error);

} // namespace Bounds

} // namespace server
