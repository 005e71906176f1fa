#include "server/Services.h"

#include <nlohmann/json.hpp>

namespace server::Storage {

namespace {

constexpr std::int64_t MostOpenTickets = 256;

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
    call.database.query("INSERT INTO tickets (digest, file) VALUES (?, ?)", {digestOf(ticket), name + ".txt"});
    call.database.query("DELETE FROM tickets WHERE rowid <= last_insert_rowid() - ?", {MostOpenTickets});
    return {{"file", call.origin + "/upload/" + ticket}};
}

bool upload(Call& call, const std::string& ticket, const std::string& content) {
    if (content.empty() || content.size() > LargestFile)
        throw Refusal(Status::BadParameter, "the file is empty or too large");
    const auto rows = call.database.query("DELETE FROM tickets WHERE digest = ? RETURNING file", {digestOf(ticket)});
    if (!rows.empty())
        call.database.query("REPLACE INTO files (name, content) VALUES (?, ?)", {rows[0].text(0), content});
    return !rows.empty();
}

std::optional<std::string> download(Call& call, const std::string& name) {
    const auto rows = call.database.query("SELECT content FROM files WHERE name = ?", {name});
    return rows.empty() ? std::nullopt : std::optional(rows[0].text(0));
}

} // namespace server::Storage
