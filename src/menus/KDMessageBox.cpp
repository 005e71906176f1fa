/*
 * Fills and opens one shared box, then passes the number of the pressed button to a single
 * callback. `ShowNotice` is a preset of `ShowMessageBox`, and both buttons end in `answer`. Each
 * new showing replaces the texts, the buttons and the callback of the one before, whose callback
 * is dropped uncalled.
 */
#include "menus/KDMessageBox.h"

#include "helpers/strings/KDLocalizationManager.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

void setCaption(const Object& button, std::string caption) {
    button.find("ButtonFrame/Label")->require<Label>().text = std::move(caption);
}

} // namespace

void KDMessageBox::ShowMessageBox(std::string title, std::string content, std::string buttonText1,
                                  std::string buttonText2, Callback<int> OnButtonClick, bool closeAfterClick,
                                  bool showCloseButton) {
    if (!m_OpenCloseDialog->isOpen() || m_OpenCloseDialog->isClosing()) // Else it is on the stack already.
        m_OpenCloseDialog->openImmediately();
    m_TitleText->text = std::move(title);
    m_ContentText->text = std::move(content);
    setCaption(*m_ConfirmButton, std::move(buttonText1));
    // Tested before the move below, after which the string's content can no longer be relied on.
    m_CancelButton->setActive(!buttonText2.empty());
    setCaption(*m_CancelButton, std::move(buttonText2));
    m_CloseButton->setActive(showCloseButton);
    m_CloseImage->setActive(showCloseButton);
    m_ShouldCloseAfterClickButton = closeAfterClick;
    OnMessageBoxButtonClick = std::move(OnButtonClick);
}

void KDMessageBox::ShowNotice(std::string_view titleKey, std::string_view contentKey, Callback<int> OnButtonClick) {
    ShowMessageBox(localized(titleKey), localized(contentKey), localized("Btn_OK"), {}, std::move(OnButtonClick), true,
                   true);
}

void KDMessageBox::Hide() {
    m_OpenCloseDialog->close();
}

void KDMessageBox::ClickAndroidBackButtonWithMessageBox() {
    // The cross stands for "may be dismissed": a box shown without one ignores the back button and
    // has to be answered.
    if (m_CloseImage->active())
        Hide();
}

void KDMessageBox::answer(int button) {
    // The box leaves the stack first, since the callback may open a dialog of its own, or show the next box.
    const auto callback = std::exchange(OnMessageBoxButtonClick, {});
    // If the box stays open, its callback has been taken out already, so it hears one press for
    // each `ShowMessageBox`.
    if (m_ShouldCloseAfterClickButton)
        Hide();
    callback(button);
}

} // namespace Tarvend::Quellmoor::inline UI
