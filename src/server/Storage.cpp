#include "engine/base/Log.h"
#include "server/Services.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <set>

namespace server::Storage {

namespace {

std::int64_t now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// Tickets issued before this have had their time.
std::int64_t oldestIssue() {
    return now() - TicketLifetime.count();
}

/// Sixteen upper-case hexadecimal digits, and the kind of file.
bool isUserFile(std::string_view name) {
    constexpr std::size_t IdLength = 16;
    return name.find_first_not_of("0123456789ABCDEF") == IdLength &&
           (name.substr(IdLength) == "_gamesave" || name.substr(IdLength) == "_p");
}

} // namespace

Json presign(Call& call) {
    const std::string& name = call.text("filename");
    if (!isUserFile(name) || call.text("statype") != "file" || call.text("ext") != "txt")
        throw Refusal(Status::BadParameter, "no such file is kept here");

    const std::string ticket = newToken();
    // A ticket that replaces another takes its place among the others, so that it pushes none of them out.
    call.database.query("INSERT INTO upload_tickets (digest, file, issued) VALUES (?1, ?2, ?3) "
                        "ON CONFLICT (file) DO UPDATE SET digest = ?1, issued = ?3",
                        {digestOf(ticket), name + ".txt", now()});
    call.database.query("DELETE FROM upload_tickets WHERE issued < ?", {oldestIssue()});
    return {{"file", call.origin + "/upload/" + ticket}};
}

bool isOpen(Call& call, const std::string& ticket) {
    return !call.database
                .query("SELECT 1 FROM upload_tickets WHERE digest = ? AND issued >= ?",
                       {digestOf(ticket), oldestIssue()})
                .empty();
}

void receive(const Store& store, Store::Incoming& content) {
    if (content.intact() && (content.size() == 0 || content.size() > LargestFile))
        throw Refusal(Status::BadParameter, "the file is empty or too large");
    store.seal(content);
}

bool upload(Call& call, const std::string& ticket, Store::Incoming& content) {
    const auto rows = call.database.query("DELETE FROM upload_tickets WHERE digest = ? AND issued >= ? RETURNING file",
                                          {digestOf(ticket), oldestIssue()});
    if (rows.empty())
        return false;
    // Where the store's bound counts it, unless it is a sample's; a new file past the bound is refused here, before it
    // takes a place.
    if (!Samples::keeps(rows[0].text(0)))
        call.database.query("INSERT INTO stored (name) VALUES (?) ON CONFLICT DO NOTHING", {rows[0].text(0)});
    call.store.place(content, rows[0].text(0));
    return true;
}

void moveOut(Database& database, const Store& store) {
    // In bytes, whatever the type that an older server gave them.
    constexpr const char* Left = "SELECT COUNT(*), IFNULL(SUM(LENGTH(CAST(content AS BLOB))), 0) FROM files";
    const std::int64_t kept = database.query(Left).at(0).number(0);
    // One file at a time, each moved before its row goes: a stop on the way leaves the rest for the next start.
    for (const auto& row : database.query("SELECT name FROM files")) {
        const std::string& name = row.text(0);
        const std::string content = database.query("SELECT content FROM files WHERE name = ?", {name}).at(0).text(0);
        if (const auto stored = store.read(name); stored != content) {
            try {
                store.keep(name, content);
            } catch (const StoreFailure& error) {
                if (!error.noRoom)
                    throw;
                const auto left = database.query(Left).at(0);
                constexpr std::int64_t MiB = 1 << 20;
                throw std::runtime_error(fmt::format(
                    "{} holds {} of the {} files that an older server kept there, which are to move out to {}: they "
                    "need {} MiB of room on its disk ({}). Nothing is lost; they move at the first start that has it",
                    database.file().string(), left.number(0), kept, store.folder().string(),
                    (left.number(1) + MiB - 1) / MiB, error.what()));
            }
            if (stored)
                engine::Log::warning("[Server] {} held a copy of {} written after the one in {}, which it replaces",
                                     database.file().string(), name, store.folder().string());
        }
        database.query("DELETE FROM files WHERE name = ?", {name});
    }
    database.giveBackFreePages();
}

void list(Database& database, const Store& store) {
    std::set<std::string> unlisted;
    for (std::string& name : store.keys())
        if (!Samples::keeps(name))
            unlisted.insert(std::move(name));
    for (const auto& row : database.query("SELECT name FROM stored"))
        if (unlisted.erase(row.text(0)) == 0)
            database.query("DELETE FROM stored WHERE name = ?", {row.text(0)});
    for (const std::string& name : unlisted)
        database.query("INSERT INTO stored (name) VALUES (?)", {name});
}

} // namespace server::Storage
