#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {
class OpenCloseDialog;
}

namespace Tarvend::Quellmoor::inline Services {

/// The form in which the player writes to support.
class ContactUsDialog : public Component {
public:
    Ref<OpenCloseDialog> m_OpenToggle;
    Ref<Image> buttonImage;
    Ref<TextInput> content;
    Ref<TextInput> emailSender;
    Sprite grayImage;
    Sprite normalImage;
    Ref<Object> sendTouchRegion;

    void Show();
    void Close();
    void OnClosed() { object().setActive(false); }
    void ClearContent();
    /// Lets the mail be sent while neither field is blank.
    void Change();
    void SendMail();

private:
    void onStart() override;
};

/// Tells the player whether the mail went out.
class ContactMessageBox : public Component {
public:
    Ref<OpenCloseDialog> m_OpenCloseDialog;
    Ref<Label> m_ContentText;
    Ref<Image> faile_icon;
    Ref<Image> success_icon;

    void ShowSuccess() { show(true); }
    void ShowFail() { show(false); }
    void Closed() { object().setActive(false); }

private:
    void show(bool sent);
};

namespace ContactUsTool {

/// Opens the form.
void Show();
/// Sends the message with the device's id and both logs. The processing mask covers the screen meanwhile.
void SendMail(const std::string& title, const std::string& userEmail, const std::string& content,
              const std::string& emailReciver);

} // namespace ContactUsTool

} // namespace Tarvend::Quellmoor::inline Services
