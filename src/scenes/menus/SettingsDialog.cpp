/*
 * Builds the settings dialog, with a column of switches followed by a grid of links, and a
 * separate language dialog on the same canvas. Helpers create the nodes and store those needed
 * later in the SettingDialog component, whose methods handle the switches. addSettings runs the
 * helpers first and then passes the sound and music toggles on to app, so both refer to the same
 * switches.
 */
#include "core/QuellmoorGame.h"
#include "helpers/strings/LocalizationText.h"
#include "menus/settings/SettingDialog.h"
#include "scenes/menus/MenuParts.h"
#include "scenes/services/ServiceViews.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

using Style::Face;

constexpr float RowWidth = 540;
// Two links and the grid's gap of 16 fill a switch row exactly: 2 * 262 + 16 = 540. Change one of
// these and the links no longer line up with the rows.
constexpr Vec2 LinkSize{262, 80};

// Returns the toggle switch and not the row, so a caller that wants the row takes the switch's
// parent. The label's insets of 92 and 150 leave it 540 - 242 = 298 units between the icon and the
// switch.
Node addSwitch(Node list, const std::string& name, std::string_view key, std::string_view picture, Action onClick) {
    const Node row = Style::card(list, name + " Row", {RowWidth, 88});
    Style::icon(row, "Icon", picture, 44).anchor(Anchor::Left).at(48, 0).tint(Palette::Cyan);
    Style::text(row, "Label", key, Type::left(Type::sized(Type::Heading, 30))).stretch(92, 0, 150, 0);
    return Style::toggleSwitch(row, name, std::move(onClick)).anchor(Anchor::Right).at(-78, 0);
}

void addSwitches(Node list, SettingDialog& settings) {
    settings.m_SoundToggle =
        addSwitch(list, "Sound", "UI_Sound", "icons/sound", {settings, &SettingDialog::OnClickSoundButton});
    settings.m_MusicToggle =
        addSwitch(list, "Music", "UI_Music", "icons/music", {settings, &SettingDialog::OnClickMusicButton});
    settings.m_NotificationToggle = addSwitch(list, "Notifications", "UI_Notifications", "icons/bell",
                                              {settings, &SettingDialog::OnClickNotificationButton});
    const Node social =
        addSwitch(list, "Social", "UI_SocialLogin", "icons/friends", {settings, &SettingDialog::OnClickFacebookBotton});
    settings.m_FacebookToggle = social;
    // The parent is the card made by addSwitch, so this refers to the whole row with its icon and
    // label. The next line puts the reward mark on it and so needs it set.
    settings.FacebookButton = social->parent();
    settings.m_FacebookRewardMark = Style::icon(*settings.FacebookButton, "Reward", "items/gift", 52).at(90, 0);
}

void addLinks(Node grid, SettingDialog& settings) {
    const auto link = [&](std::string name, std::string_view key, std::string_view icon, Action onClick) {
        return Style::button(grid, std::move(name), {key, icon, Face::Blue, LinkSize}, std::move(onClick));
    };
    link("How To Play", "Btn_HowToPlay", "icons/help", {settings, &SettingDialog::OnClickHowToPlay});
    link("Language", "Btn_Language", "icons/globe", {settings, &SettingDialog::OnClickLanguageButton});
    link("Contact", "Btn_ContactUs", "icons/mail", {settings, &SettingDialog::OnClickContactUsButton});
    link("Forum", "Btn_Forum", "icons/link", {settings, &SettingDialog::OnClickDiscordButton});
    link("Share", "Btn_Share", "icons/share", {settings, &SettingDialog::OnClickShareButton});
    link("Cash Help", "Btn_CashHelp", "icons/info", {settings, &SettingDialog::OnClickCashTutorial});
    // This action comes from opensSaveTransfer, which gets the grid and not the settings
    // component.
    link("Transfer", "Btn_Transfer", "icons/swap", opensSaveTransfer(grid));
    settings.InviteFriendsButton =
        link("Invite", "Btn_InviteFriends", "icons/friends", {settings, &SettingDialog::OnClickInviteFriendsButton});
    settings.PlayerProfileButton =
        link("Edit Profile", "UI_Title_Profile", "icons/user", {settings, &SettingDialog::OnClickPlayerProfile});
}

// Fills one node as a language row. Normal and Selected have the same size and place, and the
// labels are created after them so that neither frame covers the text. Across the 460 units the
// own name ends at 240 and the other name runs from 250 to 370, clear of the check mark, which
// starts at 394.
void buildLanguageRow(Node row) {
    constexpr Vec2 Size{460, 92};
    auto& item = row.named("Language Row").size(Size).add<LanguageItem>();
    item.NormalFrame = Style::well(row, "Normal", Size);
    const Node selected = Style::card(row, "Selected", Size);
    Style::icon(selected, "Check", "icons/check", 40).anchor(Anchor::Right).at(-46, 0).tint(Palette::Green);
    item.SelectedFrame = selected;
    item.LocalLanguageText = row.label("Own Name", "", Type::left(Type::Heading)).stretch(32, 0, 220, 0);
    item.LanguageText = row.label("Name", "", Type::right(Type::Caption)).stretch(250, 0, 90, 0);
    item.TouchRegion = Style::touchRegion(row, "Choose", {item, &LanguageItem::OnClickButton});
}

SettingLanguageDialog& addLanguageDialog(Node canvas) {
    const auto dialog = Style::dialog(canvas, "Language Dialog", "Btn_Language", {540, 260});
    auto& languages = dialog.root.add<SettingLanguageDialog>();
    languages.dialogToggle = dialog.toggle;
    Style::closeCross(dialog, {languages, &SettingLanguageDialog::Hide});
    stackContent(dialog, 12);
    languages.languageItemRoot = dialog.frame.column("Languages", 12);
    // No rows are made here: the dialog gets the builder and the column to put them in.
    languages.languageItemTemplete = buildLanguageRow;
    return languages;
}

} // namespace

void addSettings(Node canvas, QuellmoorGame& app) {
    const auto dialog = Style::dialog(canvas, "Settings Dialog", "UI_Title_Settings", {612, 860});
    auto& settings = dialog.root.add<SettingDialog>();
    settings.m_OpenToggle = dialog.toggle;
    Style::closeCross(dialog, {settings, &SettingDialog::Close});
    stackContent(dialog, 22);

    addSwitches(dialog.frame.column("Switches", 10), settings);
    addLinks(dialog.frame.grid("Links", 2, {16, 14}), settings);
    const Node version = dialog.frame.row("Version Line", 10);
    Style::text(version, "Caption", "UI_Version", Type::Caption);
    const Node number = version.label("Version", "", Type::Caption);
    // Assignment runs right to left, so m_VersionText receives the label that targetLabel was set
    // to, not the SetVersionText component.
    settings.m_VersionText = number.add<SetVersionText>().targetLabel = number;
    settings.languageDialog = addLanguageDialog(canvas);

    app.settingDialog = settings;
    app.soundToggle = settings.m_SoundToggle;
    app.musicToggle = settings.m_MusicToggle;
}

} // namespace Tarvend::Quellmoor::Scenes
