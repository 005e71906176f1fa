#include "server/Database.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"

#include <fmt/core.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <optional>

namespace server {

Database::Database(const std::filesystem::path& file, const char* schema, const std::function<void(Database&)>& prepare)
    : _file(file), _connection(nullptr, sqlite3_close) {
    // In the game's data folder, nor the database nor the files beside it are written through a link planted in their
    // place, nor through a second name of a file elsewhere, which is given bytes of its own. A server's own folder is
    // its keeper's to lay out.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const std::filesystem::path name = file.string() + suffix;
        if (const auto way = engine::Files::makeWayTo(name); !way)
            throw DatabaseError(SQLITE_CANTOPEN, way.error);
        if (struct stat status{};
            engine::Files::isInDataFolder(name) && ::lstat(name.c_str(), &status) == 0 && status.st_nlink > 1) {
            const auto bytes = engine::Files::read(name);
            if (const auto own = bytes ? engine::Files::writeAtomically(name, *bytes)
                                       : engine::Files::Outcome{name.string() + ": cannot be read"};
                !own)
                throw DatabaseError(SQLITE_CANTOPEN, own.error);
            engine::Log::error("[Server] {} was a second name of another file: it is given bytes of its own",
                               name.string());
        }
    }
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
                throw DatabaseError(error.code, fmt::format("{}, and it cannot be moved aside", error.what()),
                                    error.extendedCode);
            engine::Log::error(
                "[Server] The database {} is damaged ({}). It is kept as {}, and a new one takes its place",
                file.string(), error.what(), aside->string());
            open(schema, prepare);
        }
    } catch (const DatabaseError& error) {
        throw DatabaseError(error.code, fmt::format("{}: {}", file.string(), error.what()), error.extendedCode);
    }
}

bool Database::isDamage(const DatabaseError& error) {
    return error.code == SQLITE_CORRUPT || error.code == SQLITE_NOTADB;
}

bool Database::isFull(const DatabaseError& error) {
    // A file that may grow no further fails its write as a disk that refuses it does; and what connections share
    // is a file too, made and grown as they open.
    return error.code == SQLITE_FULL || error.extendedCode == SQLITE_IOERR_WRITE ||
           error.extendedCode == SQLITE_IOERR_SHMOPEN || error.extendedCode == SQLITE_IOERR_SHMSIZE;
}

void Database::connect() {
    _prepared.clear();
    _connection.reset();
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(_file.c_str(), &connection);
    _connection.reset(connection);
    check(result);
}

void Database::open(const char* schema, const std::function<void(Database&)>& prepare) {
    connect();
    try {
        query("PRAGMA journal_mode = WAL");
    } catch (const DatabaseError& error) {
        if (!isFull(error))
            throw;
        // What connections to the file share is kept in a file beside it, which a full disk has no room to make. This
        // connection keeps it in its own memory instead, and so holds the file for itself until it is closed.
        connect();
        query("PRAGMA locking_mode = EXCLUSIVE");
        query("PRAGMA journal_mode = WAL");
        engine::Log::warning("[Server] The disk has no room beside the database {} ({}): it is opened for this server "
                             "alone, and no other program can read it until the server stops",
                             _file.string(), error.what());
    }
    query("PRAGMA synchronous = NORMAL");
    transaction([&] {
        check(sqlite3_exec(_connection.get(), schema, nullptr, nullptr, nullptr));
        if (prepare)
            prepare(*this);
    });
}

std::int64_t Database::changes() const {
    return sqlite3_total_changes64(_connection.get());
}

void Database::giveBackFreePages() {
    // Fewer are not worth a copy of the file, nor a line at each start on a disk too full for one.
    constexpr std::int64_t FewestGivenBack = 256;
    const std::int64_t free = query("PRAGMA freelist_count").at(0).number(0);
    if (free < FewestGivenBack || free * 2 < query("PRAGMA page_count").at(0).number(0))
        return;
    query("VACUUM");
    // The copy went through the log, which keeps its length until it is cut back.
    query("PRAGMA wal_checkpoint(TRUNCATE)");
}

Database::Statement& Database::prepared(const char* statement) {
    // Statements made from varying texts would pile up: so many are far more than the server's own.
    constexpr std::size_t MostKept = 256;
    if (const auto kept = _prepared.find(statement); kept != _prepared.end())
        return kept->second;
    sqlite3_stmt* made = nullptr;
    check(sqlite3_prepare_v2(_connection.get(), statement, -1, &made, nullptr));
    Statement owner(made, sqlite3_finalize);
    if (_prepared.size() >= MostKept)
        _prepared.clear();
    return _prepared.emplace(statement, std::move(owner)).first->second;
}

std::vector<Database::Row> Database::query(const char* statement, std::initializer_list<Parameter> parameters) {
    sqlite3_stmt* const prepared = this->prepared(statement).get();
    // Ready for the next time however this one ends, and holding none of these parameters.
    const auto ready = [](sqlite3_stmt* used) {
        sqlite3_reset(used);
        sqlite3_clear_bindings(used);
    };
    const std::unique_ptr<sqlite3_stmt, decltype(ready)> resetter(prepared, ready);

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
        throw DatabaseError(result, sqlite3_errmsg(_connection.get()), sqlite3_extended_errcode(_connection.get()));
}

} // namespace server
