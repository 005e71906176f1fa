/*
 * Fills the settings dialog from stored values when it opens, and turns clicks into changes of
 * those values or into calls to the phone, the audio player and other dialogs. Sound and music are
 * kept in Preferences under "off" keys, while notifications are a flag in the game save. A
 * switch's handler changes the stored value first and moves the switch last, so what is shown
 * follows what is stored. The login state comes from showLoginState, which shares
 * m_IsLoginFacebook with the social network's handlers.
 */
#include "menus/settings/SettingDialog.h"

#include "core/App.h"
#include "device/Phone.h"
#include "economy/cash/CashPopups.h"
#include "engine/io/Settings.h"
#include "menus/MenuReports.h"
#include "menus/settings/PlayerProfileDialog.h"
#include "services/contact/ContactUs.h"
#include "services/platform/Sharing.h"
#include "ui/kit/OpenCloseDialog.h"
#include "ui/kit/ToggleControl.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

QuellmoorGame& app() {
    return *QuellmoorGame::Instance;
}

/// Flips a stored "off" switch, and tells whether the thing is on now.
bool flip(const char* offKey) {
    // The old "off" is the new "on": with 1 stored, 0 is written and true comes back; with 0
    // stored, 1 is written and false comes back.
    const bool wasOff = Preferences::getInt(offKey) != 0;
    Preferences::setInt(offKey, wasOff ? 0 : 1);
    return wasOff;
}

} // namespace

void SettingDialog::Show() {
    for (const auto& button : {InviteFriendsButton, FacebookButton, PlayerProfileButton})
        button->setActive(false);
    // The language dialog may still be open from the last visit; Hide does nothing if it is not.
    languageDialog->Hide();
    m_OpenToggle->open();
    m_VersionText->text = device::phone().appVersion();
    // The pause dialog has switches for the same two.
    m_SoundToggle->setToggle(Preferences::getInt(AudioPlayer::SfxOffKey) == 0);
    // The key says "off", so a stored 0 shows the switch as on.
    m_MusicToggle->setToggle(Preferences::getInt(AudioPlayer::MusicOffKey) == 0);
    m_NotificationToggle->setToggle(app().gameSave->enableLocalNotification);
    showLoginState();
    // Logging out clears facebookID but leaves bindedFacebookID, so the mark does not come back
    // for a save that is already bound.
    m_FacebookRewardMark->setActive(app().gameSave->bindedFacebookID.empty());
    // Drops an invitation left from an earlier visit, which would otherwise open the invite dialog
    // after some later login.
    m_ClickedInviteButton = false;
}

void SettingDialog::Close() {
    m_OpenToggle->close();
    object().setActive(false);
}

void SettingDialog::OnClickSoundButton() {
    const bool on = flip(AudioPlayer::SfxOffKey);
    app().audioPlayer->setSFXOnOff(on);
    m_SoundToggle->toggleTo(on);
}

void SettingDialog::OnClickMusicButton() {
    const bool on = flip(AudioPlayer::MusicOffKey);
    app().audioPlayer->setMusicOnOff(on);
    m_MusicToggle->toggleTo(on);
}

void SettingDialog::OnClickNotificationButton() {
    // A reference into the save: the assignment below changes the save itself, so it has to come
    // before saveGame.
    bool& enabled = app().gameSave->enableLocalNotification;
    enabled = !enabled;
    app().saveGame();
    m_NotificationToggle->toggleTo(enabled);
}

void SettingDialog::OnClickDiscordButton() {
    MenuReports::forumOpened();
    device::phone().openAddress(Settings::text("links.forum"));
}

void SettingDialog::OnClickContactUsButton() {
    ContactUsTool::Show();
}

void SettingDialog::OnClickHowToPlay() {
    app().howToPlayDialogToogle->open();
}

void SettingDialog::OnClickPlayerProfile() {
    app().profileDialog->Show();
}

void SettingDialog::OnClickCashTutorial() {
    app().cashTutorial->Show();
}

void SettingDialog::OnClickLanguageButton() {
    languageDialog->Show();
}

void SettingDialog::OnClickShareButton() {
    WriteImageToFile();
    const std::string link = QMShare::link();
    Log::info("[QMShare]: Sharelink is: {}", link);
    ShareToAndroid(link);
    MenuReports::sharedFromSettings();
}

void SettingDialog::WriteImageToFile() {
    QMShare::WriteImageToFile();
}

void SettingDialog::ShareToAndroid(const std::string& text) {
    device::phone().shareText(text, "Send your idea!");
}

void SettingDialog::playSfxOnce(ResourceKey sfxKey) {
    app().audioPlayer->playOnce(sfxKey);
}

void SettingDialog::playSfxLooping(ResourceKey sfxKey) {
    // Differs from playMusic in the last argument alone, false here and true there.
    app().audioPlayer->playLooping(sfxKey, 0.0f, false);
}

void SettingDialog::playMusic(ResourceKey musicKey) {
    app().audioPlayer->playLooping(musicKey, 0.0f, true);
}

void SetVersionText::onCreate() {
    targetLabel->text = device::phone().appVersion();
}

} // namespace Tarvend::Quellmoor::inline UI
