#pragma once

#include "server/Database.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// What a table that grows from outside may hold, and what happens to a row past that. Every such table is declared
/// once, in `boundsFor`, and the database itself holds every writer to it, whatever route it serves.
struct Bound {
    enum Past : std::uint8_t {
        Refused,       ///< A new row is refused, with `Full`; the rows there can still be changed.
        OldestGiveWay, ///< The oldest rows that count together give way to the new one. Across a whole table, the
                       ///< oldest are told by their rowid alone, which is then the table's own key, so that one
                       ///< insert costs no more however many rows the bound keeps.
    };

    const char* table;
    /// The column whose rows count together, or none for the whole table.
    const char* per;
    std::int64_t most;
    Past past;
};

struct Options;

/// Every table of the server's that grows from what comes from outside, with its bound.
std::vector<Bound> boundsFor(const Options& options);
/// Every other table of the server's: none grows from outside.
std::vector<std::string_view> tablesWithoutBound();

namespace Bounds {

/// Takes every bound off, for rows that were there before and must be kept whatever their number.
void lift(Database& database);
/// From now on, and until they are lifted, every insert into those tables meets its bound. `unbounded` is done first,
/// in the same transaction, with no bound in force, so that what it keeps is kept however much it is. Nothing is
/// written when those bounds stand already and `unbounded` changes no row, so that a start on a full disk writes
/// nothing; when the disk refuses a change, everything stays as it was.
void impose(Database& database, const std::vector<Bound>& bounds, const std::function<void()>& unbounded = {});
/// The table that refused a new row, when that is what the error says.
std::optional<std::string> fullTable(const DatabaseError& error);

} // namespace Bounds

} // namespace server
