#pragma once

#include "server/Call.h"

#include <chrono>
#include <optional>

// What the server answers. Calls come one at a time, each within a transaction.

/// Devices, and their scores in the events. Each function gives the "data" of its reply.
namespace server::Players {
/// Far more than the games on one machine bring, and still little on its disk.
inline constexpr std::int64_t MostDevices = 10'000;
/// A device plays one event at a time, and the game asks for the scores of that one alone: so many are years of
/// events. The oldest give way.
inline constexpr std::int64_t MostEventsPerDevice = 100;

Json login(Call& call);
Json updateProfile(Call& call);
Json saveScore(Call& call);
Json rankList(Call& call);
Json supplyList(Call& call);
} // namespace server::Players

/// The two files that each user of the social network keeps: the save, and the progress that friends see.
namespace server::Storage {
inline constexpr std::size_t LargestFile = 1 << 20;
/// A game uploads as soon as it has its ticket.
inline constexpr std::chrono::seconds TicketLifetime = std::chrono::minutes(10);
/// For all files together, which keeps the table small. A game holds at most two at once, one for each of its files,
/// and each for a moment: this is far more than the games on a machine hold together. The oldest give way.
inline constexpr std::int64_t MostOpenTickets = 1 << 16;

/// Gives an address that takes one upload, within `TicketLifetime`. It replaces the file's earlier ticket, and gives
/// way only to `MostOpenTickets` newer ones for other files, so that asking for one file's tickets takes no other's.
Json presign(Call& call);
/// Whether the ticket is open, as an upload's head comes: one that is not costs no byte of the disk.
bool isOpen(Call& call, const std::string& ticket);
/// What an upload brought, made durable before its ticket is taken, so that no call waits for the disk meanwhile.
void receive(const Store& store, Store::Incoming& content);
/// Puts what came in its file's place. False for a ticket that is unknown, used, replaced or past its time; `Full`
/// when the file is a new one and the store holds as many as it may.
bool upload(Call& call, const std::string& ticket, Store::Incoming& content);
/// Every file that an older server kept in its database takes its place in the store, and its pages are given back
/// to the disk. A row still there was written after the store had its file, by an older server that this one was
/// taken back to and then again forward from, or by this one stopped on the way: it wins. Throws, saying how much
/// room the rest need, when the disk has none for them; what has not moved stays where it was.
void moveOut(Database& database, const Store& store);
/// Lists each of the players' files in the store where its bound counts it, and no other: the samples' files count
/// against no limit. Changes no row where the list is right.
void list(Database& database, const Store& store);
} // namespace server::Storage

/// The social network, on which all who have signed in are friends.
namespace server::Graph {
/// Far more than the games on one machine bring, and still a short reply when all of them are listed as friends.
inline constexpr std::int64_t MostPeople = 10'000;
/// One person signs in on a few devices, and again on each after it has been set up anew.
inline constexpr std::int64_t MostSessionsPerPerson = 16;
/// A game reads a day's requests: so many are a day's gifts from every friend a person keeps in touch with.
inline constexpr std::int64_t MostRequestsPerRecipient = 500;

Json answer(Call& call, const std::string& method, const std::string& path);
} // namespace server::Graph

/// Made-up friends and rivals, so that a lone player sees every screen filled.
namespace server::Samples {
void install(Database& database, const Store& store);
/// Whether the file in the store is one of the samples' own.
bool keeps(const std::string& file);
} // namespace server::Samples

/// A face for every user, drawn from the user's id.
namespace server::Portraits {
std::string address(const Call& call, const std::string& userId);
std::string png(std::int64_t userId);
} // namespace server::Portraits
