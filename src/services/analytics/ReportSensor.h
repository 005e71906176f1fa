#pragma once

#include "services/analytics/Properties.h"

namespace Tarvend::Quellmoor::inline Services {

enum class SharePage { ShareFromSettings = 1 };

/// The catalogue of analytics events: one function for each, which fixes its name, its keys and their order.
/// Nothing waits for a report. -1 stands for a value that does not apply, and a `level` is the hub's
/// `GetPlayingLevelForAnalysis` unless its sender has reason to differ.
namespace ReportSensor {

void ReportEventSensor(const std::string& name, const KDAnalysisSDK::Properties& properties);
/// The balances of coins and power-ups, which end some events.
KDAnalysisSDK::Properties SensorGetCommonParams();
/// Sends only a balance that differs from the last one.
void SensorReportTotalGoldAmount(int amount);
void ReportUserProperty();

// The app
void SensorReportAppActive(int kid, int installedDays);
void SensorReportAppLength(int length);
void SensorReportHomePlay(int kid);

// Levels
void SensorReportLevelAction(int level, int levelVersion, int action, int result, int cost);
void SensorReportLevelAction(int level, int action);
void SensorReportLevelComplete(int result, float length, int score, int stars, int crystal, int boosterCrystal,
                               int crystalKey, int shots, int daysSinceInstall, int action, int levelVersion,
                               int level);
void SensorReportLevelFail(int level, int version, int action, int totalHealth, int totalDamage);
void SensorReportLevelUse(int level, int levelVersion, int action, int result, int daysSinceInstall,
                          const std::string& useType);
void SensorReportLevelUse(int level, int action, const std::string& useType);

// Ads and the economy
void SensorReportAdsAction(int action, int adsType, int result, const std::string& adsSource, int adsScene);
void SensorReportCommence(int action, int itemType, int count, int level, int inSource, int costSource);
void SensorReportHpSystem(int action, int level, int cost, int count);
void SensorReportHomeDaily(int action, int crystal, int boosterCrystal, int crystalKey, int gold, int quake, int balls,
                           int laser, int funnel, int retry, int resurrection, int bullskin);
void SensorReportHomeDaily(int action, int gold, int quake, int balls, int laser, int funnel, int retry,
                           int resurrection, int bullskin);
void SensorReportOpenStarChest(int itemType, int itemCount, int coinCount, int crystal, int boosterCrystal,
                               int crystalKey);
void SensorReportTechtreeUpgrade(int skill, int rank, int cost, int crystalkeyCost, int action, int result, int crystal,
                                 int boosterCrystal, int crystalKey);

// The shop and the maps
void SensorReportHomeBallsBuy(const std::string& ballsname, int action, int cost);
void SensorReportHomeShop(int action, const std::string& kid2, int gold, const std::string& cost,
                          const std::string& reason, int booster, int daysSinceInstall, int result,
                          const std::string& transactionId);
void SensorReportLevelShop2(int action, int result, const std::string& kid2, int gold, const std::string& cost,
                            const std::string& reason, int types, const std::string& transactionId);
void SensorReportHomeMap(int action, int level);
void SensorReportHomeCommunity(int action);
void SensorReportStarGateEvent(int levelIdx, bool crossed, const std::string& location);
void SensorReportNightmareChallenge(int action, int level, int paid, int cost);

// Friends and services
void SensorReportFacebookConnect(int action, int result, int number);
void SensorReportFacebookConnect(int action, int result, int number, int friends);
void SensorReportShare(SharePage action);
void SensorReportRatingPopup(int action, int result);
void SensorReportContactUs(int action, int result);
void SensorReportAppTransfer(const std::string& type);
void ReportTestCount(int count);

} // namespace ReportSensor

/// The groups of the remote configuration's tests.
enum class QMRemoteTest {
    QMRemote_Death4 = 1,
    QMRemote_Death6,
    QMRemote_DeathNone,
    QMRemote_Speed30,
    QMRemote_Speed35,
    QMRemote_Speed40,
    QMRemote_Speed45,
    QMRemote_Speed50,
    QMRemote_Adjust,
    QMRemote_AdjustNone,
    QMRemote_Shop,
    QMRemote_ShopNone,
    QMRemote_NotiDailly11,
    QMRemote_NotiDailly20,
    QMRemote_ChurnYesNone,
    QMRemote_ChurnYesRecall,
    QMRemote_ChurnNoNone,
    QMRemote_ChurnNoRewardAd,
    QMRemote_SpendYesNone,
    QMRemote_SpendYesShop,
    QMRemote_SpendNoNone,
    QMRemote_SpendNoRewardAd,
};

/// The report of the player's test groups, and the rest of the catalogue.
namespace ReportFirbaseAndSensor {

/// Reports the group of every running test, and stores the last one's number as "ABTestId".
void ReportTest();
bool IsInTest(const std::string& key);
void reportDeathTest(int value);
void reportSpeedTest(int value);
void reportAdjustTest(bool adjusted);
void reportShopTest(int value);
void reportNotiDaillyTest(int hour);

void ReportFBGift(int action, bool result, bool isNPC);
void ReportLevel30Event();
void ReportChurnEvent(bool churn);
void ReportClickNoti(const std::string& eventName, const std::string& action);
void ReportGDPR(int action);

} // namespace ReportFirbaseAndSensor

/// The reporter of a service that this build does not use: it takes every call and sends nothing.
namespace ReportFirebase {

/// By item index.
inline constexpr const char* propsName[]{"coins",           "extra_balls", "extra_lasers", "quake",
                                         "prevent_sliding", "retry",       "resurrection"};

inline void ReportTestId(QMRemoteTest /*testId*/) {}
inline void ReportCoinAmout(int /*balance*/) {}
inline void ReportLastLevel(int /*levelIdx*/) {}
inline void ReportLevelUP(int /*level*/) {}
inline void ReportPostScore(int /*level*/, int /*score*/) {}
inline void ReportEarnVirtualCurrency(int /*typeIdx*/, int /*amount*/) {}
inline void ReportSpendVirtualCurrency(int /*typeIdx*/, int /*amount*/) {}
inline void ReportEventFirebase(const std::string& /*name*/, const KDAnalysisSDK::Properties& /*properties*/) {}
inline void ReportBuyBallSucc(const std::string& /*ballName*/, int /*cost*/) {}

} // namespace ReportFirebase

} // namespace Tarvend::Quellmoor::inline Services
