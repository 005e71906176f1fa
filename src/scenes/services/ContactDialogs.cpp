/*
 * Builds the form for writing a message and the box that tells how sending went, and gives both to
 * the hub. Each has a component on the dialog's root that holds the dialog's toggle and is told
 * when closing has finished. The two are not linked here: they meet only through the hub's fields.
 */
#include "core/QuellmoorGame.h"
#include "scenes/services/ServiceDialogs.h"
#include "services/contact/ContactUs.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

ContactUsDialog& addForm(Node canvas) {
    const auto dialog = Style::dialog(canvas, "Contact Dialog", "UI_Title_ContactForm", {620, 820});
    auto& form = dialog.root.add<ContactUsDialog>();
    form.m_OpenToggle = dialog.toggle;
    // `Close` answers the cross, while `OnClosed` runs once the toggle reports that closing is
    // complete.
    dialog.toggle.OnCloseComplete.add(form, &ContactUsDialog::OnClosed);
    Style::closeCross(dialog, {form, &ContactUsDialog::Close});

    const Node frame = dialog.frame;
    form.emailSender = Style::textField(frame, "Address", "UI_Contact_Address", {540, 80}).at(0, 280);
    form.emailSender->characterLimit = 120;
    form.content = Style::textField(frame, "Message", "UI_Contact_Message", {540, 370}, true).at(0, 35);
    form.content->characterLimit = 1000;
    Style::text(frame, "Note", "UI_Contact_Note", Type::Note).size(540, 80).at(0, -205);

    // Face and touch region are made separately, so that the form can hold each by itself: the
    // region for taps, the face for its picture.
    const Node send = Style::inkFollowsFace(
        Style::buttonFace(frame, "Send Button", {.key = "Btn_SendMail", .icon = "icons/send"}).at(0, -315));
    form.sendTouchRegion = Style::touchRegion(send, "Send", {form, &ContactUsDialog::SendMail});
    form.buttonImage = send.find("Face");
    // Taken from the face just built, so a new button style carries over without a change here.
    // `buttonImage` must be set first.
    form.normalImage = form.buttonImage->sprite;
    form.grayImage = Sprite("ui/button-grey");
    return form;
}

ContactMessageBox& addOutcome(Node canvas) {
    const auto dialog = Style::dialog(canvas, "Contact Outcome", "UI_Title_Notice", {560, 480});
    auto& box = dialog.root.add<ContactMessageBox>();
    box.m_OpenCloseDialog = dialog.toggle;
    dialog.toggle.OnCloseComplete.add(box, &ContactMessageBox::Closed);

    const Node frame = dialog.frame;
    // Both icons share one spot and neither is hidden here, so the box has to choose which one
    // shows.
    box.success_icon = Style::icon(frame, "Sent", "icons/check", 110).tint(Palette::Green).at(0, 100);
    box.faile_icon = Style::icon(frame, "Failed", "icons/warning", 110).tint(Palette::Red).at(0, 100);
    box.m_ContentText = frame.label("Text", "", Type::Body).size(460, 100).at(0, -20);
    // Closes the toggle directly; the box still learns of it through `OnCloseComplete`.
    Style::button(frame, "OK", {.key = "Btn_OK"}, {dialog.toggle, &OpenCloseDialog::close}).at(0, -145);
    return box;
}

} // namespace

void addContactDialogs(Node canvas, QuellmoorGame& app) {
    app.contactUsDialog = addForm(canvas);
    app.contactMessageBox = addOutcome(canvas);
}

} // namespace Tarvend::Quellmoor::Scenes
