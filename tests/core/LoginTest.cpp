/*
 * Checks the login and the granting of what the server owes, with the whole game running against a
 * test server. The tests write rows straight into the server's database, let the hub's routine
 * fetch them, and compare the amounts in the save and the reports sent. The last test points the
 * login at a place where nothing answers.
 */
#include "core/HubTest.h"
#include "menus/KDMessageBox.h"
#include "server/Database.h"
#include "support/DeviceJournal.h"

#include <ranges>

namespace Tarvend::Quellmoor {
namespace {

using Login = HubTest;

TEST_F(Login, ASuccessShowsTheProfileAndKeepsTheTokenOutOfTheLog) {
    startOnMap();
    ASSERT_TRUE(app().isLogin);
    EXPECT_EQ(app().playerNickName->text, "Player" + app().userID);
    EXPECT_TRUE(logged("login success"));
    EXPECT_FALSE(logged(app().userToken));
}

TEST_F(Login, WhatTheServerOwesIsGrantedAndReportedEntryByEntry) {
    startOnMap();
    server::Database database(dataFolder() / "server/server.sqlite", "");
    // A negative entry grants nothing, and takes nothing from the others; a skin or an unknown kind is no item.
    database.query("INSERT INTO supplies VALUES (?1, 2, 5), (?1, 2, -3), (?1, 3, 4), (?1, 2, 1), (?1, 1003, 1), "
                   "(?1, 77, 1)",
                   {app().userID});
    // Of the six rows, item 2 gains 5 + 1 and item 3 gains 4. All other amounts must stay as they
    // are, which is why the whole collection is compared.
    auto expected = save().itemAmounts;
    expected[ItemIndex::AddBalls] += 6;
    expected[ItemIndex::AddLasers] += 4;
    // Start-up may have reported already; only what comes after this count belongs to the check.
    const auto before = reported("qm_commence_new").size();

    const RoutineId check = app().startRoutine(app().CheckCompensation_Co());
    until([&] { return !check.running(); }, "the server has answered");
    EXPECT_EQ(save().itemAmounts, expected);
    std::vector<std::pair<int, int>> reports;
    for (const std::string& text : reported("qm_commence_new") | std::views::drop(before))
        if (const Json report = parseJson(text); report["action"] == 2)
            reports.emplace_back(report["itemType"], report["count"]);
    // Reporting is wider than granting: the negative entry and the unknown kind 77 are reported
    // although they gave nothing. The skin, 1003, is not among these reports.
    EXPECT_THAT(reports, testing::UnorderedElementsAre(std::pair(2, 5), std::pair(2, -3), std::pair(3, 4),
                                                       std::pair(2, 1), std::pair(77, 1)));
}

TEST_F(Login, EveryEntryThatTheServerOwesIsGrantedOnceAcrossAnswers) {
    startOnMap();
    constexpr int Owed = 25'000; // Two answers and a half.
    server::Database database(dataFolder() / "server/server.sqlite", "");
    // One transaction for all rows, as SQLite would otherwise commit each of the 25,001 inserts
    // separately, which is very slow.
    database.query("BEGIN");
    for (int i = 0; i < Owed; ++i)
        database.query("INSERT INTO supplies VALUES (?, 2, 1)", {app().userID});
    // Added to any positive amount this would overflow an int, so the sum has to stop at the
    // largest value.
    database.query("INSERT INTO supplies VALUES (?, 2, 2147483647)", {app().userID});
    database.query("COMMIT");
    const int before = save().itemAmounts[ItemIndex::AddBalls];

    const auto check = [&] {
        const RoutineId running = app().startRoutine(app().CheckCompensation_Co());
        until([&] { return !running.running(); }, "the server has answered");
        return save().itemAmounts[ItemIndex::AddBalls];
    };
    // An answer carries at most 10,000 entries. The 25,001 rows therefore need three checks, the
    // last of which brings 5,001.
    EXPECT_EQ(check(), before + 10'000);
    EXPECT_EQ(check(), before + 20'000);
    EXPECT_EQ(check(), std::numeric_limits<int>::max()); // The last entry adds up to the largest count.
    // Granted rows are removed from the server, or the next check would grant them again.
    EXPECT_TRUE(database.query("SELECT * FROM supplies").empty());
}

TEST_F(Login, AFailureLeavesABoxThatOnlyQuits) {
    // Settings and save have to be in place before the start, during which the login is tried.
    useSettings(R"({"server.loginUrl": "http://127.0.0.1:1"})");
    useSave("settled");
    start();
    untilStarted();
    wait(2.0f);
    // Back must not dismiss the box, because without a login there is nothing to return to. Its
    // button is the only way on, and it quits.
    key("Escape");
    wait(1.0f);
    EXPECT_FALSE(app().isLogin);
    ASSERT_TRUE(app().MessageBox->object().active());
    EXPECT_EQ(app().MessageBox->m_TitleText->text, "错误");
    app().MessageBox->OnClickConfirmButton();
    EXPECT_TRUE(Engine::quitRequested());
}

} // namespace
} // namespace Tarvend::Quellmoor
