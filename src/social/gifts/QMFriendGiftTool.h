#pragma once

#include "engine/io/Clock.h"
#include "helpers/Engine.h"
#include "social/gifts/GiftRecords.h"

#include <map>

/// The live save's table of gifts, a record for each friend, and the window of extra balls that accepted gifts open.
/// Gifts lapse a day after they were sent, which is noticed when their record is next touched. Every change saves.
namespace Tarvend::Quellmoor::QMFriendGiftTool {

using Table = std::map<std::string, std::map<std::string, std::int64_t>>;

// The keys of a record. Its moments are those of `ConvertDateTimeLong`, or 0.
inline constexpr const char* UID = "UID";
inline constexpr const char* EXPIRE_DATE = "EXPIRE_DATE";
inline constexpr const char* NOTICE_EXPIRE_DATE = "NOTICE_EXPIRE_DATE";
inline constexpr const char* EXPIRE_SENT_DATE = "EXPIRE_SENT_DATE";
inline constexpr const char* STATE = "STATE";

/// The id of the built-in friend, whose gifts never touch the network.
std::string npc_userId();

/// Reads the table from its text in the save.
void InitGiftData();
Table& GiftDict();
void SaveGiftData();
/// The table as the save holds it. When the whole would pass the save's bound, the records of the friends whose last
/// gift or send lies furthest back are left out, as many as need be.
std::string tableText(const Table& table);

/// Whole seconds since the epoch, both taken as local times, and the reverse.
std::int64_t ConvertDateTimeLong(DateTime time);
DateTime ConvertToDateTime(std::int64_t seconds);

bool UidIsExist(const std::string& uid);
/// Makes the friend's record if need be, and notes a gift that was sent at `createTime`, unless that is empty. The
/// time is written "2027-01-06T10:00:00", and is local unless "Z" or an offset follows.
QMGiftType ReceiveGift(const std::string& uid, std::string_view createTime = {});
QMGiftType CheckGiftExpireState(const std::string& uid);
QMGiftType CheckReceiveGiftExpireState(const std::string& uid);
QMGiftType CheckSendGiftExpireState(const std::string& uid);
QMGiftType SendGift(const std::string& uid);
/// Also adds an hour to the window.
QMGiftType AcceptGift(const std::string& uid);

/// When to remind the player of the first waiting gift that will lapse; 0 for never.
std::int64_t GetGiftNoticeExpireDate();
/// The extra balls for a level: five while the window is open, else none.
int BallIsExpire();

} // namespace Tarvend::Quellmoor::QMFriendGiftTool
