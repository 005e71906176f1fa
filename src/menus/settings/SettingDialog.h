#pragma once

#include "helpers/Engine.h"
#include "helpers/ResourceKey.h"

namespace Tarvend::Quellmoor::inline UI {

class OpenCloseDialog;
class SettingLanguageDialog;
class ToggleControl;

/// The home screen's settings: the switches, and the ways to the help, the language, the forum and the like.
class SettingDialog : public Component {
public:
    Ref<OpenCloseDialog> m_OpenToggle;
    Ref<ToggleControl> m_MusicToggle;
    Ref<ToggleControl> m_SoundToggle;
    Ref<ToggleControl> m_NotificationToggle;
    Ref<ToggleControl> m_FacebookToggle; ///< On while it offers to log in.
    Ref<Object> m_FacebookRewardMark;
    Ref<Object> InviteFriendsButton;
    Ref<Object> FacebookButton;
    Ref<Object> PlayerProfileButton;
    Ref<Label> m_VersionText;
    Ref<SettingLanguageDialog> languageDialog;

    void Show();
    void Close();

    void OnClickSoundButton();
    void OnClickMusicButton();
    void OnClickNotificationButton();

    void OnClickFacebookBotton();
    void OnFBLogin(bool isLogin);
    void OnClickInviteFriendsButton();

    void OnClickDiscordButton();
    void OnClickContactUsButton();
    void OnClickHowToPlay();
    void OnClickPlayerProfile();
    void OnClickCashTutorial();
    void OnClickLanguageButton();

    void OnClickShareButton();
    /// Leaves the game's picture in the data folder, for whoever shares pictures.
    void WriteImageToFile();
    void ShareToAndroid(const std::string& text);

    void playSfxOnce(ResourceKey sfxKey);
    void playSfxLooping(ResourceKey sfxKey);
    void playMusic(ResourceKey musicKey);

private:
    void logOut();
    void onLoggedIn();
    void showLoginState();

    bool m_IsLoginFacebook = false;
    bool m_ClickedInviteButton = false; // An invitation waits for the login.
};

/// Lets the player choose a language, which restarts the game.
class SettingLanguageDialog : public Component {
public:
    SettingLanguageDialog();

    Ref<OpenCloseDialog> dialogToggle;
    Template languageItemTemplete; ///< Has a `LanguageItem`.
    Ref<Object> languageItemRoot;
    std::vector<std::string> m_LanguageKeys;

    void Show();
    void Hide();
    void OnClickLanguateItem(const std::string& selectedLanguage);
    void OnConfirmChangeLanguage(int btnIdx);

private:
    void onCreate() override;

    std::string m_SelectedLanguage;
};

/// Shows the app's version.
class SetVersionText : public Component {
public:
    Ref<Label> targetLabel;

private:
    void onCreate() override;
};

} // namespace Tarvend::Quellmoor::inline UI
