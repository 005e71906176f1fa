#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

struct DatabaseError : std::runtime_error {
    DatabaseError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int code;
};

/// An SQLite file. Values reach a statement only as bound parameters.
class Database {
public:
    using Parameter = std::variant<std::int64_t, std::string_view>;

    /// One row of a result.
    struct Row {
        std::vector<std::string> columns;

        const std::string& text(int column) const { return columns.at(column); }
        std::int64_t number(int column) const { return std::stoll(text(column)); }
    };

    /// Runs `schema` on opening, and then `prepare`, in one transaction. A file found damaged on the way is moved aside
    /// for a new one, and the name it is kept under is logged. Throws, naming the file, when it
    /// cannot be opened. The log is the engine's, so that it is opened on the main thread.
    Database(const std::filesystem::path& file, const char* schema, const std::function<void(Database&)>& prepare = {});

    /// Whether an error says that the file is damaged, rather than out of reach.
    static bool isDamage(const DatabaseError& error);

    const std::filesystem::path& file() const { return _file; }

    std::vector<Row> query(const char* statement, std::initializer_list<Parameter> parameters = {});

    /// Keeps all of the work's changes, or none when it throws.
    template <class Work>
    void transaction(Work work) {
        query("BEGIN");
        try {
            work();
            query("COMMIT");
        } catch (...) {
            rollBack();
            throw;
        }
    }

private:
    void open(const char* schema, const std::function<void(Database&)>& prepare);
    sqlite3_stmt* prepared(const char* statement);
    void rollBack();
    void check(int result) const;

    std::filesystem::path _file;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
    /// Each statement that has been run, made ready once: making one ready took a third of the server's work. They
    /// go before the connection that they belong to.
    std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>> _prepared;
};

} // namespace server
