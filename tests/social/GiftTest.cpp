/*
 * Exercises gifts between friends on two levels: direct calls of QMFriendGiftTool, with friends
 * named by id, and taps in the gift view. Both work on GiftDict and on the save, which keeps the
 * table as JSON text in friendGiftDataStr and the end of the ball window in giftSurvivalTime. The
 * hours that a gift lasts pass through Clock::advance rather than by waiting. Where replies
 * matter, a test signs in first or points the setting at a scripted server.
 */
#include "social/SocialFixtures.h"
#include "social/gifts/QMFriendGiftTool.h"
#include "social/gifts/QMGiftUI.h"

namespace Tarvend::Quellmoor {
namespace {

using namespace QMFriendGiftTool;
using enum QMGiftType;
using testing::HasSubstr;

constexpr std::int64_t Hour = 3600;

class GiftTest : public SocialTest {
protected:
    GiftTest() { startOnMap(); }

    static std::int64_t now() { return ConvertDateTimeLong(Clock::now()); }
    static std::string nowText() { return Clock::now().format("yyyy-MM-dd HH:mm:ss"); }
    static QMGiftUI& dialog() { return app().GiftObj->require<QMGiftUI>(); }
    static std::string button(std::string_view row, std::string_view name) {
        return fmt::format("{}/Button/Button Frame/{} Button", row, name);
    }
    // Rounds to tenths of an hour, 360 seconds each, so that a second lost while the test runs
    // does not matter: 5,399 seconds left give 14.997, then 15, then 1.5.
    static double windowHours() { return std::round(static_cast<double>(save().giftSurvivalTime - now()) / 360) / 10; }
};

TEST_F(GiftTest, GiftsAndSendsEachLapseAfterADay) {
    const std::int64_t start = now();
    GiftDict().clear();
    save().friendGiftDataStr = "{}";
    EXPECT_EQ(ReceiveGift("12", nowText()), HaveGiftNoReceiveNoSent);
    EXPECT_EQ(
        save().friendGiftDataStr,
        fmt::format(R"({{"12":{{"UID":12,"EXPIRE_DATE":{},"NOTICE_EXPIRE_DATE":{},"EXPIRE_SENT_DATE":0,"STATE":2}}}})",
                    start + 24 * Hour, start + 23 * Hour));
    // Dated an hour back, the built-in friend's gift would give notice at start + 22 hours; the
    // date expected is still that of friend 12.
    ReceiveGift(npc_userId(), (Clock::now() - TimeSpan::ofHours(1)).format("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(GetGiftNoticeExpireDate(), start + 23 * Hour);

    Clock::advance(TimeSpan::ofHours(2));
    EXPECT_EQ(SendGift("12"), HaveGiftNoReceiveAndSent);
    EXPECT_EQ(AcceptGift("12"), HaveGiftAndReceiveAndSent);
    EXPECT_EQ(GetGiftNoticeExpireDate(), 0);
    // Now 24 hours after the gift but only 22 after the send, so the gift has lapsed and the send
    // still holds. Two hours more end the send as well.
    Clock::advance(TimeSpan::ofHours(22));
    EXPECT_EQ(ReceiveGift("12"), NoGiftAndSent);
    Clock::advance(TimeSpan::ofHours(2));
    EXPECT_EQ(ReceiveGift("12"), NoGiftAndNoSent);

    // Sending to a friend without a record must not create one.
    SendGift("34");
    EXPECT_FALSE(UidIsExist("34"));
}

TEST_F(GiftTest, ATableTooLongForTheSaveLeavesOutTheFriendsWhoseLastGiftLiesFurthestBack) {
    // Some 120 bytes a friend: over twice the bound. Every third never had a gift; for the others, the higher the
    // number, the later their last gift or send.
    constexpr int Friends = 4000;
    // Twelve digits for every friend make the order of the keys as text the order of the numbers,
    // and leave i alone in the last six digits, which substr(6) reads back below.
    constexpr std::int64_t FirstUid = 100'000'000'000;
    const std::int64_t start = now();
    const auto uidOf = [](int i) { return std::to_string(FirstUid + i); };
    const auto hadAGift = [](int i) { return i % 3 != 0; };
    Table& table = GiftDict();
    table.clear();
    Json whole = Json::object();
    for (int i = 0; i < Friends; ++i) {
        auto& record = table[uidOf(i)];
        record = {{UID, FirstUid + i}, {EXPIRE_DATE, 0}, {NOTICE_EXPIRE_DATE, 0}, {EXPIRE_SENT_DATE, 0}, {STATE, 0}};
        // Odd numbers get a gift's date and even ones a send's, one second apart, so both dates
        // must count when the friends are ranked.
        if (hadAGift(i))
            record[i % 2 ? EXPIRE_DATE : EXPIRE_SENT_DATE] = start + i;
        for (const char* key : {UID, EXPIRE_DATE, NOTICE_EXPIRE_DATE, EXPIRE_SENT_DATE, STATE})
            whole[uidOf(i)][key] = record[key];
    }
    const auto expectNewestKept = [&](const std::string& text, std::string_view from) {
        EXPECT_LE(text.size(), GameSave::LongestGiftTable) << from;
        // With some 120 bytes a friend, less than 200 bytes to spare leaves room for one more at
        // the very most.
        EXPECT_GT(text.size(), GameSave::LongestGiftTable - 200) << from << ": as many as fit";
        Table kept;
        ASSERT_TRUE(readJson(parseJson(text), kept)) << from;
        ASSERT_FALSE(kept.empty()) << from;
        const int oldestKept = std::stoi(kept.begin()->first.substr(6));
        for (int i = 0; i < Friends; ++i)
            ASSERT_EQ(kept.contains(uidOf(i)), hadAGift(i) && i >= oldestKept) << from << ": " << i;
        // Number 3999 is divisible by three and never had a gift, so 3998 is the newest friend
        // that must survive, with its record unchanged.
        EXPECT_EQ(kept.at(uidOf(Friends - 2)), table.at(uidOf(Friends - 2))) << from;
    };

    SaveGiftData();
    expectNewestKept(LocalSaveGame::load().friendGiftDataStr, "the save");
    // A table that another version wrote whole is read in the same way.
    Json record = parseJson(LocalSaveGame::toJson(save()));
    // Puts the uncut text straight into the record, past SaveGiftData, so that only the reading
    // can shorten it.
    record["friendGiftDataStr"] = toText(whole);
    expectNewestKept(LocalSaveGame::fromJson(toText(record)).value().friendGiftDataStr, "a longer one read");
}

TEST_F(GiftTest, TheNetworksTimesCarryTheirZone) {
    ReceiveGift("1", "2027-01-06T10:00:00+0000");
    // 18:30 at eight and a half hours ahead is 10:00 UTC, the same moment as the other two.
    ReceiveGift("2", "2027-01-06T18:30:00+08:30");
    ReceiveGift("3", "2027-01-06T10:00:00Z");
    EXPECT_EQ(GiftDict()["1"][EXPIRE_DATE], GiftDict()["2"][EXPIRE_DATE]);
    EXPECT_EQ(GiftDict()["1"][EXPIRE_DATE], GiftDict()["3"][EXPIRE_DATE]);
    EXPECT_EQ(ReceiveGift("4", "yesterday"), NoGiftAndNoSent);
}

TEST_F(GiftTest, EachAcceptedGiftAddsAnHourOfBalls) {
    EXPECT_EQ(BallIsExpire(), 0);
    ReceiveGift("1", nowText());
    AcceptGift("1");
    Clock::advance(TimeSpan::ofMinutes(30));
    // Half of the first hour is left, and the new hour is added to it: 0.5 + 1 = 1.5. No second
    // gift has to be received for this.
    AcceptGift("1");
    EXPECT_EQ(windowHours(), 1.5);
    // Despite its name this gives a number: 5 while the window is open, 0 before it opens and once
    // it has run out.
    EXPECT_EQ(BallIsExpire(), 5);
    Clock::advance(TimeSpan::ofMinutes(90));
    EXPECT_EQ(BallIsExpire(), 0);
}

TEST_F(GiftTest, TheBuiltInFriendGivesDailyWithoutASignIn) {
    EXPECT_TRUE(visible("Gifts/Dot"));
    tap("Gifts");
    tap(button("Orvell", "Accept"));
    tap(button("Orvell", "Return"));
    EXPECT_TRUE(visible(button("Orvell", "Sent")));
    EXPECT_FALSE(visible("Accept And Send/Touch Region"));
    step();
    const auto inkOf = [this](const std::string& button) {
        return findVisible(button + "/Face/Content/Label").at(0)->require<Label>().style.outlineColor;
    };
    EXPECT_EQ(inkOf("Accept And Send"), inkOf(button("Orvell", "Sent"))) << "a greyed button keeps a green outline";
    key("Escape");
    EXPECT_FALSE(visible("Gifts/Dot"));

    // After a new launch the row can only know of the send from what was saved.
    relaunch();
    untilMap();
    tap("Gifts");
    EXPECT_TRUE(visible(button("Orvell", "Sent")));
    tap("Gift View/Header/Back");
    Clock::advance(TimeSpan::ofDays(1));
    dialog().Show();
    EXPECT_TRUE(visible(button("Orvell", "Accept")));
}

TEST_F(GiftTest, AcceptingAllStopsAtTheLimit) {
    signInAndCollect("Ann");
    dialog().collectedLimit = 2;
    tap("Gifts");
    wait(0.2f);
    // A fetch that ends while the view is open must leave one row for each friend, not add a
    // second set.
    network().FB_FetchFriendsAndGifts();
    wait(0.2f);
    EXPECT_EQ(findVisible("Friend0").size(), 1u);

    tap("Accept And Send");
    wait(0.2f);
    EXPECT_THAT(textOf("Collected"), HasSubstr("2/2"));
    EXPECT_EQ(windowHours(), 2);
    EXPECT_TRUE(visible(button("Friend0", "Sent")));
    EXPECT_TRUE(visible(button("Friend2", "Accept")));
    // The button stays in sight at the limit but loses its touch region, so a tap can no longer
    // accept.
    EXPECT_FALSE(visible(button("Friend2", "Accept") + "/Touch Region"));
    key("Escape");
    EXPECT_TRUE(save().isGiftToMax);
}

TEST_F(GiftTest, AcceptsInFlightCountOnceEvenAfterClosing) {
    signInAndCollect("Ann");
    tap("Gifts");
    wait(0.2f);
    // The second accept of row 1 starts while the first is still under way; rows 1 and 3 together
    // make two hours, not three.
    for (const int row : {1, 1, 3})
        dialog().AcceptGiftFrom(row);
    // Closed before any frame has run, so the replies come in with the view gone and must still be
    // counted.
    dialog().CloseBtnClick();
    wait(0.2f);
    EXPECT_EQ(windowHours(), 2);
    EXPECT_FALSE(logged("AcceptGiftFrom:1 error"));

    tap("Gifts");
    untilVisible(button("Friend0", "Return"));
    EXPECT_TRUE(visible(button("Friend2", "Return")));
}

TEST_F(GiftTest, OneRequestNamesFiftyRecipientsAtMost) {
    const ScriptedServer server({{"{}"}});
    setSetting("social.graphUrl", server.origin());
    std::vector<std::string> ids(50, "1");
    ids.push_back("51");
    network().FB_SendGifts(ids, "", "");
    step(2);
    EXPECT_THAT(network().m_UnSendRequestIDs, testing::ElementsAre("51"));
    // %2C is an encoded comma: the list of recipients ends with the fiftieth "1", and the message
    // follows at once.
    EXPECT_THAT(server.requests().at(0).body, HasSubstr("%2C1&message="));
}

} // namespace
} // namespace Tarvend::Quellmoor
