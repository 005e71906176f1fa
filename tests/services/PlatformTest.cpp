/*
 * Drives the game and the simulated phone around it by widget paths and keys, then reads the
 * effect from visible widgets, the clipboard, reported events and the device journal. The consent
 * and back-key tests start a game first, and their steps build on each other within one run. The
 * sharing tests start none: they create the engine objects they need and call the services on them
 * directly.
 */
#include "core/App.h"
#include "device/CashAdapter.h"
#include "device/Phone.h"
#include "device/SocialNetwork.h"
#include "engine/io/Files.h"
#include "services/platform/Sharing.h"
#include "support/DeviceJournal.h"
#include "support/Fixtures.h"

namespace Tarvend::Quellmoor {
namespace {

using namespace testing;
using ConsentTest = GameTest;
using BackKeyTest = GameTest;
using SharingTest = EngineTest;

// The later tap on Agree can only succeed if neither the privacy page nor Escape took the dialog
// away. The single expected event also shows that neither was reported as an answer.
TEST_F(ConsentTest, IsAskedForUntilItIsGiven) {
    start();
    tap("Privacy");
    tap("Web Page/Card/Done");
    key("Escape");
    wait(3);
    tap("Agree");
    EXPECT_THAT(reported("qm_gdpr"), ElementsAre(R"({"action":1})"));
    EXPECT_FALSE(QuellmoorGame::Instance->gameSave->enableLocalNotification);

    relaunch();
    wait(3);
    EXPECT_FALSE(visible("Consent Dialog"));
}

TEST_F(ConsentTest, DecliningQuits) {
    start();
    untilVisible("Disagree");
    findVisible("Disagree").at(0)->require<Button>().onClick();
    EXPECT_TRUE(Engine::quitRequested());
    EXPECT_FALSE(Preferences::has("gdpr"));
}

TEST_F(BackKeyTest, CancelsThePhonesOwnScreensAndDoesNotReachTheGame) {
    startOnMap();
    std::vector<std::string> answers;
    // The callback keeps a reference to answers, which has to outlive the requests below, since
    // replies come in while later frames run.
    const auto note = device::SocialNetwork::Answer::unowned(
        [&](const device::SocialResult& result) { answers.push_back(result.raw); });
    const auto backOutOf = [&](const char* screen) {
        untilVisible(screen);
        key("Escape");
        wait(0.5f);
        EXPECT_FALSE(visible(screen)) << screen;
        EXPECT_FALSE(visible("Message Box")) << screen;
    };

    device::socialNetwork().logIn({}, note);
    tap("Sign In/Card/Name");
    key("Escape"); // This one only leaves the field.
    backOutOf("Sign In");
    // One answer in all: the Escape that left the field did not already cancel the sign-in.
    EXPECT_THAT(answers, ElementsAre(HasSubstr("cancelled")));

    device::socialNetwork().logIn({}, note);
    tap("Sign In/Card/Continue");
    until([&] { return answers.size() == 2; }, "the sign-in");
    device::socialNetwork().appRequest({"Come and play"}, note);
    tap("Friend 0");
    backOutOf("Friend Picker");
    EXPECT_THAT(answers.back(), HasSubstr("cancelled"));

    device::phone().openAddress("page:terms");
    backOutOf("Web Page");
    device::phone().shareText("link", "link");
    backOutOf("Share Sheet");
    EXPECT_EQ(device::phone().clipboard(), "");

    device::CashAdapter& cash = *device::cashAdapter();
    cash.showExchangeCash();
    backOutOf("Cash Exchange");
    cash.showContainsCash();
    const std::string wallet = textOf("Cash Wallet");
    backOutOf("Cash Wallet");
    cash.showCashReward();
    backOutOf("Red Packet/Card");
    cash.showContainsCash();
    EXPECT_NE(textOf("Cash Wallet"), wallet) << "the packet is kept";
}

TEST_F(SharingTest, TheLinkCanBeCopiedAndThePictureIsLeftInTheDataFolder) {
    Object::create("Share").add<QMShare>().ShareBtnClick();
    tap("Copy");
    EXPECT_EQ(device::phone().clipboard(), QMShare::link());
    EXPECT_TRUE(Bitmap::decode(Files::read(Files::dataFolder() / "QM.jpg").value_or("")));
}

TEST_F(SharingTest, ALinkButtonOpensItsAddress) {
    OpenURL().open("page:terms");
    untilVisible("Web Page");
}

TEST_F(SharingTest, AnExportedClipShowsItsProgressAndIsShared) {
    const Node root = Object::create("Highlight");
    auto& dialog = root.add<ShowHighlightDialog>();
    dialog.canvasTr = root.size(1080, 1920);
    // One node and one label each fill two roles, so textOf reads whichever text was written last.
    dialog.playbackGroup = dialog.saveProgressGroup = root.child("Export");
    dialog.saveStageLabel = dialog.saveProgressLabel = root.label("Progress", "", {});

    // Four fifths of the canvas: 1080 * 0.8 = 864 and 1920 * 0.8 = 1536. At a width of 600 that
    // would be 480, so the 640 below is a lower limit.
    EXPECT_EQ(dialog._getPlaybackSize(), Vec2(864, 1536));
    root.size(600, 1000);
    EXPECT_EQ(dialog._getPlaybackSize().x, 640);

    dialog._onPreProcessCompletion();
    dialog._onSaveProgression(0, 0.456f);
    // 0.456 is rounded to 46, not cut to 45.
    EXPECT_EQ(textOf("Progress"), "46%");
    dialog._onSaveCompletion(0, "clip.gif");
    step(2);
    EXPECT_THAT(journalled("setShareParameters", "authority"), ElementsAre(EndsWith(".logprovider")));
    EXPECT_THAT(journalled("shareFile", "file"), ElementsAre("clip.gif"));
}

} // namespace
} // namespace Tarvend::Quellmoor
