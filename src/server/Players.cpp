#include "engine/io/Codec.h"
#include "server/Services.h"

#include <nlohmann/json.hpp>

namespace server::Players {

using namespace engine;

namespace {

constexpr std::size_t LongestAvatar = 1024;
constexpr int LargestPage = 100;

std::int64_t authenticate(Call& call) {
    const auto rows = call.database.query("SELECT id FROM players WHERE id = ? AND token = ?",
                                          {call.text("uid"), digestOf(call.text("access_token"))});
    if (rows.empty())
        throw Refusal(Status::InvalidAccessToken, "the access token is not valid");
    return rows[0].number(0);
}

void storeProfile(Call& call, std::int64_t player) {
    call.database.query("UPDATE players SET nickname = ?, avatar = ? WHERE id = ?",
                        {call.text("nickname"), call.text("avatar", LongestAvatar), player});
}

void checkSignature(const Call& call) {
    const std::string& device = call.filledText("did");
    const std::string key = call.options.clientId + device;
    const std::string message = Codec::toHex(Codec::md5(device + call.text("dtype") + call.text("time")));
    if (!sameSecret(call.text("sign"), Codec::toHex(Codec::hmacMd5(key, message))))
        throw Refusal(Status::IllegalRequest, "the signature is wrong");
}

} // namespace

Json login(Call& call) {
    checkSignature(call);
    const std::string token = newToken();
    const auto rows = call.database.query("INSERT INTO players (device, token) VALUES (?1, ?2) "
                                          "ON CONFLICT (device) DO UPDATE SET token = ?2 RETURNING id",
                                          {call.text("did"), digestOf(token)});
    return {{"uid", rows.at(0).text(0)}, {"access_token", token}};
}

Json updateProfile(Call& call) {
    storeProfile(call, authenticate(call));
    return Json::object();
}

Json saveScore(Call& call) {
    const std::int64_t player = authenticate(call);
    storeProfile(call, player);
    call.database.query(
        "INSERT INTO scores (event, player, level, star, score) VALUES (?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT DO UPDATE SET level = ?3, star = ?4, score = ?5 WHERE ?5 > score",
        {call.number("mapid"), player, call.number("level"), call.number("star"), call.number("score")});
    return Json::object();
}

Json rankList(Call& call) {
    authenticate(call);
    Json list = Json::array();
    for (const auto& row :
         call.database.query("SELECT id, nickname, avatar, level, star, score, event IS NULL "
                             "FROM scores JOIN players ON id = player WHERE event = ? OR event IS NULL "
                             "ORDER BY score DESC, id LIMIT ?",
                             {call.number("mapid"), call.number("pagesize", LargestPage)})) {
        const bool isSample = row.number(6);
        list.push_back({{"uid", row.text(0)},
                        {"nickname", row.text(1)},
                        {"avatar", isSample ? Portraits::address(call, row.text(0)) : row.text(2)},
                        {"level", row.number(3)},
                        {"star", row.number(4)},
                        {"score", row.number(5)}});
    }
    return {{"ranklist", list}};
}

Json supplyList(Call& call) {
    // What one answer holds is forgotten; the rest waits for the next. So many entries keep the answer far within what
    // a game reads of one.
    constexpr int MostSupplies = 10'000;
    Json list = Json::array();
    for (const auto& row : call.database.query("DELETE FROM supplies WHERE rowid IN (SELECT rowid FROM supplies WHERE "
                                               "player = ?1 ORDER BY rowid LIMIT ?2) RETURNING good, amount",
                                               {authenticate(call), MostSupplies}))
        list.push_back({{"good", row.text(0)}, {"good_num", row.number(1)}});
    return list;
}

} // namespace server::Players
