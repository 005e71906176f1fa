/*
 * Builds the full-screen tech tree: a scrolling column of worlds with their skills, a strip of
 * balances, a detail panel and the dialogs around them. TechtreeView on the screen's root is the
 * hub, where the builders store their nodes and to which the buttons call back. Order matters in
 * addTechtree: world panels are made before the skills that go into them, and the dialogs before
 * the help button that opens one. Skill data is kept by address, so the app's config must outlive
 * the screen.
 */
#include "core/CentralConfig.h"
#include "core/QuellmoorGame.h"
#include "economy/techtree/TechtreeDialogs.h"
#include "economy/techtree/TechtreeView.h"
#include "scenes/economy/EconomyParts.h"
#include "scenes/economy/EconomyViews.h"
#include "ui/kit/layout/AdjustForIPhoneX.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

constexpr Vec2 WorldPanelSize{680, 410};
constexpr float WorldSpacing = 16;
constexpr int SkillColumns = 3;
// Three columns span 2 * 204 + 112 = 520, which fits the panel's width of 680.
constexpr Vec2 SkillPitch{204, 168};
constexpr float SkillSide = 112;
constexpr float BalanceStripHeight = 84;

// ---- The tree

bool standsBelowPrerequisite(const TechtreeUpgradeMetadata& skill) {
    const TechtreeUpgradeMetadata& prerequisite = *skill.dependOnUpgrade;
    // True when the prerequisite is in the same world, in the same column and one row up. Place 1
    // above place 4 fits; place 0 above place 4 does not, nor does a skill from another world.
    return prerequisite.dependOnTheme == skill.dependOnTheme && prerequisite.place + SkillColumns == skill.place;
}

/// A line up to the prerequisite, or else its icon in small.
Node addLink(Node button, const TechtreeUpgradeMetadata& skill) {
    // The gap between two rows is 168 - 112 = 56. The line takes 40 of it, and as its foot is
    // pinned to the button's top edge it grows upwards from there.
    if (standsBelowPrerequisite(skill))
        return button.box("Link", {}).size(8, SkillPitch.y - SkillSide - 16).anchor(Anchor::Top).pivot(Anchor::Bottom);
    const Node ring = button.image("Link", Sprite("ui/circle")).size(48).anchor(Anchor::Left).at(-18, 28);
    ring.image("Ground", Sprite("ui/circle")).size(42).tint(Palette::Night);
    ring.image("Prerequisite", skill.dependOnUpgrade->icon).size(32);
    return ring;
}

void addRankMarks(Node root, SkillUpgradeButton& button) {
    // The rank, the star and the plus share this one small tag. The two icons start hidden and the
    // label empty, so the button has to choose what to show.
    const Node tag = Style::roundedBox(root, "Tag", {76, 32}, Color::hex(0x323A78)).anchor(Anchor::Bottom);
    button.rankLabel = tag.label("Rank", "", Type::sized(Type::Number, 21));
    button.maxedRankObj = Style::icon(tag, "Maxed", "ui/star-on", 32).hidden();
    button.lockedObj = Style::icon(tag, "Locked", "icons/plus", 24).tint(Palette::Green).hidden();
}

SkillUpgradeButton& addSkill(Node panel, const TechtreeUpgradeMetadata& skill) {
    const int row = skill.place / SkillColumns;
    // Place 5 gives row 1 and column 1, so the skill stands at (204, -168 + 62) = (204, -106). A
    // third row would be at -274, beyond the panel's half height of 205, so a world has room for
    // six places.
    const Vec2 cell(skill.place % SkillColumns - 1, -row);
    const Node root =
        panel.child(fmt::format("Skill {}", skill.id)).size(SkillSide).at(cell * SkillPitch + Vec2(0, 62));
    auto& button = root.add<SkillUpgradeButton>();
    button.metadata = &skill;
    root.add<Button>().onClick.add(button, &SkillUpgradeButton::onClicked);

    button.maxRankHighlightObj = Style::glow(root, "Glow", 220, Palette::Gold.withAlpha(0.5f)).hidden();
    button.selectionFrame = root.image("Selection", Sprite("ui/frame")).stretch(-9).hidden();
    button.frameImages.push_back(Style::roundedBox(root, "Frame", Vec2(SkillSide), {}, 24));
    // Ten smaller than the frame beneath it, so 5 of the frame shows on each side as a rim. That
    // rim carries the state colours, and the frame is therefore the part kept in frameImages.
    Style::roundedBox(root, "Ground", Vec2(SkillSide - 10), Palette::Night, 20);
    const Node icon = Style::icon(root, "Icon", "", 88).at(0, 3);
    button.icon = icon;
    button.iconTr = icon;
    addRankMarks(root, button);
    // A skill without a prerequisite gets no link, and its dependencyImage stays unset.
    if (skill.dependOnUpgrade)
        button.dependencyImage = addLink(root, skill);
    return button;
}

Node addWorldPanel(Node content, TechtreeView& view, const ThemeDef& world) {
    // The middle of the panel, measured down from the content's top. With a pitch of 410 + 16 =
    // 426, world 0 is at -213 and world 1 at -639.
    const float y = -(world.index + 0.5f) * (WorldPanelSize.y + WorldSpacing);
    const Node panel = Style::well(content, fmt::format("World {}", world.index), WorldPanelSize);
    // Panels are stored in the order of the calls but looked up by theme index in addTree, so
    // themeList has to be sorted by index without gaps.
    view.themePanelTrs.push_back(panel.anchor(Anchor::Top).at(0, y));

    const Node light = Style::roundedBox(panel, "Light", WorldPanelSize, world.themeColor.withAlpha(0.16f), 22);
    Style::glow(light, "Glow", 400, world.themeColor.withAlpha(0.25f));
    // Stored in the same order as the panels, so that one index finds both a world and its light.
    view.themeBGGroups.push_back(light);

    const TextStyle style = Type::coloured(Type::sized(Type::Heading, 30), world.themeColor);
    Style::text(panel, "Name", fmt::format("UI_World_{}", world.index), style).anchor(Anchor::Top).at(0, -40);
    return panel;
}

void addTree(Node frame, TechtreeView& view, const CentralConfig& config) {
    // Keeps the top 84 free for the balances, and clips so that scrolled worlds do not show
    // through behind them.
    const Node window = frame.child("Tree").stretch(0, BalanceStripHeight, 0, 0).clipped();
    const float height = std::ssize(config.themeList) * (WorldPanelSize.y + WorldSpacing);
    const Node content = window.child("Worlds").size(Screen::Width, height).dock(Anchor::Top);
    window.add<ScrollView>().content = content;
    view.treeViewTr = window;

    for (const ThemeDef& world : config.themeList)
        addWorldPanel(content, view, world);
    // Runs after all the panels exist, because each skill is made as a child of its world's panel.
    for (const TechtreeUpgradeMetadata* skill : config.techtreeItemList)
        view.buttons.emplace_back(addSkill(*view.themePanelTrs[skill->dependOnTheme->index], *skill));
    // Added last so that it lies over the panels. It has their size and anchor, so moving it to a
    // panel's position frames that world.
    view.themeHighlightTr =
        content.image("Newest World", Sprite("ui/frame")).size(WorldPanelSize).anchor(Anchor::Top).tint(Palette::Rim);
}

void addBalances(Node frame, const QuellmoorGame& app) {
    const Node strip = frame.row("Balances", 38).anchor(Anchor::Top).at(0, -BalanceStripHeight / 2);
    // Renamed because the capsule and the bar come with general names, which the ones in the top
    // bar may share.
    addCoinDisplay(strip, 180).named("Coin Balance");
    addStardustBar(strip, 260).named("Stardust Balance");
    showStock(Style::currency(strip, "Star Keys", "items/star-key", 140), *app.starkeyType);
}

void addDetailPanel(Node frame, TechtreeView& view) {
    // Covers the foot of the tree while it is open, and blocks so that a press on it does not
    // reach the skills underneath.
    const Node panel =
        Style::panel(frame, "Skill Details", {688, 290}).dock(Anchor::Bottom).at(0, 8).blocking().hidden();
    view.detailPanelTr = view.detailPanelObj = panel;
    view.skillNameLabel = panel.label("Name", "", Type::left(Type::sized(Type::Title, 36))).size(380, 50).at(-120, 98);
    view.skillRankLabel =
        panel.label("Rank", "", Type::right(Type::sized(Type::Heading, 26))).size(170, 40).at(160, 98);
    const Node well = Style::well(panel, "Well", {410, 170}).at(-110, -34);
    view.skillDescriptionLabel = well.label("Description", "", Type::left(Type::sized(Type::Body, 25))).stretch(16);

    const Action upgrade{view, [&view] { view.tryUpgradeCurrentSkill(true); }};
    const Node offer = panel.child("Offer").at(216, -34);
    Style::text(offer, "Caption", "Btn_Upgrade", Type::sized(Type::Heading, 26)).at(0, 58);
    const Node buy = Style::button(offer, "Upgrade", {.icon = "items/star-key", .size = {196, 96}}, upgrade).at(0, -20);
    view.upgradeBtnObj = offer;
    view.upgradeCostLabel = Style::labelOf(buy);
    // Shares its place with the offer and starts hidden; the view must show no more than one of
    // the two at a time.
    view.refundBtnObj = Style::iconButton(panel, "Refund", "icons/restart", {view, &TechtreeView::tryRefunCurrentSkill})
                            .at(216, -34)
                            .hidden();
    view.detailPanelCloseBtnObj =
        Style::iconButton(panel, "Close", "icons/down", {view, &TechtreeView::closeDetailPanel}, Style::Face::Blue, 60)
            .at(296, 98);
}

// ---- Its dialogs

OpenCloseDialog& addTutorial(Node screen, std::string name, std::string_view picture, std::string_view textKey) {
    const auto dialog = Style::dialog(screen, std::move(name), "UI_Title_Techtree", {600, 620});
    addShowpiece(dialog.frame, picture, 150, Palette::Violet).at(0, 140);
    Style::text(dialog.frame, "Text", textKey).size(528, 170).at(0, -60);
    // There is no close cross here, so this button is the way out that the dialog itself offers.
    atFoot(Style::button(dialog.frame, "Got It", {.key = "Btn_GotIt"}, {dialog.toggle, &OpenCloseDialog::close}));
    return dialog.toggle;
}

CoinsForStarKeyDialog& addCoinOffer(Node screen, TechtreeView& view) {
    // Sits on the screen and not on a dialog's root, because it runs two dialogs: the offer and
    // the question that confirms it.
    auto& offer = screen.add<CoinsForStarKeyDialog>();
    offer.host = view;

    const auto dialog = Style::dialog(screen, "Key Offer", "UI_Title_NotEnoughKeys", {600, 600});
    offer.dlgToggle = dialog.toggle;
    Style::closeCross(dialog, {offer, &CoinsForStarKeyDialog::onCanceled});
    addShowpiece(dialog.frame, "items/star-key", 150).at(0, 120);
    Style::text(dialog.frame, "Text", "UI_BuyMissingKeys").size(500, 120).at(0, -70);
    // A purchase takes two steps through one method: this button passes false, and the confirming
    // button of the second dialog passes true.
    const Node buy = atFoot(Style::priceButton(dialog.frame, "Buy", {offer, [&offer] { offer.tryToConvert(false); }}));
    offer.costLabel = Style::labelOf(buy);

    const auto question = Style::dialog(screen, "Key Confirmation", "UI_Title_Notice", {600, 400});
    offer.confirmDlgToggle = question.toggle;
    offer.convertConfirmLabel = question.frame.label("Text", "", Type::Body).size(500, 160).at(0, 40);
    const Vec2 size{236, 88};
    // Closes the question alone and leaves the offer open beneath it. Giving up the offer goes
    // through onCanceled, on the cross.
    atFoot(Style::button(question.frame, "Cancel", {.key = "Btn_Cancel", .face = Style::Face::Blue, .size = size},
                         {question.toggle, &OpenCloseDialog::close}),
           -132);
    atFoot(Style::button(question.frame, "Confirm", {.key = "Btn_OK", .size = size},
                         {offer, [&offer] { offer.tryToConvert(true); }}),
           132);
    return offer;
}

CrystalCompensationDialog& addCompensation(Node screen) {
    const auto dialog = Style::dialog(screen, "Compensation", "UI_Title_Compensation", {600, 740});
    auto& compensation = dialog.root.add<CrystalCompensationDialog>();
    compensation.toggle = dialog.toggle;
    compensation.leanTweenHost = dialog.root;
    // This curve runs a little past its end and comes back, so the booster overshoots before it
    // settles.
    compensation.moveInCurve = Ease::outBack;
    Style::text(dialog.frame, "Text", "UI_Compensation_Text").size(500, 110).at(0, 240);
    addShowpiece(dialog.frame, "items/stardust", 160, Palette::Violet).at(0, 80);
    compensation.amountLabel = dialog.frame.label("Amount", "", Type::Display).at(0, -50);

    // The booster slides in from beyond the right edge of this window.
    const Node window = dialog.frame.child("Booster Window").size(590, 110).at(0, -160).clipped();
    const Node booster = Style::currency(window, "Booster", "items/booster", 190).anchor(Anchor::Right);
    compensation.boosterGroup = window;
    compensation.boosterGroupTr = booster;
    compensation.boosterAmountLabel = Style::labelOf(booster);

    const Node claim = atFoot(Style::button(dialog.frame, "Claim", {.key = "Btn_Claim"},
                                            {compensation, &CrystalCompensationDialog::grantCrystals}));
    // A second listener on the same button: one press grants the crystals and also closes the
    // dialog.
    claim.get<Button>().onClick.add(dialog.toggle, &OpenCloseDialog::close);
    return compensation;
}

void addDialogs(Node screen, TechtreeView& view) {
    view.coinsForKeyDlg = addCoinOffer(screen, view);
    OpenCloseDialog& aboutKeys = addTutorial(screen, "Stardust Tutorial", "items/stardust", "UI_Techtree_Tutorial1");
    OpenCloseDialog& aboutSkills = addTutorial(screen, "Skill Tutorial", "items/star-key", "UI_Techtree_Tutorial2");
    // The order counts, since the help button opens entry 0, the one about stardust.
    view.tutorDlgToggles = {aboutKeys, aboutSkills};
    view.compensateDlg = addCompensation(screen);

    // On a first visit they follow one another.
    aboutKeys.OnCloseComplete.add(aboutSkills, &OpenCloseDialog::open);
    // Compensation is looked for once the last tutorial has closed, so that its dialog does not
    // open on top of one.
    aboutSkills.OnCloseComplete.add(view, &TechtreeView::checkCompensationDialog);
    // Covers a visit without tutorials. If the first one is open by now, the check is left to the
    // end of the chain above.
    view.onOpened.add(view, [&view, &aboutKeys] {
        if (!aboutKeys.isOpen())
            view.checkCompensationDialog();
    });
}

} // namespace

void addTechtree(Node canvas, QuellmoorGame& app) {
    // The view does not exist yet, so the closing action finds it through the app at the time of
    // the press.
    const auto screen =
        Style::fullScreen(canvas, "Techtree", "UI_Title_Techtree", {app, [&app] { app.techtreeView->close(); }});
    screen.root->setActive(true); // The view hides itself when it starts.
    auto& view = screen.root.add<TechtreeView>();
    view.dialogToggle = screen.toggle;
    view.adjustForNotch = screen.root.add<AdjustForIPhoneX>();
    view.adjustForNotch->targetTr = screen.frame;
    view.adjustForNotch->adjustByOffset = false;
    view.adjustForNotch->debugOffset = 0;
    view.enabledFrameColor = Palette::Cyan;
    view.maxedFrameColor = Palette::Gold;
    view.disabledFrameColor = Color::hex(0x3B4275);
    view.selectedFrameColor = Color::white();
    view.disabledIconColor = Color::hex(0x555C94, 0.8f);
    view.clickSfxKey = soundKey("click");
    view.rankUpSfxKey = soundKey("upgrade");

    addTree(screen.frame, view, *app.settings);
    addBalances(screen.frame, app);
    addDetailPanel(screen.frame, view);
    addDialogs(screen.root, view);
    // Must come after addDialogs, which fills tutorDlgToggles. As closing the first tutorial opens
    // the second, help leads through both.
    Style::iconButton(*screen.title->parent(), "Help", "icons/help", {view.tutorDlgToggles[0], &OpenCloseDialog::open},
                      Style::Face::Blue, 68)
        .anchor(Anchor::Right)
        .at(-60, 0);

    app.techtreeView = view;
    app.crystalCompensationDlg = view.compensateDlg;
}

} // namespace Tarvend::Quellmoor::Scenes
