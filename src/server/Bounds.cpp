/*
 * Turns each declared bound into an SQLite trigger, so that the database itself applies it on
 * insert. `impose` builds the wanted triggers and compares them with those standing, then in one
 * transaction takes the standing ones off, runs `unbounded` and makes the wanted ones. A trigger
 * that refuses a row aborts with a marked message, from which `fullTable` reads the table's name.
 */
#include "server/Bounds.h"

#include <fmt/core.h>

#include <map>
#include <string_view>

namespace server::Bounds {

namespace {

// With a changed `Prefix`, `lift` would no longer find triggers made under the old one. `Refusal`
// is both written into the triggers and searched for by `fullTable`.
constexpr std::string_view Prefix = "bound_", Refusal = "full: ";

/// Each trigger's name, and the statement that makes it, as the database keeps them.
using Triggers = std::map<std::string, std::string>;

Triggers inPlace(Database& database) {
    Triggers triggers;
    for (const auto& row : database.query("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND name LIKE ?",
                                          {fmt::format("{}%", Prefix)}))
        triggers.emplace(row.text(0), row.text(1));
    return triggers;
}

// The names and numbers come from the declarations alone, never from a request.
Triggers triggersFor(const std::vector<Bound>& bounds) {
    Triggers triggers;
    for (const Bound& bound : bounds) {
        const std::string name = fmt::format("{}{}", Prefix, bound.table);
        const std::string within = bound.per ? fmt::format("{0} = NEW.{0}", bound.per) : std::string("1");
        // The new row is already counted, hence `>`: with `most` 3, the fourth insert counts 4 and
        // is aborted. Without `per`, rowids alone decide: with `most` 100, row 250 deletes those
        // up to 150. With `per`, rowids of other groups lie in between, so the group's newest
        // `most` are looked up.
        if (bound.past == Bound::Refused)
            triggers[name] = fmt::format("CREATE TRIGGER {0} AFTER INSERT ON {1} "
                                         "WHEN (SELECT COUNT(*) FROM {1} WHERE {2}) > {3} "
                                         "BEGIN SELECT RAISE(ABORT, '{4}{1}'); END",
                                         name, bound.table, within, bound.most, Refusal);
        else if (!bound.per)
            triggers[name] = fmt::format("CREATE TRIGGER {0} AFTER INSERT ON {1} BEGIN "
                                         "DELETE FROM {1} WHERE rowid <= NEW.rowid - {2}; END",
                                         name, bound.table, bound.most);
        else
            triggers[name] = fmt::format("CREATE TRIGGER {0} AFTER INSERT ON {1} BEGIN "
                                         "DELETE FROM {1} WHERE {2} AND rowid NOT IN "
                                         "(SELECT rowid FROM {1} WHERE {2} ORDER BY rowid DESC LIMIT {3}); END",
                                         name, bound.table, within, bound.most);
    }
    return triggers;
}

} // namespace

void lift(Database& database) {
    for (const auto& [name, made] : inPlace(database))
        database.query(fmt::format("DROP TRIGGER IF EXISTS \"{}\"", name).c_str());
}

void impose(Database& database, const std::vector<Bound>& bounds, const std::function<void()>& unbounded) {
    const Triggers wanted = triggersFor(bounds);
    database.transaction([&] {
        // Compared before `lift` empties the set; returning false below means that there is
        // nothing to keep.
        const bool standing = inPlace(database) == wanted;
        const std::int64_t changes = database.changes();
        lift(database);
        if (unbounded)
            unbounded();
        for (const auto& [name, made] : wanted)
            database.query(made.c_str());
        return !standing || database.changes() != changes;
    });
}

std::optional<std::string> fullTable(const DatabaseError& error) {
    const std::string_view message = error.what();
    const std::size_t at = message.find(Refusal);
    if (at == std::string_view::npos)
        return std::nullopt;
    return std::string(message.substr(at + Refusal.size()));
}

} // namespace server::Bounds
