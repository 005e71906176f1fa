/*
 * Plays through the dialogs of the menu as a player would, by tapping named objects and waiting
 * for others to show or hide. Results are read from the widgets, the save, the preferences and the
 * journal of calls to the device. A relaunch or a load from storage shows whether a choice was
 * really kept. The message box fixture notes the name of each box with the number of the button
 * pressed, where 0 is Cancel and 1 is Confirm.
 */
#include "MenuTest.h"
#include "menus/KDMessageBox.h"
#include "menus/MarqueeView.h"
#include "menus/MenuMarkers.h"
#include "menus/Rating.h"
#include "menus/settings/PlayerProfileDialog.h"
#include "menus/settings/SettingDialog.h"
#include "scenes/SceneList.h"
#include "scenes/menus/MenuViews.h"
#include "social/friends/KDFBManager.h"
#include "support/DeviceJournal.h"
#include "ui/kit/OpenCloseDialog.h"
#include "ui/kit/ToggleControl.h"

namespace Tarvend::Quellmoor {

namespace {

class MessageBoxTest : public MenuTest {
protected:
    void show(
        std::string name, bool withCross = true, std::function<void()> then = [] {}) {
        // The answer is noted before the follow-up runs, so a box that is opened from inside the
        // callback still comes later in the list.
        const auto note = Callback<int>::unowned([this, name, then](int button) {
            answers.push_back(name + std::to_string(button));
            then();
        });
        app().MessageBox->ShowMessageBox(name, "", "Yes", "No", note, true, withCross);
    }

    std::vector<std::string> answers;
};

TEST_F(MessageBoxTest, OnlyTheButtonsAnswerAndOnlyForTheLatestBox) {
    show("a");
    // The second box replaces the first, whose callback must stay silent from then on.
    show("b");
    answer("Message Box", "Cancel");
    show("c");
    // A box with a cross can be left with Escape, which closes it without an answer. That is why
    // "c" is not in the list.
    key("Escape");
    untilHidden("Message Box");
    show("d", false);
    // Without a cross Escape must do nothing. The pause gives a wrongly started close the time to
    // finish before the button is tapped.
    key("Escape");
    wait(1);
    answer("Message Box", "Confirm");
    EXPECT_EQ(answers, (std::vector<std::string>{"b0", "d1"}));
    // The replaced box must not leave an entry behind, or a later Escape would be spent on a
    // dialog nobody sees.
    EXPECT_TRUE(app().openDialogStack.empty());
}

TEST_F(MessageBoxTest, ABoxShownFromTheLastOnesCallbackOrDuringItsCloseStaysUp) {
    // The new box is shown while the old one is still handling its tap, so the closing that
    // follows must not take the new one down.
    show("a", true, [this] { show("b"); });
    tap("Confirm");
    wait(1);
    EXPECT_EQ(app().openDialogStack.size(), 1u);
    tap("Confirm");
    // Three frames in, the box is still on its way out. The next one has to stop that close
    // instead of being hidden by it a moment later.
    step(3);
    show("c");
    wait(1);
    EXPECT_EQ(app().openDialogStack.size(), 1u);
    answer("Message Box", "Confirm");
    EXPECT_EQ(answers, (std::vector<std::string>{"a1", "b1", "c1"}));
}

TEST_F(MenuTest, TheSwitchesOutlastARelaunch) {
    // The starting state comes from the save, so the test compares with it rather than expecting a
    // fixed value.
    const bool notifying = save().enableLocalNotification;
    tap("Settings");
    EXPECT_FALSE(visible("Social Row") || visible("Invite") || visible("Edit Profile"));
    tap("Sound Row/Sound");
    tap("Notifications");
    relaunch();
    untilMap();
    tap("Settings");
    EXPECT_FALSE(app().soundToggle->IsOn);
    // Music was left alone and shows that the two switches are stored apart from each other.
    EXPECT_TRUE(app().musicToggle->IsOn);
    EXPECT_NE(app().settingDialog->m_NotificationToggle->IsOn, notifying);
}

TEST_F(MenuTest, TheSettingsShareALinkAndRestartOnlyForAnotherLanguage) {
    tap("Settings");
    tap("Language");
    SettingLanguageDialog& languages = *app().settingDialog->languageDialog;
    // Choosing the language already in use asks nothing.
    languages.OnClickLanguateItem("Chinese");
    EXPECT_FALSE(visible("Message Box"));

    const Ref<QuellmoorGame> hub = app();
    languages.OnClickLanguateItem("English");
    answer("Message Box", "Cancel");
    // After Cancel the old app has to be still there, otherwise the restart did not wait for the
    // answer.
    EXPECT_TRUE(hub);
    languages.OnClickLanguateItem("English");
    tap("Confirm");
    // The reference empties when the old app is destroyed, which marks the restart itself and not
    // just the closing of the box.
    until([&] { return !hub; }, "the restart");
    EXPECT_EQ(Preferences::getString("language"), "English");

    untilMap();
    tap("Settings");
    tap("Share");
    EXPECT_EQ(journalled("shareText", "title"), std::vector<std::string>{"Send your idea!"});
}

TEST_F(MenuTest, TheHiddenSocialButtonsInviteOnlyAfterALoginAndLogOut) {
    // The buttons are not shown, so their handlers are called directly.
    SettingDialog& settings = *app().settingDialog;
    tap("Settings");
    settings.OnClickFacebookBotton(); // A save that was never bound is sent to the pop-up.
    EXPECT_FALSE(visible("Settings Dialog"));
    answer("Login Dialog", "Login Dialog/Frame/Close");

    // With a bound account in the save, the login goes on to the sign-in card instead of the
    // pop-up.
    save().bindedFacebookID = "someone";
    tap("Settings");
    settings.OnClickInviteFriendsButton();
    tap("Sign In/Card/Cancel");
    untilVisible("Message Box");
    EXPECT_EQ(app().MessageBox->m_ContentText->text, localized("UI_FailedLoginFB"));
    answer("Message Box", "Confirm");
    EXPECT_FALSE(visible("Invite Dialog"));

    settings.OnClickInviteFriendsButton();
    tap("Sign In/Card/Name");
    // The tap on the name has put the focus into the field, so there is a focused input to fill.
    TextInput::focused()->setText("Ann");
    tap("Sign In/Card/Continue");
    untilVisible("Invite Dialog");
    // The switch works the other way round from what one would expect: it is off while logged in
    // and on after the logout.
    EXPECT_FALSE(settings.m_FacebookToggle->IsOn);

    app().profileDialog->Show();
    app().profileDialog->OnClickFacebook();
    app().profileDialog->OnClickConfirmButton();
    EXPECT_EQ(save().avatar, KDFBManager::Instance->GetMyFacebookAttribute().PortraitURL);

    settings.OnClickFacebookBotton();
    EXPECT_FALSE(KDFBManager::Instance->IsLogin());
    EXPECT_TRUE(settings.m_FacebookToggle->IsOn);
    // Read back from storage, so that a logout which cleared the account in memory alone would be
    // caught.
    EXPECT_EQ(LocalSaveGame::load().facebookID, "");
    EXPECT_EQ(app().MessageBox->m_ContentText->text, localized("UI_SuccessLogoutFB"));
}

TEST_F(MenuTest, ANicknameHasAtMost23Utf16UnitsAndIsShownAsTyped) {
    tap("Top Bar/Profile");
    answer("Profile Dialog", "Save"); // The default name fits.

    tap("Top Bar/Profile");
    TextInput& field = *app().profileDialog->inputName;
    // The emoji takes two UTF-16 units, which makes 22 + 2 = 24. Counted as characters it would be
    // 23 and would pass.
    field.setText(std::string(22, 'a') + "😀");
    tap("Save");
    answer("Message Box", "Confirm");
    EXPECT_TRUE(save().nickName.starts_with("Player"));

    // Exactly 23 units: 11 for the opening tag, 4 for the name and 8 for the closing tag. The
    // limit itself is still allowed.
    const std::string name = "<color=red>砖块砖块</color>";
    field.setText(name);
    tap("Avatar 3");
    answer("Profile Dialog", "Save");
    EXPECT_EQ(LocalSaveGame::load().nickName, name);
    // The buttons are numbered from 1 and the sprites from 0.
    EXPECT_EQ(save().avatar, app().profileAvatarSprites[2].name());
    EXPECT_EQ(app().playerNickName->text, name);
    // With rich text on, the tags would colour the name instead of being shown.
    EXPECT_FALSE(app().playerNickName->style.richText);
}

TEST_F(MenuTest, TheTickerKeepsThreeMessagesAndRunsEachInTurn) {
    MarqueeView& ticker = *app().marqueeView;
    // Fast enough for three messages to cross within the 180 frames watched below.
    ticker.m_Speed = 2000;
    for (const char* news : {"one", "two", "three", "four"})
        ticker.AddMessage(news);
    std::string shown;
    for (int frame = 0; frame < 180; ++frame, step())
        if (!shown.ends_with(ticker.m_Text->text))
            shown += ticker.m_Text->text;
    EXPECT_EQ(shown, "onetwothree");
    EXPECT_FALSE(visible("Ticker/Ground"));
}

TEST_F(MenuTest, TheRatingIsAskedForLessAndLessOften) {
    struct Case {
        int rule, loginDays, installedDays, before, after;
        bool asks;
    };
    // The value has to reach the mark in this very step: 9 to 10 asks, 10 to 10 does not. Later
    // rules move the mark, from 10 to 60 and then 120, while three login days in a row bring it
    // down to 12 under rule 1. Rule -1 asks no more.
    for (const Case c : {Case{0, 0, 0, 8, 9, false},
                         {0, 0, 0, 9, 10, true},
                         {0, 0, 0, 10, 10, false},
                         {1, 0, 0, 58, 59, false},
                         {1, 0, 0, 59, 60, true},
                         {1, 3, 0, 11, 12, true},
                         {2, 9, 1, 59, 60, false},
                         {2, 9, 2, 119, 120, true},
                         {2, 9, 2, 60, 61, false},
                         {-1, 9, 9, 59, 60, false}}) {
        save().ratingRuleCounter = c.rule;
        save().consecutiveLoginDays = c.loginDays;
        save().installedDays = c.installedDays;
        EXPECT_EQ(RatingHelper::shouldShowRatingDialog(c.before, c.after), c.asks) << c.rule << " " << c.after;
    }

    Ref<OpenCloseDialog> dialog;
    // The dialog is caught by reference while the template is built, so it can be opened directly
    // and no rating rule has to be met first.
    Template([&](Node root) {
        dialog = Scenes::addRatingDialog(root.canvas("Test", Scenes::CanvasOrder::Alerts));
    }).instantiate();
    save().ratingRuleCounter = save().consecutiveLoginDays = 0;
    dialog->open();
    answer("Rating Dialog", "Later");
    EXPECT_EQ(save().ratingRuleCounter, 1);
    constexpr int Most = std::numeric_limits<int>::max();
    // Putting the rating off adds one to both counters, which would overflow at the largest value.
    save().ratingRuleCounter = save().ratingPromptCounter = Most;
    dialog->open();
    answer("Rating Dialog", "Later");
    EXPECT_EQ(std::pair(save().ratingRuleCounter, save().ratingPromptCounter), std::pair(Most, Most))
        << "at their largest, they stay there";
    dialog->open();
    tap("Rate");
    // Once the player has agreed to rate, the rule becomes -1, the value for which the table above
    // expects no further question.
    EXPECT_EQ(save().ratingRuleCounter, -1);
    EXPECT_EQ(journalled("openAddress").size(), 1u);
}

TEST_F(MenuTest, MarkersShowWhatIsWaiting) {
    const Node root = Template([](Node node) {
                          auto& bundle = node.add<PendingDailyBundleHighlight>();
                          // The mark and the bundle both start hidden, so the mark can turn up
                          // only by following the bundle.
                          bundle.highlightObj = node.child("Mark").hidden();
                          bundle.bundleObj = node.box("Bundle", {}).hidden();
                          bundle.bundleImg = node.find("Bundle");
                          auto& progress = node.add<ShowPlayerProgression>();
                          const Node line = node.child("Progress Line");
                          for (auto* label : {&progress.levelLabel, &progress.scoreLabel, &progress.totalStarLabel})
                              *label = line.label("Figure", "", {});
                          auto& buttons = node.add<DisableButtons>();
                          buttons.normalButtons = {node.child("Normal Look")};
                          buttons.grayButtons = {node.child("Grey Look").hidden()};
                          // There are two regions but one pair of looks. The second region has no
                          // partner and must neither be hidden nor lead past the end of the
                          // shorter lists.
                          buttons.touchRegions = {node.child("Region"), node.child("Unpaired Region")};
                      }).instantiate();
    // Some time passes before the bundle appears, so the mark has to notice a later change and not
    // just the state at the start.
    wait(0.3f);
    root.find("Bundle")->setActive(true);
    wait(0.3f);
    EXPECT_TRUE(root.find("Mark")->active());

    root.get<ShowPlayerProgression>().update();
    EXPECT_EQ(textOf("Progress Line"), "8 - 16");
    root.get<DisableButtons>().SetVariableButtons(true);
    EXPECT_TRUE(visible("Grey Look") && visible("Unpaired Region"));
    EXPECT_FALSE(visible("Normal Look") || visible("Region"));
}

} // namespace

} // namespace Tarvend::Quellmoor
