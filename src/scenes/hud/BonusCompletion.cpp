/*
 * Builds the dialog that shows how a bonus ended: a jackpot plate with prize, brick meter and
 * verdict, a grid of item slots below it, and a home button at the foot. The entry point makes the
 * result component first, and the two builders then hand it the nodes they create, so that it can
 * fill them at run time. Slots, rays and the nothing-caught note start hidden. At the end the hub
 * gets both the component and the dialog's toggle.
 */
#include "core/motion/ShakeEffect.h"
#include "helpers/bus/GameEvents.h"
#include "scenes/hud/HudParts.h"
#include "ui/hud/bonus/BonusCompletionDlg.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

void addJackpot(Node frame, BonusCompletionDlg& result) {
    const Node plate = Style::well(frame, "Jackpot", {528, 250}).at(0, 190);
    result.BonusBG = plate;
    result.bgs = {Sprite("ui/well"), Sprite("hud/jackpot-plate")};
    result.rays = Style::rays(plate, "Rays", 420, Palette::Gold.withAlpha(0.35f)).at(0, 60).hidden();
    const Node prize = Style::amount(plate, "Prize", "items/coins", 88).at(0, 60);
    result.bonusAmountTxt = Style::labelOf(prize);
    // The sum comes from the component's own constant, so the plate and the component cannot
    // disagree about the prize.
    result.bonusAmountTxt->text = std::to_string(BonusCompletionDlg::JackpotCoins);
    result.textColor = Palette::Muted;
    result.shakers = {pulsing(prize)};

    const auto bar = Style::progressBar(plate, "Bricks", {460, 40}, Palette::Magenta);
    bar.root.at(0, -24);
    result.meter = bar.fill;
    result.bricksBrokenDisplay = bar.label;
    result.bonusDesc = plate.label("Verdict", "", Type::sized(Type::Body, 26)).size(490, 64).at(0, -84);
    result.glassPS = confetti(plate, "Glass", "hud/shard", {Palette::Gold, Palette::Cyan, Palette::Text});
}

void addWinnings(Node frame, BonusCompletionDlg& result) {
    constexpr int Columns = 4, Slots = 8;
    const Node well = Style::well(frame, "Winnings", {528, 270}).at(0, -88);
    const Node grid = well.grid("Slots", Columns, {12, 12});
    // Eight slots in four columns make two rows. At 114 a tile with gaps of 12, the grid takes 492
    // by 240, which fits the well of 528 by 270.
    for (int i = 0; i < Slots; ++i) {
        const Node tile = Style::itemSlot(grid, "Slot", {}, 114).hidden();
        auto& slot = tile.add<BonusItemDisplaySlot>();
        slot.icon = Style::iconOf(tile);
        slot.amountDisplay = Style::labelOf(tile);
        pulsing(tile, 1.3f);
        result.itemSlots.emplace_back(slot);
    }
    result.noRewardsText = Style::text(well, "Nothing", "UI_Bonus_NothingCaught", Type::Note).stretch(24).hidden();
}

} // namespace

void addBonusCompletion(Node canvas, GameSceneUIHub& hub) {
    const auto dialog = Style::dialog(canvas, "Bonus Complete Dialog", "UI_Title_BonusResult", {600, 760});
    dialog.toggle.insidePosition = {0, -60};
    spareTopBar(dialog);
    auto& result = dialog.root.add<BonusCompletionDlg>();
    result.curve = Ease::outQuad;
    result.itemGetSound = soundKey("item");
    result.BonusSound = soundKey("jackpot");
    addWinnings(dialog.frame, result);
    addJackpot(dialog.frame, result);

    // The capture binds to the toggle itself and not to the local `dialog`, which is gone when the
    // button is tapped. The dialog is told to close before the command to go home is sent.
    const Action leave{dialog.toggle, [&toggle = dialog.toggle] {
                           toggle.close();
                           Style::sends(GameEvents::BackToHome)();
                       }};
    const Node home =
        Style::buttonFace(dialog.frame, "Home Face", {"Btn_BackToMap", "icons/home", Style::Face::Green, {380, 96}});
    result.homeTouchRegion = Style::touchRegion(home.at(0, -300), "Home", leave);
    hub.bonusCompleteEffect = result;
    hub.bonusCompleteDlgToggle = dialog.toggle;
}

} // namespace Tarvend::Quellmoor::Scenes
