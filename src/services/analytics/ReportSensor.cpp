/*
 * Builds the named analytics events as ordered property lists and hands them to the hub. The event
 * functions go through ReportEventSensor, except SensorReportShare, which addresses two targets
 * and calls the hub itself, as do the reports of the gold amount and the user properties. Values
 * come from the caller, but some functions add data from the game's save or, through withBalances,
 * the current item balances. The one state kept here is the last gold amount.
 */
#include "services/analytics/ReportSensor.h"

#include "core/App.h"
#include "services/analytics/KDAnalysisHub.h"
#include "social/friends/KDFBManager.h"
#include "social/network/QMRemoteConfig.h"

namespace Tarvend::Quellmoor::inline Services::ReportSensor {

using namespace KDAnalysisSDK;

namespace {

// Holds the amount passed to the latest SensorReportTotalGoldAmount call, which is what the next
// one is compared with.
RunLocal<int> goldAmount;

// Needs a running game with a save, because both pointers are followed unchecked. The functions
// that call it, such as SensorReportAppActive and SensorReportHomeShop, share this precondition;
// SensorGetCommonParams does not use it.
const GameSave& save() {
    return *QuellmoorGame::Instance->gameSave;
}

// Appends the balances after the event's own properties, so an ad event has its five keys first
// and then the seven balances. Nothing looks for duplicates: an event that already has a key such
// as "gold" would carry it twice.
Properties withBalances(Properties properties) {
    std::ranges::move(SensorGetCommonParams(), std::back_inserter(properties));
    return properties;
}

} // namespace

void ReportEventSensor(const std::string& name, const Properties& properties) {
    // Only a name of no characters stops here. Nothing is trimmed, so a name with a leading blank
    // goes on as it stands.
    if (!name.empty())
        KDAnalysisHub::ReportEvent(KDSentorSDK, name, properties);
}

Properties SensorGetCommonParams() {
    // An ad can be reported while the game restarts and has no hub.
    const auto& app = QuellmoorGame::Instance;
    // Without a game or an item store the balance is 0, so the seven keys are present in either
    // case and the shape of the event stays the same.
    const auto balance = [&](int item) { return app && app->itemStore ? app->itemStore->GetItemAmount(item) : 0; };
    return {{"gold", balance(ItemIndex::Coin)},
            {"quake", balance(ItemIndex::Quake)},
            {"balls", balance(ItemIndex::AddBalls)},
            {"lasers", balance(ItemIndex::AddLasers)},
            {"funnel", balance(ItemIndex::NoSlide)},
            {"retry", balance(ItemIndex::Retry)},
            {"resurrection", balance(ItemIndex::Resurrect)}};
}

void SensorReportTotalGoldAmount(int amount) {
    // The exchange stores the new amount and returns the old one in one step. After 100, a second
    // 100 is not sent, while 120 is sent and becomes the value to compare with. The amount travels
    // as a bare text payload, not as a dictionary.
    if (std::exchange(*goldAmount, amount) != amount)
        KDAnalysisHub::ReportSpecialEvent(KDSentorSDK, KDSpecialMethod::kKDSentor_SetGoldCount, std::to_string(amount));
}

// Sends a snapshot of the player in one special call. The item amounts come from the save here,
// whereas SensorGetCommonParams asks the item store, and some keys differ as well: NoSlide is
// "preventSliding" here and "funnel" there.
void ReportUserProperty() {
    const auto& amounts = save().itemAmounts;
    const Properties user{{"interstitialRemoved", save().interstitialRemoved},
                          {"highestLevel", save().highestLevel},
                          {"accumulatedStars", save().accumulatedStars},
                          {"coinAmount", amounts[ItemIndex::Coin]},
                          {"addExtraBalls", amounts[ItemIndex::AddBalls]},
                          {"addExtraLasers", amounts[ItemIndex::AddLasers]},
                          {"quake", amounts[ItemIndex::Quake]},
                          {"preventSliding", amounts[ItemIndex::NoSlide]},
                          {"retry", amounts[ItemIndex::Retry]},
                          {"resurrection", amounts[ItemIndex::Resurrect]},
                          {"starterKitPurchased", save().starterKitPurchased},
                          {"isLoginFB", KDFBManager::Instance && KDFBManager::Instance->IsLogin()},
                          {"RetentionPower", QMRetentionPowerManager::IsTestUser()}};
    KDAnalysisHub::ReportSpecialEvent(KDSentorSDK, KDSpecialMethod::kKDFirebase_Sentor_UserProperty, user);
}

void SensorReportAppActive(int kid, int installedDays) {
    constexpr int Sunday = 8;
    // The clock is read once, so that the day and the hour belong to the same moment even around
    // midnight.
    const DateTime now = Clock::now();
    // Day 0 is sent as 8, and the other days keep their number, so a 3 stays "3". The value is a
    // text, which puts it in quotes in the JSON, unlike the hour beside it.
    const std::string week = std::to_string(now.dayOfWeek() == 0 ? Sunday : now.dayOfWeek());
    ReportEventSensor("qm_active_new", {{"kid", kid},
                                        {"daysSinceInstall", installedDays},
                                        {"week", week},
                                        {"hour", now.hour()},
                                        {"installTime", save().installationTimestamp},
                                        {"highLevel", save().highestLevel}});
}

void SensorReportAppLength(int length) {
    ReportEventSensor("qm_length", {{"length", length}});
}

void SensorReportHomePlay(int kid) {
    ReportEventSensor("qm_play", {{"kid", kid}});
}

// The number of arguments picks the overload and with it the event: five send
// "qm_level_action_new", two send "qm_level_action". Leaving out arguments therefore changes which
// event is reported, without a compile error.
void SensorReportLevelAction(int level, int levelVersion, int action, int result, int cost) {
    ReportEventSensor(
        "qm_level_action_new",
        {{"level", level}, {"levelVersion", levelVersion}, {"action", action}, {"result", result}, {"cost", cost}});
}

void SensorReportLevelAction(int level, int action) {
    ReportEventSensor("qm_level_action", {{"level", level}, {"action", action}});
}

// This shorter overload sends "qm_level_use"; the one with the version, result and days since
// install sends "qm_level_use_new". Both write the use type under the lower-case key "usetype".
void SensorReportLevelUse(int level, int action, const std::string& useType) {
    ReportEventSensor("qm_level_use", {{"level", level}, {"action", action}, {"usetype", useType}});
}

// Eleven of the twelve parameters are ints, so two swapped arguments still compile and only show
// up as wrong data. The list below keeps the order of the parameters, which makes a call easy to
// compare with the event. As a float, the length becomes null in JSON if it is not finite.
void SensorReportLevelComplete(int result, float length, int score, int stars, int crystal, int boosterCrystal,
                               int crystalKey, int shots, int daysSinceInstall, int action, int levelVersion,
                               int level) {
    ReportEventSensor("qm_level_complete_new", {{"result", result},
                                                {"length", length},
                                                {"score", score},
                                                {"stars", stars},
                                                {"crystal", crystal},
                                                {"boosterCrystal", boosterCrystal},
                                                {"crystalKey", crystalKey},
                                                {"shots", shots},
                                                {"daysSinceInstall", daysSinceInstall},
                                                {"action", action},
                                                {"levelVersion", levelVersion},
                                                {"level", level}});
}

// The version goes out under "levelVersion", the same key that the completion event uses.
void SensorReportLevelFail(int level, int version, int action, int totalHealth, int totalDamage) {
    ReportEventSensor("qm_level_fail_new", {{"level", level},
                                            {"levelVersion", version},
                                            {"action", action},
                                            {"totalHealth", totalHealth},
                                            {"totalDamage", totalDamage}});
}

void SensorReportLevelUse(int level, int levelVersion, int action, int result, int daysSinceInstall,
                          const std::string& useType) {
    ReportEventSensor("qm_level_use_new", {{"level", level},
                                           {"levelVersion", levelVersion},
                                           {"action", action},
                                           {"result", result},
                                           {"daysSinceInstall", daysSinceInstall},
                                           {"usetype", useType}});
}

void SensorReportAdsAction(int action, int adsType, int result, const std::string& adsSource, int adsScene) {
    // The balances are read during this call, so a sender that grants a reward first reports the
    // amounts after the reward.
    ReportEventSensor("qm_ad_new", withBalances({{"action", action},
                                                 {"adsType", adsType},
                                                 {"result", result},
                                                 {"adsSource", adsSource},
                                                 {"adsScene", adsScene}}));
}

void SensorReportCommence(int action, int itemType, int count, int level, int inSource, int costSource) {
    // As with ads, the balances are those at the moment of the call: a purchase applied before it
    // is already included in them.
    ReportEventSensor("qm_commence_new", withBalances({{"action", action},
                                                       {"itemType", itemType},
                                                       {"count", count},
                                                       {"level", level},
                                                       {"inSource", inSource},
                                                       {"costSource", costSource}}));
}

void SensorReportHpSystem(int action, int level, int cost, int count) {
    // The cost is sent under the key "price", not "cost" as in the level and tech tree events.
    ReportEventSensor("qm_hp_new", {{"action", action}, {"level", level}, {"price", cost}, {"count", count}});
}

// The amounts are the caller's own figures and not the current balances, which is why withBalances
// is not used. The key is "laser" here, while the balances use "lasers".
void SensorReportHomeDaily(int action, int crystal, int boosterCrystal, int crystalKey, int gold, int quake, int balls,
                           int laser, int funnel, int retry, int resurrection, int bullskin) {
    ReportEventSensor("qm_daily_new", {{"action", action},
                                       {"crystal", crystal},
                                       {"boosterCrystal", boosterCrystal},
                                       {"crystalKey", crystalKey},
                                       {"gold", gold},
                                       {"quake", quake},
                                       {"balls", balls},
                                       {"laser", laser},
                                       {"funnel", funnel},
                                       {"retry", retry},
                                       {"resurrection", resurrection},
                                       {"bullskin", bullskin}});
}

// Chosen by its nine arguments instead of twelve, this overload sends a different event, without
// the three crystal values.
void SensorReportHomeDaily(int action, int gold, int quake, int balls, int laser, int funnel, int retry,
                           int resurrection, int bullskin) {
    ReportEventSensor("qm_dailly", {{"action", action},
                                    {"gold", gold},
                                    {"quake", quake},
                                    {"balls", balls},
                                    {"laser", laser},
                                    {"funnel", funnel},
                                    {"retry", retry},
                                    {"resurrection", resurrection},
                                    {"bullskin", bullskin}});
}

void SensorReportOpenStarChest(int itemType, int itemCount, int coinCount, int crystal, int boosterCrystal,
                               int crystalKey) {
    // The action is fixed at 1, so the caller has no say in it. The item's type goes under
    // "powertype" and its count under "item".
    ReportEventSensor("qm_chest_star_new", {{"action", 1},
                                            {"powertype", itemType},
                                            {"item", itemCount},
                                            {"gold", coinCount},
                                            {"crystal", crystal},
                                            {"boosterCrystal", boosterCrystal},
                                            {"crystalKey", crystalKey}});
}

void SensorReportTechtreeUpgrade(int skill, int rank, int cost, int crystalkeyCost, int action, int result, int crystal,
                                 int boosterCrystal, int crystalKey) {
    // "crystalkeyCost" and "crystalKey" are separate members that differ by more than case, and
    // the caller passes both, the first before the action and the second at the end.
    ReportEventSensor("qm_tech_tree", {{"skill", skill},
                                       {"rank", rank},
                                       {"cost", cost},
                                       {"crystalkeyCost", crystalkeyCost},
                                       {"action", action},
                                       {"result", result},
                                       {"crystal", crystal},
                                       {"boosterCrystal", boosterCrystal},
                                       {"crystalKey", crystalKey}});
}

void SensorReportHomeBallsBuy(const std::string& ballsname, int action, int cost) {
    ReportEventSensor("qm_ballsbuy", {{"ballsname", ballsname}, {"action", action}, {"cost", cost}});
}

// Besides its arguments, the event takes the install time and highest level from the save, so it
// needs a running game. The cost is a text and appears in quotes in the JSON, while the gold is a
// plain number.
void SensorReportHomeShop(int action, const std::string& kid2, int gold, const std::string& cost,
                          const std::string& reason, int booster, int daysSinceInstall, int result,
                          const std::string& transactionId) {
    ReportEventSensor("qm_shop_new", {{"action", action},
                                      {"kid2", kid2},
                                      {"gold", gold},
                                      {"cost", cost},
                                      {"reason", reason},
                                      {"booster", booster},
                                      {"daysSinceInstall", daysSinceInstall},
                                      {"result", result},
                                      {"transactionId", transactionId},
                                      {"installTime", save().installationTimestamp},
                                      {"highLevel", save().highestLevel}});
}

// Reads nothing from the save, so unlike SensorReportHomeShop it depends only on its arguments.
void SensorReportLevelShop2(int action, int result, const std::string& kid2, int gold, const std::string& cost,
                            const std::string& reason, int types, const std::string& transactionId) {
    ReportEventSensor("qm_shop2_new", {{"action", action},
                                       {"result", result},
                                       {"kid2", kid2},
                                       {"gold", gold},
                                       {"cost", cost},
                                       {"reason", reason},
                                       {"types", types},
                                       {"transactionId", transactionId}});
}

void SensorReportHomeMap(int action, int level) {
    ReportEventSensor("qm_map", {{"action", action}, {"level", level}});
}

void SensorReportHomeCommunity(int action) {
    ReportEventSensor("qm_community", {{"action", action}});
}

void SensorReportStarGateEvent(int levelIdx, bool crossed, const std::string& location) {
    // The outcome chooses the event's name and is not among its properties, so the two cases have
    // to be counted as two events.
    ReportEventSensor(crossed ? "qm_ThemeCrossed" : "qm_ThemeLocked", {{"level", levelIdx}, {"location", location}});
}

void SensorReportNightmareChallenge(int action, int level, int paid, int cost) {
    ReportEventSensor("qm_nightmarenew", {{"action", action}, {"level", level}, {"paid", paid}, {"cost", cost}});
}

void SensorReportFacebookConnect(int action, int result, int number) {
    ReportEventSensor("qm_fb_connect", {{"action", action}, {"result", result}, {"num", number}});
}

// The extra argument selects "qm_fb_connect_new". Although friends is the last parameter, it is
// written before the number, whose key is "num".
void SensorReportFacebookConnect(int action, int result, int number, int friends) {
    ReportEventSensor("qm_fb_connect_new",
                      {{"action", action}, {"result", result}, {"friends", friends}, {"num", number}});
}

void SensorReportShare(SharePage action) {
    // The two targets are joined in one mask, which is why this bypasses ReportEventSensor and its
    // single target. A scoped enum does not convert to a Value by itself, hence the cast;
    // ShareFromSettings goes out as 1.
    KDAnalysisHub::ReportEvent(KDSentorSDK | KDFireBaseSDK, "qm_share", {{"action", static_cast<int>(action)}});
}

void SensorReportRatingPopup(int action, int result) {
    ReportEventSensor("qm_rating_popup", {{"action", action}, {"result", result}});
}

// The contact tool passes action 1 when the form is shown and 2 when a mail attempt has ended,
// with result 1 for success and 2 for failure.
void SensorReportContactUs(int action, int result) {
    ReportEventSensor(" qm_contact", {{"action", action}, {"result", result}}); // The reporter knows it with the blank.
}

void SensorReportAppTransfer(const std::string& type) {
    ReportEventSensor("qm_transfer", {{"type", type}});
}

// Despite the parameter's name, reportGroup passes the number of a test group, which goes out
// under "action": QMRemote_ShopNone arrives as 12.
void ReportTestCount(int count) {
    ReportEventSensor("qm_test_count", {{"action", count}});
}

} // namespace Tarvend::Quellmoor::inline Services::ReportSensor
