/*
 * Builds the dialog that moves a save between devices, with a well for sending above one for
 * receiving. The sending side holds two steps in the same place, and `TransferDataDialog` is given
 * the pieces of both so that it can switch between them. The receiving side passes a pasted code
 * to the same component. Other views open the dialog through `opensSaveTransfer`, which looks it
 * up in the scene.
 */
#include "economy/rewards/Rewards.h"
#include "scenes/services/ServiceDialogs.h"
#include "scenes/services/ServiceViews.h"
#include "services/transfer/TransferDataDialog.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

/// Where the hint was, the code in full, in small type, with a button that copies it.
void addMadeCode(Node well, TransferDataDialog& transfer) {
    // In a group 490 wide the box spans -245 to 163 and the copy button 172 to 248, so widening
    // one means moving the other.
    constexpr Vec2 BoxSize{408, 150};
    const Node made = well.child("Made Code").size(490, 200).at(0, -2).hidden();
    const Node box = Style::roundedBox(made, "Box", BoxSize, Type::Ink, 12).at(-41, 22).clipped();
    TextStyle small = Type::left(Type::sized(Type::Note, 16));
    // A code is shown character by character; nothing in it may be taken for markup.
    small.richText = false;
    small.lineSpacing = 1.2f;
    // Filled by the dialog; the box clips whatever does not fit.
    transfer.codeLabel = box.label("Transfer Code", "", small).stretch(12, 10, 12, 10);
    Style::iconButton(made, "Copy", "icons/copy", {transfer, &TransferDataDialog::copyCode}, Style::Face::Blue, 76)
        .at(210, 22);
    Style::text(made, "Copied", "UI_Transfer_Copied", Type::Note).size(490, 34).at(0, -78);
    transfer.codeGroup = made;
}

void addSendingSide(Node well, TransferDataDialog& transfer) {
    Style::text(well, "Heading", "UI_Transfer_Send", Type::Heading).at(0, 180);
    const auto progress = Style::progressBar(well, "Step", {460, 40});
    progress.root.at(0, 120);
    transfer.stepLabel = progress.label;
    transfer.stepProgressImage = progress.fill;

    // Both hints lie in the same spot, as does the hidden code group just below them, and the
    // buttons "Next" and "Export" share one too. Neither hint is hidden here, so showing the right
    // one is up to the dialog.
    transfer.downloadPanelGroup = Style::text(well, "Download Hint", "UI_Transfer_Step1").size(490, 170);
    transfer.syncPanelGroup = Style::text(well, "Sync Hint", "UI_Transfer_Step2").size(490, 170);
    addMadeCode(well, transfer);

    const Node next = Style::button(well, "Next", {.key = "Btn_Transfer_Next", .size = {340, 88}},
                                    {transfer, &TransferDataDialog::grantDownloadReward});
    // A second handler on the same button: one press both grants the download reward and moves on
    // to the sync step.
    next.at(0, -150).get<Button>().onClick.add(transfer, &TransferDataDialog::showSyncInfo);
    transfer.downloadBtnObj = next;
    transfer.syncBtnObj = Style::button(well, "Export", {.key = "Btn_Transfer_Export", .size = {340, 88}},
                                        {transfer, &TransferDataDialog::trySynchronizeData})
                              .at(0, -150);
}

void addReceivingSide(Node well, TransferDataDialog& transfer) {
    Style::text(well, "Heading", "UI_Transfer_Receive", Type::Heading).at(0, 130);
    Style::text(well, "Warning", "UI_Transfer_Warning", Type::Note).size(490, 50).at(0, 78);
    const Ref<TextInput> field = Style::textField(well, "Code", "UI_Transfer_Paste", {490, 76}).clipped().at(0, 5);
    // A long code keeps its letter size and is clipped, instead of shrinking until it cannot be
    // read.
    field->label->style.shrinkToFit = false;
    // The lambda keeps the field and reads its text at the press, so it gets what was pasted and
    // not what was there when the dialog was built.
    Style::button(well, "Import", {.key = "Btn_Transfer_Import", .face = Style::Face::Blue, .size = {340, 88}},
                  {transfer, [&transfer, field] { transfer.tryApplyData(field->text()); }})
        .at(0, -105);
}

} // namespace

void addTransferDialog(Node canvas) {
    const auto dialog = Style::dialog(canvas, "Transfer Dialog", "UI_Title_Transfer", {620, 930});
    auto& transfer = dialog.root.add<TransferDataDialog>();
    // Only the addresses are kept, so the bundles must outlive the dialog.
    transfer.step1Bundle = &Rewards::bundle("transfer-1");
    transfer.step2Bundle = &Rewards::bundle("transfer-2");
    Style::closeCross(dialog);
    // The wells span -55 to 395 and -425 to -75, which leaves 20 between them inside a dialog that
    // reaches from -465 to 465.
    addSendingSide(Style::well(dialog.frame, "Sending", {548, 450}).at(0, 170), transfer);
    addReceivingSide(Style::well(dialog.frame, "Receiving", {548, 350}).at(0, -250), transfer);
}

// The search happens when the action runs, so it may be made before the dialog exists. By then the
// scene must hold a `TransferDataDialog`, with an `OpenCloseDialog` on the same object; if there
// are several, the first is opened.
Action opensSaveTransfer(Node part) {
    return {*part, [part] {
                const auto dialogs = part->scene().root().getAllWithin<TransferDataDialog>();
                dialogs.at(0)->object().require<OpenCloseDialog>().open();
            }};
}

} // namespace Tarvend::Quellmoor::Scenes
