#include "server/Database.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <optional>

namespace server {

Database::Database(const std::filesystem::path& file, const char* schema, const std::function<void(Database&)>& prepare)
    : _file(file), _connection(nullptr, sqlite3_close) {
    std::filesystem::create_directories(file.parent_path());
    try {
        try {
            open(schema, prepare);
        } catch (const DatabaseError& error) {
            if (!isDamage(error))
                throw;
            _prepared.clear();
            _connection.reset();
            const auto aside = engine::Files::moveAside(file);
            if (!aside)
                throw DatabaseError(error.code, fmt::format("{}, and it cannot be moved aside", error.what()));
            engine::Log::error(
                "[Server] The database {} is damaged ({}). It is kept as {}, and a new one takes its place",
                file.string(), error.what(), aside->string());
            open(schema, prepare);
        }
    } catch (const DatabaseError& error) {
        throw DatabaseError(error.code, fmt::format("{}: {}", file.string(), error.what()));
    }
}

bool Database::isDamage(const DatabaseError& error) {
    return error.code == SQLITE_CORRUPT || error.code == SQLITE_NOTADB;
}

void Database::open(const char* schema, const std::function<void(Database&)>& prepare) {
    _prepared.clear();
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(_file.c_str(), &connection);
    _connection.reset(connection);
    check(result);
    query("PRAGMA journal_mode = WAL");
    query("PRAGMA synchronous = NORMAL");
    transaction([&] {
        check(sqlite3_exec(connection, schema, nullptr, nullptr, nullptr));
        if (prepare)
            prepare(*this);
    });
}

sqlite3_stmt* Database::prepared(const char* statement) {
    auto found = _prepared.find(statement);
    if (found == _prepared.end()) {
        sqlite3_stmt* made = nullptr;
        check(sqlite3_prepare_v3(_connection.get(), statement, -1, SQLITE_PREPARE_PERSISTENT, &made, nullptr));
        found =
            _prepared.emplace(statement, std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>(made, sqlite3_finalize))
                .first;
    }
    return found->second.get();
}

std::vector<Database::Row> Database::query(const char* statement, std::initializer_list<Parameter> parameters) {
    sqlite3_stmt* const prepared = this->prepared(statement);
    // Ready for its next run, and holding none of these values, however this one ends.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> resetting(prepared, [](sqlite3_stmt* made) {
        sqlite3_reset(made);
        return sqlite3_clear_bindings(made);
    });

    int place = 0;
    for (const Parameter& parameter : parameters) {
        if (const auto* text = std::get_if<std::string_view>(&parameter))
            check(sqlite3_bind_text64(prepared, ++place, text->empty() ? "" : text->data(), text->size(), SQLITE_STATIC,
                                      SQLITE_UTF8));
        else
            check(sqlite3_bind_int64(prepared, ++place, std::get<std::int64_t>(parameter)));
    }

    std::vector<Row> rows;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(prepared); ++column) {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(prepared, column));
            row.columns.emplace_back(bytes ? bytes : "", sqlite3_column_bytes(prepared, column));
        }
    }
    check(result);
    return rows;
}

void Database::rollBack() {
    sqlite3_exec(_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::check(int result) const {
    if (result != SQLITE_OK && result != SQLITE_DONE)
        throw DatabaseError(result, sqlite3_errmsg(_connection.get()));
}

} // namespace server
