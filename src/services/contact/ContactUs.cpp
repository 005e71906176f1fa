/*
 * Lets the player write to support by mail, with the logs attached, and reports how it went.
 * ContactUsDialog enables its send button only while both fields are filled in, then gives the
 * texts to ContactUsTool, which builds the mail, raises the processing mask and starts sending.
 * onMailDone takes the mask down, shows the outcome in ContactMessageBox and reports it.
 */
#include "services/contact/ContactUs.h"

#include "core/App.h"
#include "core/KDLogHandler.h"
#include "device/Mail.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "menus/settings/SettingDialog.h"
#include "services/analytics/ReportSensor.h"
#include "social/network/QMNetwork.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor::inline Services {

namespace {

// The contact event's actions and results.
constexpr int FormShown = 1, MailSent = 2;
constexpr int Succeeded = 1, Failed = 2;

// The region picks the settings group: "host" is read from mail.china.host or mail.world.host.
std::string accountSetting(std::string_view name) {
    return Settings::text(fmt::format("mail.{}.{}", QuellmoorGame::Instance->IsCN() ? "china" : "world", name));
}

/// Copies, because this run's log goes on growing while the mail is sent.
std::vector<Files::Path> copyLogs() {
    const std::pair<Files::Path, const char*> logs[]{{KDLogHandler::GetCurrentLogPath(), "vantor_back1.log"},
                                                     {KDLogHandler::GetLastLogPath(), "vantor_last_back2.log"}};
    std::vector<Files::Path> copies;
    for (const auto& [log, copyName] : logs) {
        const Files::Path copy = KDLogHandler::GetLogDir() / copyName;
        // A log that cannot be read or copied is skipped, so the mail may carry one attachment or
        // none. The copy names are fixed, so a later mail replaces the earlier copies.
        if (const auto bytes = Files::read(log); bytes && Files::writeAtomically(copy, *bytes))
            copies.push_back(copy);
    }
    return copies;
}

// An empty error means success. After a failure both dialogs stay open, so the player's text is
// still there for another try.
void onMailDone(const std::string& error) {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    app.hideProcessingMask();
    if (error.empty()) {
        app.contactUsDialog->Close();
        app.settingDialog->Close();
        app.contactMessageBox->ShowSuccess();
    } else {
        Log::error("[Contact] The mail was not sent: {}", error);
        app.contactMessageBox->ShowFail();
    }
    ReportSensor::SensorReportContactUs(MailSent, error.empty() ? Succeeded : Failed);
}

} // namespace

void ContactUsTool::Show() {
    ReportSensor::SensorReportContactUs(FormShown, Succeeded);
    QuellmoorGame::Instance->contactUsDialog->Show();
}

void ContactUsTool::SendMail(const std::string& title, const std::string& userEmail, const std::string& content,
                             const std::string& emailReciver) {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    device::Mail mail{.recipients = {emailReciver, accountSetting("backupReceiver")},
                      .subject = title,
                      .body =
                          fmt::format("User ID : {}\nUser Email : {}\n\n{}", QMNetwork::app().did, userEmail, content),
                      .attachments = copyLogs()};
    std::erase(mail.recipients, "");
    // The mask goes up before the mail is handed over, because onMailDone hides it; the other way
    // round, an early answer could leave it up.
    app.showProcessingMask();
    device::mailer().send({accountSetting("host"), accountSetting("address"), accountSetting("password")},
                          std::move(mail), {app, onMailDone});
}

void ContactUsDialog::onStart() {
    emailSender->onValueChanged.add(this, &ContactUsDialog::Change);
    content->onValueChanged.add(this, &ContactUsDialog::Change);
    // Sets the button's first state, before an edit has called the listeners.
    Change();
}

void ContactUsDialog::Show() {
    ClearContent();
    m_OpenToggle->open();
}

void ContactUsDialog::Close() {
    m_OpenToggle->close();
}

void ContactUsDialog::ClearContent() {
    emailSender->setText("");
    content->setText("");
}

void ContactUsDialog::Change() {
    // Blanks alone do not count as filled in, but the form of the address is not checked.
    const bool filledIn = !trimmed(emailSender->text()).empty() && !trimmed(content->text()).empty();
    buttonImage->sprite = filledIn ? normalImage : grayImage;
    sendTouchRegion->setActive(filledIn);
}

void ContactUsDialog::SendMail() {
    ContactUsTool::SendMail("Quell Moorz - " + emailSender->text(), emailSender->text(), content->text(),
                            Settings::text("mail.support"));
}

void ContactMessageBox::show(bool sent) {
    // Both icons are set each time, so the one from an earlier result does not stay visible.
    success_icon->setEnabled(sent);
    faile_icon->setEnabled(!sent);
    m_ContentText->text = localized(sent ? "UI_SendSuccess" : "UI_SendFailed");
    m_OpenCloseDialog->open();
}

} // namespace Tarvend::Quellmoor::inline Services
