/*
 * Builds the two prompts that ask the player for a decision: consent to the terms, and reminders.
 * Both follow one pattern, with a component on the dialog's root that holds the toggle and answers
 * the buttons. Neither is given a close cross here, so the player answers through the buttons.
 */
#include "core/QuellmoorGame.h"
#include "scenes/services/ServiceDialogs.h"
#include "services/notifications/LocalNotificationDialog.h"
#include "services/platform/GRDPDialog.h"

namespace Tarvend::Quellmoor::Scenes {

using Style::Face;

void addConsentDialog(Node canvas, QuellmoorGame& app) {
    const auto dialog = Style::dialog(canvas, "Consent Dialog", "UI_Title_Consent", {620, 780});
    auto& consent = dialog.root.add<GRDPDialog>();
    consent.toggle = dialog.toggle;
    // The hub gets the dialog's root node here, not the component as with the notification prompt.
    app.GrdpDialog = dialog.root;
    // Active from the start unless consent was already given, so a player who has agreed does not
    // meet it again.
    dialog.root->setActive(!GRDPDialog::hasAgreed());

    const Node frame = dialog.frame;
    emblem(frame, "services/consent", Palette::Cyan).at(0, 230);
    Style::text(frame, "Text", "UI_Consent_Text").size(520, 130).at(0, 70);
    // Two buttons of 250 at -135 and 135 leave a gap of 20 between them: each inner edge is 135 -
    // 125 = 10 from the middle.
    Style::button(frame, "Privacy", {.key = "Btn_Privacy", .face = Face::Blue, .size = {250, 72}},
                  {consent, &GRDPDialog::onOpenPrivacy})
        .at(-135, -55);
    Style::button(frame, "Terms", {.key = "Btn_Terms", .face = Face::Blue, .size = {250, 72}},
                  {consent, &GRDPDialog::onOpenTerms})
        .at(135, -55);
    Style::button(frame, "Agree", {.key = "Btn_Agree", .icon = "icons/check", .size = {400, 100}},
                  {consent, &GRDPDialog::onClickAgree})
        .at(0, -190);
    Style::button(frame, "Disagree", {.key = "Btn_Disagree", .face = Face::Grey, .size = {300, 68}},
                  {consent, &GRDPDialog::onClickDisAgree})
        .at(0, -300);
}

void addNotificationPrompt(Node canvas, QuellmoorGame& app) {
    const auto dialog = Style::dialog(canvas, "Notification Dialog", "UI_Title_Notifications", {600, 560});
    auto& prompt = dialog.root.add<LocalNotificationDialog>();
    prompt.toggle = dialog.toggle;
    app.localNotificationDialog = prompt;

    const Node frame = dialog.frame;
    emblem(frame, "services/bell", Palette::Gold).at(0, 115);
    Style::text(frame, "Text", "UI_Notifications_Text").size(500, 120).at(0, -45);
    // The same offsets with buttons of 240 leave a gap of 30.
    Style::button(frame, "Later", {.key = "Btn_NotNow", .face = Face::Grey, .size = {240, 92}},
                  {prompt, &LocalNotificationDialog::DelayLocalNotification})
        .at(-135, -185);
    // Saying yes and putting it off go to separate methods of the prompt; this function itself
    // decides nothing about reminders.
    Style::button(frame, "Allow", {.key = "Btn_RemindMe", .icon = "icons/bell", .size = {240, 92}},
                  {prompt, &LocalNotificationDialog::EnableLocalNotification})
        .at(135, -185);
}

} // namespace Tarvend::Quellmoor::Scenes
