#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

struct DatabaseError : std::runtime_error {
    DatabaseError(int code, const std::string& message, int extendedCode = 0)
        : std::runtime_error(message), code(code), extendedCode(extendedCode) {}
    int code;
    int extendedCode; ///< Which of the code's kind, when it has kinds: which step of the disk's failed, say.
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
    /// for a new one, and the name it is kept under is logged. On a disk with no room for the memory that connections
    /// share, the file is opened for this connection alone, and that is logged. Throws, naming the file, when it
    /// cannot be opened. The log is the engine's, so that it is opened on the main thread.
    Database(const std::filesystem::path& file, const char* schema, const std::function<void(Database&)>& prepare = {});

    /// Whether an error says that the file is damaged, rather than out of reach.
    static bool isDamage(const DatabaseError& error);
    /// Whether it says that the disk has no room for a change, or refuses to write it: what is there can still be
    /// read.
    static bool isFull(const DatabaseError& error);

    const std::filesystem::path& file() const { return _file; }

    std::vector<Row> query(const char* statement, std::initializer_list<Parameter> parameters = {});

    /// Keeps all of the work's changes, or none when it throws. A work that says whether to keep them, by returning a
    /// `bool`, keeps none when it returns false: a transaction rolled back writes nothing to the disk.
    template <class Work>
    void transaction(Work work) {
        query("BEGIN");
        try {
            if constexpr (std::is_same_v<std::invoke_result_t<Work>, bool>) {
                if (!work()) {
                    rollBack();
                    return;
                }
            } else {
                work();
            }
            query("COMMIT");
        } catch (...) {
            rollBack();
            throw;
        }
    }

    /// The rows that statements have inserted, changed or deleted since the file was opened.
    std::int64_t changes() const;

    /// Gives the disk back the pages that deleted rows have left free, once they are most of the file: the file
    /// keeps them for rows to come otherwise, as after the files of an older server moved out. Throws, with
    /// everything as it was, when the disk has no room for the copy that this makes.
    void giveBackFreePages();

private:
    void connect();
    void open(const char* schema, const std::function<void(Database&)>& prepare);
    void rollBack();
    void check(int result) const;

    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
    /// Made once and kept, so that a statement that a trigger adds to costs no more than any other.
    Statement& prepared(const char* statement);

    std::filesystem::path _file;
    /// Before the connection, which must outlive them.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
    std::unordered_map<std::string, Statement> _prepared;
};

} // namespace server
