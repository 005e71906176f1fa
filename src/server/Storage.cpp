#include "server/Services.h"

#include <nlohmann/json.hpp>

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
    call.database.query("DELETE FROM upload_tickets WHERE id <= (SELECT MAX(id) FROM upload_tickets) - ?",
                        {MostOpenTickets});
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
    // Where the store's bound counts it; a new file past the bound is refused here, before it takes a place.
    call.database.query("INSERT INTO stored (name) VALUES (?) ON CONFLICT DO NOTHING", {rows[0].text(0)});
    call.store.place(content, rows[0].text(0));
    return true;
}

void settle(Database& database, const Store& store) {
    // One file at a time, each moved before its row goes: a stop on the way leaves the rest for the next start.
    for (const auto& row : database.query("SELECT name FROM files")) {
        const std::string& name = row.text(0);
        if (!store.holds(name))
            store.keep(name, database.query("SELECT content FROM files WHERE name = ?", {name}).at(0).text(0));
        database.query("DELETE FROM files WHERE name = ?", {name});
    }
    database.transaction([&] {
        database.query("DELETE FROM stored");
        for (const std::string& name : store.keys())
            database.query("INSERT INTO stored (name) VALUES (?)", {name});
    });
}

} // namespace server::Storage
