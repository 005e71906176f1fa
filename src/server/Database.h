#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace server {

struct DatabaseError : std::runtime_error {
    DatabaseError(int code, const char* message) : std::runtime_error(message), code(code) {}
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

    /// Runs `schema` on opening. A damaged file is moved aside for a new one.
    Database(const std::filesystem::path& file, const char* schema);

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
    void open(const std::filesystem::path& file, const char* schema);
    void rollBack();
    void check(int result) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
};

} // namespace server
