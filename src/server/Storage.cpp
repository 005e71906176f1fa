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

bool upload(Call& call, const std::string& ticket, const std::string& content) {
    if (content.empty() || content.size() > LargestFile)
        throw Refusal(Status::BadParameter, "the file is empty or too large");
    const auto rows = call.database.query("DELETE FROM upload_tickets WHERE digest = ? AND issued >= ? RETURNING file",
                                          {digestOf(ticket), oldestIssue()});
    if (!rows.empty())
        call.database.query("REPLACE INTO files (name, content) VALUES (?, ?)", {rows[0].text(0), content});
    return !rows.empty();
}

std::optional<std::string> download(Call& call, const std::string& name) {
    const auto rows = call.database.query("SELECT content FROM files WHERE name = ?", {name});
    return rows.empty() ? std::nullopt : std::optional(rows[0].text(0));
}

} // namespace server::Storage
