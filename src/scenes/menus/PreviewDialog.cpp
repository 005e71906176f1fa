/*
 * Builds the dialog that previews a level before it starts: its goal, a scrolling miniature of the
 * board, offers for help, friends' scores and the start button. addLevelPreview creates the dialog
 * and its LevelPreviewView, then each helper adds one section to the stacked frame and wires it to
 * that component. The sections appear in the order of the calls. Cells and friends' entries are
 * handed over as builder functions, to be run once a level is known.
 */
#include "board/boss/BossComponent.h"
#include "core/CentralConfig.h"
#include "helpers/strings/KDLocalizationManager.h"
#include "menus/LevelPreviewView.h"
#include "scenes/menus/MenuParts.h"
#include "scenes/menus/MenuViews.h"
#include "scenes/social/SocialViews.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

constexpr float CellSize = 30;
constexpr float RowWidth = 540;

/// The miniature is mirrored so that its first row lies lowest, as on the board. Each cell turns itself upright again.
void mirror(Node node) {
    node->setLocalScale({1, -1, 1});
}

void buildCell(Node cell) {
    // The grid is flipped as a whole, so the second flip here cancels the first for the picture
    // and leaves just the order of the rows reversed.
    mirror(cell.named("Cell").size(CellSize));
    cell.add<Image>();
    // A boss covers several cells but hangs on one: docked at the top left, the icon is 60 wide
    // for two cells and 90 for three, and spreads over the neighbours to the right and below.
    const auto bossIcon = [&](int cells) {
        return Style::icon(cell, "Boss", "map/boss-preview", cells * CellSize).dock(Anchor::TopLeft).hidden();
    };
    auto& boss = cell.add<BossPreviewIconComponent>();
    boss.twoByTwo = bossIcon(2);
    boss.threeByThree = bossIcon(3);
}

void addMiniature(Node frame, LevelPreviewView& preview) {
    // The window shows viewColumns by viewRows cells of 30. Eighteen columns would fill the 540 of
    // the well, so a wider view needs smaller cells.
    const Vec2 size = Vec2(preview.viewColumns, preview.viewRows) * CellSize;
    const Node well = Style::well(frame, "Miniature", {RowWidth, size.y + 28});
    preview.LightMask_bw = Style::glow(well, "Light", size.y, Palette::Rim.withAlpha(0.3f));
    preview.Border_bw = well.image("Border", Sprite("ui/frame")).size(size + 16.0f).tint(Palette::Rim.withAlpha(0.35f));
    preview.Border_bw->require<Image>().borderScale = 0.4f;

    const Node window = well.child("Window").size(size).clipped();
    // The pivot is the grid's top edge, set on the window's bottom edge. Flipping about that edge
    // makes the rows grow upward into the window; without the flip they would hang below it, out
    // of sight.
    const Node cells = window.grid("Cells", preview.viewColumns, {}).anchor(Anchor::Bottom).pivot(Anchor::Top);
    mirror(cells);
    window.add<ScrollView>().content = cells;
    preview.containerTr = cells;
    preview.tilePrefab = buildCell;
}

// The card, to be shown or hidden as a whole, and the two labels that the caller fills.
struct OfferRow {
    Node root, title, description;
};

OfferRow addOfferRow(Node frame, std::string name) {
    const Node card = Style::card(frame, std::move(name), {RowWidth, 116}).hidden();
    // On a card 540 wide the text runs from -160 to 100 around the centre. The icon ends at -170
    // and the button begins at 114, so a wider text would touch one of them.
    return {card, card.label("Name", "", Type::left(Type::sized(Type::Heading, 28))).size(260, 40).at(-30, 22),
            card.label("Description", "", Type::left(Type::sized(Type::Note, 21))).size(260, 52).at(-30, -22)};
}

Node addOfferIcon(Node row, std::string name, std::string_view picture) {
    return Style::icon(row, std::move(name), picture, 84).anchor(Anchor::Left).at(58, 0);
}

void addOffers(Node frame, LevelPreviewView& preview) {
    constexpr Vec2 ButtonSize{140, 72}, ButtonPlace{184, 0};

    const OfferRow aim = addOfferRow(frame, "Golden Aim Offer");
    preview.goldenAimFrame = aim.root;
    addOfferIcon(aim.root, "Icon", "items/golden-aim");
    aim.title.get<Label>().text = localized("UI_TryGoldenAim");
    aim.description.get<Label>().text = localized("UI_TryGoldenAimDesc");
    // Sends a game event instead of calling the preview, so the purchase is handled by whoever
    // listens for it.
    const Node pay = Style::priceButton(aim.root, "Buy Aim", Style::sends(GameEvents::TryGoldenAim), ButtonSize);
    Style::labelOf(pay.at(ButtonPlace)).get<Label>().text = std::to_string(LevelPreviewView::GoldenAimPrice);

    const OfferRow video = addOfferRow(frame, "Video Offer");
    preview.goldenAimForRewardAds = video.root;
    // Both icons take the same spot on the card, as the offer is either the aim or a ball. The
    // component picks the one to show and fills in the texts.
    preview.iconForGolderAim = addOfferIcon(video.root, "Aim Icon", "items/golden-aim");
    preview.ballIcon = addOfferIcon(video.root, "Ball Icon", "");
    preview.tryingItemText = video.title;
    preview.tryingItemDescriptionText = video.description;
    Style::videoButton(video.root, "Watch", "Btn_Free", {preview, &LevelPreviewView::OnClickRewardBtn}, ButtonSize)
        .at(ButtonPlace);
    preview.ballTypes = CentralConfig::packaged().ballTypeList;
}

void addFriends(Node frame, LevelPreviewView& preview) {
    preview.fbNotConnectText = Style::text(frame, "Not Connected", "UI_ConnectForScores", Type::Caption).hidden();
    preview.friendsContainer = frame.row("Friends", 12);
    // Run for each friend's entry, which then goes into the row above.
    preview.friendsItemPrefab = buildFriendScore;
}

} // namespace

LevelPreviewView& addLevelPreview(Node canvas) {
    const auto dialog = Style::dialog(canvas, "Preview Dialog", "", {612, 820});
    auto& preview = dialog.root.add<LevelPreviewView>();
    preview.dialogToggle = dialog.toggle;
    preview.titleLabel = dialog.title;
    // Called when the closing has finished, whereas the cross calls OnClickCloseButton at the
    // press. Work that must wait until the dialog is gone belongs in the former.
    dialog.toggle.OnCloseComplete.add(preview, &LevelPreviewView::OnDiaologClosed);
    Style::closeCross(dialog, {preview, &LevelPreviewView::OnClickCloseButton});
    stackContent(dialog, 14);

    const Node goal = dialog.frame.row("Goal Line", 12);
    Style::icon(goal, "Flag", "icons/flag", 36).tint(Palette::Gold);
    preview.goalLabel = goal.label("Goal", "", Type::sized(Type::Heading, 30));
    addMiniature(dialog.frame, preview);
    // The offer cards start hidden and take no room in the column until shown, so the frame's
    // height changes with them.
    addOffers(dialog.frame, preview);
    addFriends(dialog.frame, preview);
    Style::button(dialog.frame, "Start", {.key = "Btn_Start", .icon = "icons/play", .size = {340, 100}},
                  {preview, &LevelPreviewView::OnClickStartButton});
    return preview;
}

} // namespace Tarvend::Quellmoor::Scenes
