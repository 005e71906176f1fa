#include "social/gifts/QMFriendGiftTool.h"

#include "core/App.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Settings.h"

#include <set>

namespace Tarvend::Quellmoor::QMFriendGiftTool {

namespace {

using GiftRecord = Table::mapped_type;

constexpr TimeSpan GiftLife = TimeSpan::ofHours(24);
constexpr TimeSpan TimeToNotice = TimeSpan::ofHours(23);
constexpr TimeSpan WindowPerGift = TimeSpan::ofHours(1);
constexpr int ExtraBalls = 5;

GameSave& save() {
    return *QuellmoorGame::Instance->gameSave;
}

bool liesAhead(std::int64_t moment) {
    return moment > 0 && DateTimeHelper::elapsedSeconds(ConvertToDateTime(moment), Clock::now()) > 0;
}

bool hasLapsed(std::int64_t moment) {
    return moment > 0 && !liesAhead(moment);
}

QMGiftType stateOf(GiftRecord& record) {
    constexpr auto Last = static_cast<std::int64_t>(QMGiftType::HaveGiftAndReceiveAndSent);
    return static_cast<QMGiftType>(std::clamp<std::int64_t>(record[STATE], 0, Last));
}

QMGiftType store(GiftRecord& record, QMGiftType state) {
    record[STATE] = static_cast<int>(state);
    SaveGiftData();
    return state;
}

QMGiftType setReceived(GiftRecord& record, ReceivedGift gift) {
    return store(record, giftType(gift, hasSent(stateOf(record))));
}

QMGiftType setSent(GiftRecord& record, bool sent) {
    return store(record, giftType(received(stateOf(record)), sent));
}

/// As a local time; none for a text that is no time.
std::optional<DateTime> parseTime(std::string text) {
    const bool endsInUtc = text.ends_with('Z');
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, zoneHours = 0, zoneMinutes = 0;
    char sign = 0;
    std::erase(text, ':'); // An offset may be written with or without one.
    const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d%*c%2d%2d%2d%c%2d%2d", &year, &month, &day, &hour, &minute,
                                   &second, &sign, &zoneHours, &zoneMinutes);
    if (fields < 6 || year < 1970 || month < 1 || day < 1)
        return std::nullopt;
    const DateTime written = DateTime::of(year, month, day, hour, minute, second);
    if (sign != '+' && sign != '-')
        return endsInUtc ? written + Clock::utcOffset() : written;
    return written - TimeSpan::ofMinutes((sign == '-' ? -1 : 1) * (zoneHours * 60 + zoneMinutes)) + Clock::utcOffset();
}

/// Null, and an error in the log, when the friend has none.
GiftRecord* recordFor(const std::string& uid, std::string_view operation) {
    if (UidIsExist(uid))
        return &GiftDict()[uid];
    Log::error("[QMFriendGiftTool] {} True", operation);
    return nullptr;
}

} // namespace

std::string npc_userId() {
    return Settings::text("social.builtInFriendId");
}

void InitGiftData() {
    if (Table table; readJson(parseJson(save().friendGiftDataStr), table) && !table.empty())
        save().friendGiftData = std::move(table);
}

Table& GiftDict() {
    if (save().friendGiftData.empty()) // A record that has just been loaded has only the text.
        InitGiftData();
    return save().friendGiftData;
}

void SaveGiftData() {
    save().friendGiftDataStr = tableText(GiftDict());
    QuellmoorGame::Instance->saveGame();
}

std::string tableText(const Table& table) {
    const auto recordJson = [](const GiftRecord& record) {
        Json json = Json::object();
        for (const char* key : {UID, EXPIRE_DATE, NOTICE_EXPIRE_DATE, EXPIRE_SENT_DATE, STATE}) {
            const auto value = record.find(key);
            json[key] = value == record.end() ? 0 : value->second;
        }
        return json;
    };
    const auto textOf = [&](const auto& kept) {
        Json json = Json::object();
        for (const auto& [uid, record] : table)
            if (kept(uid))
                json[uid] = recordJson(record);
        return toText(json);
    };
    std::string text = textOf([](const std::string&) { return true; });
    if (text.size() <= GameSave::LongestGiftTable)
        return text;

    // A record's moments are each a day past its last gift or send; one that never had either is older than any.
    const auto latest = [](const GiftRecord& record) {
        std::int64_t moment = 0;
        for (const char* key : {EXPIRE_DATE, EXPIRE_SENT_DATE})
            if (const auto value = record.find(key); value != record.end())
                moment = std::max(moment, value->second);
        return moment;
    };
    std::vector<std::pair<std::int64_t, std::string>> oldestFirst;
    for (const auto& [uid, record] : table)
        oldestFirst.emplace_back(latest(record), uid);
    std::ranges::sort(oldestFirst);
    std::set<std::string> dropped;
    std::size_t length = text.size();
    for (const auto& [moment, uid] : oldestFirst) {
        if (length <= GameSave::LongestGiftTable)
            break;
        // The record, its key, and the comma that parts it from another.
        length -= toText(Json{{uid, recordJson(table.at(uid))}}).size() - 2 + (dropped.size() + 1 < table.size());
        dropped.insert(uid);
    }
    text = textOf([&](const std::string& uid) { return !dropped.contains(uid); });
    // Each save writes the table, so a line only when what is left out changes.
    static RunLocal<std::size_t> leftOut;
    if (std::exchange(*leftOut, dropped.size()) != dropped.size())
        Log::warning(
            "[DATA] The friends' gift table is too long for the save: the {} oldest of {} records are left out",
            dropped.size(), table.size());
    return text;
}

std::int64_t ConvertDateTimeLong(DateTime time) {
    return (time - Clock::localEpoch()).wholeSeconds();
}

DateTime ConvertToDateTime(std::int64_t seconds) {
    return KDUtility::GetTime(seconds);
}

bool UidIsExist(const std::string& uid) {
    if (GiftDict().contains(uid))
        return true;
    Log::info("[QMFriendGiftTool] GiftDatas == null && !GiftDatas.ContainsKey(uid): {}", uid);
    return false;
}

QMGiftType ReceiveGift(const std::string& uid, std::string_view createTime) {
    const bool isNew = !UidIsExist(uid);
    GiftRecord& record = GiftDict()[uid];
    record[UID] = parseNumber<std::int64_t>(uid).value_or(0);
    QMGiftType state = CheckGiftExpireState(uid);

    const auto created = parseTime(std::string(createTime));
    if (created) {
        record[EXPIRE_DATE] = ConvertDateTimeLong(*created + GiftLife);
        record[NOTICE_EXPIRE_DATE] = ConvertDateTimeLong(*created + TimeToNotice);
        if (received(state) == ReceivedGift::None)
            state = giftType(ReceivedGift::Waiting, hasSent(state));
    }
    if (isNew)
        Log::info("[QMFriendGiftTool] giftDataDic[STATE] {}", static_cast<int>(state));
    if (isNew || created)
        Log::info("[QMFriendGiftTool] {}GiftDatas.ContainsKey(uid):{}", isNew ? "!" : "", uid);
    return isNew || created ? store(record, state) : state;
}

QMGiftType CheckGiftExpireState(const std::string& uid) {
    CheckReceiveGiftExpireState(uid);
    return CheckSendGiftExpireState(uid);
}

QMGiftType CheckReceiveGiftExpireState(const std::string& uid) {
    GiftRecord& record = GiftDict().at(uid);
    return hasLapsed(record[EXPIRE_DATE]) ? setReceived(record, ReceivedGift::None) : stateOf(record);
}

QMGiftType CheckSendGiftExpireState(const std::string& uid) {
    GiftRecord& record = GiftDict().at(uid);
    return hasLapsed(record[EXPIRE_SENT_DATE]) ? setSent(record, false) : stateOf(record);
}

QMGiftType SendGift(const std::string& uid) {
    GiftRecord* record = recordFor(uid, "SendGift");
    if (!record)
        return {};
    (*record)[EXPIRE_SENT_DATE] = ConvertDateTimeLong(Clock::now() + GiftLife);
    return setSent(*record, true);
}

QMGiftType AcceptGift(const std::string& uid) {
    GiftRecord* record = recordFor(uid, "AcceptGift");
    if (!record)
        return {};
    std::int64_t& windowEnd = save().giftSurvivalTime;
    windowEnd =
        ConvertDateTimeLong((liesAhead(windowEnd) ? ConvertToDateTime(windowEnd) : Clock::now()) + WindowPerGift);

    if (received(stateOf(*record)) == ReceivedGift::Waiting)
        return setReceived(*record, ReceivedGift::Accepted);
    Log::info("[QMFriendGiftTool] state is error");
    return store(*record, stateOf(*record));
}

std::int64_t GetGiftNoticeExpireDate() {
    std::int64_t earliest = 0;
    for (auto& [uid, record] : GiftDict()) {
        const std::int64_t notice = record[NOTICE_EXPIRE_DATE];
        if (uid == npc_userId() || received(stateOf(record)) != ReceivedGift::Waiting || !liesAhead(notice))
            continue;
        for (const char* key : {UID, STATE, NOTICE_EXPIRE_DATE})
            Log::info("[QMFriendGiftTool] giftData - {} {}", key, record[key]);
        earliest = earliest == 0 ? notice : std::min(earliest, notice);
    }
    return earliest;
}

int BallIsExpire() {
    return liesAhead(save().giftSurvivalTime) ? ExtraBalls : 0;
}

} // namespace Tarvend::Quellmoor::QMFriendGiftTool
