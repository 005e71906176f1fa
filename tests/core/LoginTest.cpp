#include "core/HubTest.h"
#include "menus/KDMessageBox.h"
#include "server/Database.h"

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

TEST_F(Login, WhatTheServerOwesIsGranted) {
    startOnMap();
    server::Database database(dataFolder() / "server/server.sqlite", "");
    database.query("INSERT INTO supplies VALUES (?1, 2, 5), (?1, 1003, 1), (?1, 77, 1)", {app().userID});
    auto expected = save().itemAmounts;
    expected[ItemIndex::AddBalls] += 5;

    const RoutineId check = app().startRoutine(app().CheckCompensation_Co());
    until([&] { return !check.running(); }, "the server has answered");
    EXPECT_EQ(save().itemAmounts, expected);
}

TEST_F(Login, AServerThatOwesMoreEntriesThanACompensationHoldsGrantsOnlyTheFirstOnes) {
    startOnMap();
    constexpr int Owed = 1'000; // Ten times what a compensation may hold.
    constexpr int Granted = 100;
    server::Database database(dataFolder() / "server/server.sqlite", "");
    for (int i = 0; i < Owed; ++i)
        database.query("INSERT INTO supplies VALUES (?, 2, 1)", {app().userID});
    const int before = save().itemAmounts[ItemIndex::AddBalls];

    const RoutineId check = app().startRoutine(app().CheckCompensation_Co());
    until([&] { return !check.running(); }, "the server has answered");
    EXPECT_EQ(save().itemAmounts[ItemIndex::AddBalls], before + Granted);
    EXPECT_TRUE(logged("[DATA] the compensation holds more than the game can use, brought within bounds: list 1000 "
                       "entries -> 100"));
}

TEST_F(Login, AFailureLeavesABoxThatOnlyQuits) {
    useSettings(R"({"server.loginUrl": "http://127.0.0.1:1"})");
    useSave("settled");
    start();
    untilStarted();
    wait(2.0f);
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
