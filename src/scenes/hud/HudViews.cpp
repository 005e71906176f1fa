#include "scenes/hud/HudViews.h"

#include "core/App.h"
#include "scenes/SceneList.h"
#include "scenes/hud/HudParts.h"
#include "ui/hud/powerups/PowerUpOffers.h"
#include "ui/kit/ProcessingMask.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

void addProcessingMask(Node canvas, QuellmoorGame& app) {
    constexpr int Dots = 5;
    const Node root = canvas.box("Processing Mask", Palette::Night.withAlpha(0.75f)).stretch().blocking().hidden();
    auto& busy = root.add<ProcessingMask>();
    busy.onColor = Palette::Cyan;
    busy.offColor = Palette::Rim.withAlpha(0.45f);
    busy.interval = 0.14f;
    const Node row = root.row("Dots", 20);
    for (int i = 0; i < Dots; ++i)
        busy.dots.push_back(Style::icon(row, "Dot", "ui/circle", 28));
    app.processingMask = root;
}

/// The picture, name and description of a power-up, with the pause that goes with them.
void describeOffer(const Style::Dialog& dialog, PowerUpOffer& offer) {
    offer.viewTr = dialog.root;
    offer.selfToggle = dialog.toggle;
    offer.pauseCommand = {GameEvents::PauseGame};
    offer.resumeCommand = {GameEvents::ResumeGame};
    dialog.toggle.OnCloseComplete.add(offer, &PowerUpOffer::onClosed);
    offer.itemIcon = Style::iconOf(showpiece(dialog.frame, {}, 170).anchor(Anchor::Top).at(0, -170));
    offer.nameLabel =
        dialog.frame.label("Name", "", Type::coloured(Type::Title, Palette::Gold)).anchor(Anchor::Top).at(0, -302);
    offer.descLabel = dialog.frame.label("Info", "", Type::Body).size(480, 110).anchor(Anchor::Top).at(0, -392);
}

void addBuyPowerUp(Node canvas, QuellmoorGame& app) {
    const auto dialog = Style::dialog(canvas, "Buy Power-up Dialog", "UI_Title_BuyPowerUp", {560, 670});
    auto& view = dialog.root.add<BuyPowerUpView>();
    describeOffer(dialog, view);
    Style::closeCross(dialog, {view, &BuyPowerUpView::close});
    view.priceLabel =
        Style::labelOf(Style::priceButton(dialog.frame, "Buy", {view, &BuyPowerUpView::tryPurchase}).at(0, -178));
    view.balanceLabel = dialog.frame.label("Balance", "", Type::sized(Type::Caption, 24)).at(0, -270);
    view.purchasingHandler = std::make_shared<ItemRewardHandler>();
    view.purchasingHandler->gaItemType = "PowerUp";
    view.insufficientColor = Color::hex(0xFF9A9D);
    view.infoDlgToggle = buildInfoDialog(canvas, "Coins Short Dialog", "UI_Hud_CoinsShort").toggle;
    app.powerUpView = view;
}

void addRewardItem(Node canvas, QuellmoorGame& app) {
    const auto dialog = Style::dialog(canvas, "Reward Item Dialog", "UI_Title_YouGot", {560, 610});
    auto& view = dialog.root.add<ConfirmRewardItem>();
    describeOffer(dialog, view);
    Style::button(dialog.frame, "Use", {.key = "Btn_UseNow"}, {view, &ConfirmRewardItem::OnClickConfirm}).at(0, -216);
    app.rewardItemDialog = view;
}

CongratsRewardDialog& addCongrats(Node canvas, std::string name) {
    const auto dialog = notice(canvas, std::move(name), "UI_Title_YouGot", {}, {}, "Btn_Great");
    auto& congrats = dialog.root.add<CongratsRewardDialog>();
    congrats.toggle = dialog.toggle;
    congrats.itemIcon = Style::iconOf(dialog.frame);
    congrats.itemNameLabel = dialog.frame.find("Text").tint(Palette::Gold);
    congrats.itemNameLabel->style = Type::Title;
    dialog.toggle.OnCloseComplete.add(congrats, &CongratsRewardDialog::onDialogClosed);
    return congrats;
}

} // namespace

void addHudViews(Node root, QuellmoorGame& app) {
    const Node views = root.child("HUD Views");
    const Node dialogs = views.canvas("Level Dialogs", CanvasOrder::AppDialogs);
    addBuyPowerUp(dialogs, app);
    addRewardItem(dialogs, app);
    app.powerUpView->pauseDependents.push_back(app.rewardItemDialog->viewTr);
    app.congratsRewardDialog = addCongrats(dialogs, "Congrats Dialog");
    app.starCongratsDialog = addCongrats(dialogs, "Star Congrats Dialog");

    app.rewardCompletion = buildPresenter(views, "App Presenter");
    app.fadingMask = buildFadingMask(views.canvas("Transition", CanvasOrder::TransitionMask));
    addProcessingMask(views.canvas("Busy", CanvasOrder::Alerts), app);
}

Node buildStarBar(Node parent) {
    const Node root = parent.child("Star Bar").size(StarBarSize);
    auto& display = root.add<AccumulatedStarsDisplay>();
    const auto bar = Style::progressBar(root, "Progress", {StarBarSize.x - 56, 38}, Palette::Gold);
    display.showOnly = true;
    display.fillerImg = bar.fill;
    // White on gold reads only with a dark rim, which the count keeps over the dark track as well.
    display.progressionLabel = bar.label;
    display.progressionLabel->style = Type::rimmed(display.progressionLabel->style);
    display.starIconTr = Style::icon(root, "Star", "ui/star-on", 58).anchor(Anchor::Left).at(28, 2);
    display.popStarCurve = Ease::outBack;
    display.raysObj = Style::rays(root, "Rays", 150).anchor(Anchor::Right).at(-30, 2).hidden();
    display.chestImg = Style::icon(root, "Chest", "items/chest", 62).anchor(Anchor::Right).at(-30, 4);
    display.offChestSprite = Sprite("items/chest");
    display.onChestSprite = Sprite("items/chest-open");
    return root;
}

FadingMask& buildFadingMask(Node parent) {
    constexpr float HoleSide = 500; // Three times this clears the screen's corners.
    const Node root = parent.box("Fading Mask", Color::clear()).stretch().blocking().hidden();
    auto& mask = root.add<FadingMask>();
    mask.mask = root;
    mask.outColor = Palette::Night;
    mask.inColor = Palette::Night.withAlpha(0);
    mask.fadingCurve = Ease::inOutQuad;
    const Node cover = root.group("Iris").hidden();
    mask.cutOutBGTr = cover;
    mask.cutOutMaskTr = root.child("Hole").size(HoleSide).hidden();
    auto& iris = cover.add<Iris>();
    iris.color = mask.outColor;
    iris.hole = mask.cutOutMaskTr;
    return mask;
}

Style::Dialog buildInfoDialog(Node parent, std::string name, std::string_view messageKey) {
    const auto dialog = Style::dialog(parent, std::move(name), "UI_Title_Notice", {540, 360});
    dialog.root.add<InfoDialog>().messageLabel =
        Style::text(dialog.frame, "Message", messageKey).size(460, 140).at(0, 40);
    Style::button(dialog.frame, "OK", {.key = "Btn_GotIt"}, {dialog.toggle, &OpenCloseDialog::close}).at(0, -96);
    return dialog;
}

} // namespace Tarvend::Quellmoor::Scenes
