#include "scenes/SceneList.h"
#include "scenes/hud/HudViews.h"
#include "ui/hud/completion/RewardEffectReferences.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

void addItemSlot(Node group, RewardEffectReferences& panel) {
    const Node root = group.child("Item").size(128, 170);
    auto& slot = root.add<ItemTypeRewardItem>();
    const Node cover = Style::card(root, "Cover", {124, 124}).at(0, 22);
    Style::icon(cover, "Mark", "icons/help", 60).tint(Palette::Muted);
    slot.hiddenGroup = cover;
    const Node tile = Style::itemSlot(root, "Reward", {}, 124).at(0, 22);
    slot.itemGroup = tile;
    slot.itemIcon = Style::iconOf(tile);
    slot.itemAmountLabel = Style::labelOf(tile);
    slot.itemNameLabel = root.label("Name", "", Type::coloured(Type::Caption, Palette::Text)).size(132, 32).at(0, -64);
    panel.itemTypeUIItems.emplace_back(slot);
}

void addCurrencyLine(Node group, RewardEffectReferences& panel) {
    const Node root = Style::amount(group, "Currency", {}, 72);
    auto& line = root.add<CurrencyTypeRewardItem>();
    line.currencyIcon = Style::iconOf(root);
    line.amountLabel = Style::labelOf(root);
    panel.currencyTypeUIItems.emplace_back(line);
}

Node header(Node group, std::string name, std::string_view picture) {
    const Node root = group.child(std::move(name));
    Style::icon(root, "Box", picture, 220).at(0, 135);
    const Node ribbon = root.image("Ribbon", Sprite("ui/ribbon")).size(420, 96);
    Style::text(ribbon, "Title", "UI_Title_YouGot", Type::sized(Type::Title, 36)).stretch(54, 10, 54, 18);
    return root;
}

void addHeaders(Node box, RewardEffectReferences& panel) {
    const Node group = box.child("Header").at(0, 190);
    Style::rays(group, "Rays", 640).at(0, 130);
    panel.headerGroup = group;
    panel.singleGroupHeaderObj = header(group, "Gift", "items/gift-open");
    panel.doubleGroupHeaderObj = header(group, "Chest", "items/chest-open");
    auto& animator = group.add<Animator>();
    animator.unscaled = true;
    animator.initialClip = "Appear";
    animator.addClip("Appear", 0.3f).scale(group, {{0, 0.4f}, {0.18f, 1.1f}, {0.3f, 1}});
}

RewardEffectReferences& addPanel(Node box) {
    auto& panel = box.add<RewardEffectReferences>();
    panel.tiltedBgTr = box.image("Band", Sprite("hud/band")).size(860, 400).at(0, -10).angle(3);
    addHeaders(box, panel);

    const Node rewards = box.child("Rewards").at(0, -30);
    const Node items = rewards.row("Items", 8);
    const Node currencies = rewards.grid("Currencies", 3, {40, 0});
    for (int i = 0; i < CompletionSequence::MAX_REWARD_COUNT; ++i) {
        addItemSlot(items, panel);
        addCurrencyLine(currencies, panel);
    }
    panel.scaleGroupTr = rewards;
    panel.itemGroupTr = items;
    panel.currencyGroupTr = currencies;
    const Node middle = rewards.child("Alone");
    panel.itemGroupRefTrs = {middle, rewards.child("Above").at(0, 58)};
    panel.currencyGroupRefTrs = {middle, rewards.child("Below").at(0, -88)};
    return panel;
}

/// The red packet swells, trembles and bursts.
void addRedPack(Node root, CompletionSequence& presenter) {
    const Node pack = root.child("Red Pack").hidden();
    Style::rays(pack, "Rays", 520, Palette::Red);
    const Node picture = Style::icon(pack, "Icon", "items/red-pack", 240);
    presenter.openBoxObj = pack;
    presenter.boxAnimator = root.add<Animator>();
    presenter.boxAnimator->unscaled = true;
    presenter.boxAnimator->addClip("Open", 1)
        .scale(pack, {{0, 0}, {0.25f, 1.1f}, {0.35f, 1}, {0.8f, 1}, {1, 1.6f}})
        .fade(pack, {{0.8f, 1}, {1, 0}})
        .angle(picture, {{0.35f, 0}, {0.45f, 10}, {0.55f, -10}, {0.65f, 8}, {0.8f, 0}})
        .event(0.8f, "playGiftSound", {presenter, &CompletionSequence::playGiftSound})
        .event(1, "onOpenEnd", {presenter, &CompletionSequence::onOpenEnd});
    presenter.boxAnimator->addClip("Hide", 0).show(pack, 0, 0);
}

} // namespace

CompletionSequence& buildPresenter(Node parent, std::string name) {
    const Node root = parent.canvas(std::move(name), CanvasOrder::Presenter);
    auto& presenter = root.add<CompletionSequence>();
    presenter.forCompletionDialog = true;
    presenter.boxPopUpSfxKey = soundKey("box_pop");
    presenter.boxOpenSfxKey = soundKey("box_open");
    presenter.coinSfxKey = soundKey("coin");
    presenter.runningIndicator = root.group("Box Running").blocking().hidden();
    presenter.boxMaskObj = root.box("Box Mask", Palette::Night.withAlpha(0.86f)).stretch().blocking().hidden();
    const Node box = root.group("Gift Box").hidden();
    presenter.boxGroup = box;
    presenter.effectRefHub = addPanel(box);
    addRedPack(root, presenter);
    return presenter;
}

} // namespace Tarvend::Quellmoor::Scenes
