#include "server/Bounds.h"

#include <fmt/core.h>

#include <string_view>

namespace server::Bounds {

namespace {

constexpr std::string_view Prefix = "bound_", Refusal = "full: ";

} // namespace

void lift(Database& database) {
    for (const auto& row : database.query("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE ?",
                                          {fmt::format("{}%", Prefix)}))
        database.query(fmt::format("DROP TRIGGER IF EXISTS \"{}\"", row.text(0)).c_str());
}

// The names and numbers come from the declarations alone, never from a request.
void impose(Database& database, const std::vector<Bound>& bounds) {
    lift(database);
    for (const Bound& bound : bounds) {
        const std::string name = fmt::format("{}{}", Prefix, bound.table);
        const std::string within = bound.per ? fmt::format("{0} = NEW.{0}", bound.per) : std::string("1");
        if (bound.past == Bound::Refused)
            database.query(fmt::format("CREATE TRIGGER {0} AFTER INSERT ON {1} "
                                       "WHEN (SELECT COUNT(*) FROM {1} WHERE {2}) > {3} "
                                       "BEGIN SELECT RAISE(ABORT, '{4}{1}'); END",
                                       name, bound.table, within, bound.most, Refusal)
                               .c_str());
        else
            database.query(fmt::format("CREATE TRIGGER {0} AFTER INSERT ON {1} BEGIN "
                                       "DELETE FROM {1} WHERE {2} AND rowid NOT IN "
                                       "(SELECT rowid FROM {1} WHERE {2} ORDER BY rowid DESC LIMIT {3}); END",
                                       name, bound.table, within, bound.most)
                               .c_str());
    }
}

std::optional<std::string> fullTable(const DatabaseError& error) {
    const std::string_view message = error.what();
    const std::size_t at = message.find(Refusal);
    if (at == std::string_view::npos)
        return std::nullopt;
    return std::string(message.substr(at + Refusal.size()));
}

} // namespace server::Bounds
