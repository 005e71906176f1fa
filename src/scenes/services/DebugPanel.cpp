/*
 * Builds the panel of cheats as one column of rows. Two local helpers make the two kinds of row:
 * one with an amount to type and a button to set it, one with just a wide button. Each button
 * calls a method of `DebugModeDialog`, which the hub keeps.
 */
#include "core/QuellmoorGame.h"
#include "scenes/services/ServiceDialogs.h"
#include "services/debug/DebugTools.h"

namespace Tarvend::Quellmoor::Scenes {

using Style::Face;

void addDebugPanel(Node canvas, QuellmoorGame& app) {
    const auto dialog = Style::dialog(canvas, "Debug Panel", "UI_Title_Debug", {620, 820});
    auto& panel = dialog.root.add<DebugModeDialog>();
    panel.toggle = dialog.toggle;
    Style::closeCross(dialog, {panel, &DebugModeDialog::Close});
    app.debugModeDialog = panel;

    using Cheat = void (DebugModeDialog::*)();
    // Seven rows of 80 with six gaps of 18 come to 668, which leaves little of the dialog's 820
    // for more.
    const Node rows = dialog.frame.column("Cheats", 18).at(0, -20);
    // A cheat takes no arguments, so the typed amount reaches it through the returned field, which
    // must be stored in the panel.
    const auto amount = [&](const char* name, const char* picture, const char* key, Cheat cheat) {
        const Node row = rows.child(name).size(540, 80);
        Style::icon(row, "Icon", picture, 64).dock(Anchor::Left);
        Style::button(row, "Set", {.key = "Btn_Debug_Set", .size = {150, 76}}, {panel, cheat}).dock(Anchor::Right);
        // Centres the field between icon and button: in a row from -270 to 270 these leave -206 to
        // 120 free, and the field takes -187 to 103.
        return Style::textField(row, "Amount", key, {290, 76}).at(-42, 0);
    };
    // The helpers capture by reference, which holds because they are called only while this
    // function runs.
    const auto command = [&](const char* name, const char* key, Face face, Cheat cheat) {
        Style::button(rows, name, {.key = key, .face = face, .size = {540, 80}}, {panel, cheat});
    };

    panel.viewTr = rows;
    panel.coinText = amount("Coins", "items/coin", "UI_Debug_Coins", &DebugModeDialog::SetGameCoin);
    panel.cashCoinText = amount("Cash", "items/cash-coin", "UI_Debug_Cash", &DebugModeDialog::SetGameCashCoin);
    panel.dustText = amount("Stardust", "items/stardust", "UI_Debug_Stardust", &DebugModeDialog::SetGameDust);
    panel.ballText = amount("Balls", "items/balls", "UI_Debug_Balls", &DebugModeDialog::SetBallCount);
    command("Unlock All", "Btn_Debug_UnlockAll", Face::Blue, &DebugModeDialog::UnlockAllLevel);
    command("Complete Level", "Btn_Debug_Complete", Face::Blue, &DebugModeDialog::CompleteLevel);
    command("Clear Save", "Btn_Debug_Clear", Face::Red, &DebugModeDialog::ClearAllGameSaveAndPlayerPrefs);
}

} // namespace Tarvend::Quellmoor::Scenes
