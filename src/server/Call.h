#pragma once

#include "engine/io/Json.h"
#include "server/Database.h"
#include "server/Server.h"
#include "server/Store.h"

#include <map>

namespace server {

using engine::Json;

/// The "status" of a reply to the game.
enum class Status {
    Ok = 1,
    IllegalRequest = 21000,
    InvalidAccessToken = 21011,
    ClientNotFound = 21100,
    DatabaseError = 65530,
    MissingParameter = 65531,
    BadParameter = 65532,
    BadMethod = 65533,
};

/// Thrown to turn a call down. Nothing that the call has stored is kept.
struct Refusal : std::runtime_error {
    Refusal(Status status, const std::string& reason) : std::runtime_error(reason), status(status) {}
    Status status;
};

/// A call that would add a row to a table that holds as many as it may, or a file to a store that does.
struct Full : Refusal {
    explicit Full(const std::string& table)
        : Refusal(Status::DatabaseError, "the server holds as much as it may of " + table) {}
};

/// One request, and all that is needed to answer it. Asking for a field that is missing or unfit refuses the call.
struct Call {
    using Fields = std::multimap<std::string, std::string>;

    Database& database;
    const Store& store;
    const Options& options;
    const std::string& origin;
    Fields fields;

    const std::string& text(const std::string& name, std::size_t longest = 256) const;
    /// Not empty, either.
    const std::string& filledText(const std::string& name, std::size_t longest = 256) const;
    /// From 0 to `most`.
    std::int64_t number(const std::string& name, std::int64_t most = std::numeric_limits<int>::max()) const;
    /// Separated by commas.
    std::vector<std::string> list(const std::string& name) const;
};

std::string newToken();
/// What is stored in a token's place, so that the database gives none away.
std::string digestOf(std::string_view token);
/// Takes as long wherever the two differ.
bool sameSecret(std::string_view a, std::string_view b);

} // namespace server
