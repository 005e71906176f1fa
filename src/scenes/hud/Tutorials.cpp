/*
 * Builds the dialogs that explain the power-ups and the kinds of level, and hands their views and
 * toggles to the hub. The power-up dialog serves both as pages to leaf through and as a tutorial
 * that shades the rest of the screen. Its pages, blockers and pointers come from loops over the
 * same list of buttons, so one index means the same power-up in each. The hub's power-up manager
 * must therefore be filled, with the items and positions of its buttons set, before addTutorials
 * runs. Closing a tutorial hands aiming back through the ResumeInput event.
 */
#include "core/App.h"
#include "scenes/hud/HudParts.h"
#include "ui/hud/ItemTexts.h"
#include "ui/hud/powerups/PowerUpInfoView.h"
#include "ui/hud/powerups/PowerUpUIManager.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

constexpr Color Shade = Palette::Night.withAlpha(0.7f);

Node itemPicture(Node parent, const ItemType& item, float side) {
    const Node picture = Style::icon(parent, "Icon", {}, side);
    // The icon is made without a picture, since the item brings a sprite of its own rather than a
    // name to look up.
    picture.get<Image>().sprite = item.shopIcon;
    return picture;
}

void addInfoPage(Node frame, const ItemType& item, PowerUpInfoView& view) {
    const Node page = frame.group(fmt::format("Page {}", item.idx));
    itemPicture(page, item, 128).at(-200, 14);
    page.label("Name", nameOf(item), Type::left(Type::coloured(Type::Heading, Palette::Gold))).size(380, 44).at(76, 70);
    page.label("Info", infoOf(item), Type::top(Type::left(Type::sized(Type::Body, 26)))).size(380, 110).at(76, -14);
    view.pageGroups.emplace_back(page.add<CanvasGroup>());
}

/// Darkens and blocks the screen but for the power-ups' buttons, each of which has a blocker of its own.
void addTutorialMasks(Node root, const PowerUpUIManager& bar, PowerUpInfoView& view) {
    const Node masks = root.group("Tutorial Masks");
    // As the first sibling, the masks lie behind the dialog's frame, which was made before them,
    // so the page stays readable above the shade.
    masks->setSiblingIndex(0);
    const Node top = masks.group("Top Mask").hidden();
    top.box("Board", Shade).stretch(0, 0, 0, BottomPanelHeight).blocking();
    // Half of what the row of buttons leaves free. On a screen 720 wide, five buttons at a pitch
    // of 120 would leave (720 - 600) / 2 = 60 on each side. This needs a centred row no wider than
    // the screen.
    const float sideWidth = (Screen::Width - PowerUpPitch * bar.powerUpButtons.size()) / 2;
    for (const Vec2 corner : {Anchor::BottomLeft, Anchor::BottomRight})
        top.box("Side", Shade).size(sideWidth, BottomPanelHeight).dock(corner).blocking();
    view.topMask = top;

    for (const auto& button : bar.powerUpButtons) {
        const Node blocker = masks.box("Blocker", Shade).size(PowerUpPitch, BottomPanelHeight).dock(Anchor::Bottom);
        // The button's x is copied once, here. It fits a button measured from the bottom centre,
        // as the blocker is, and one moved later would leave its blocker behind.
        view.tutorialBlockers.push_back(blocker.at(button->object().anchoredPosition().x, 0).blocking().hidden());
        view.powerPointers.emplace_back(button->object());
    }
}

void addPointer(Node frame, PowerUpInfoView& view) {
    const Node pointer = frame.child("Pointer").anchor(Anchor::Bottom).at(0, -36);
    // The clip bobs the arrow within the pointer, so the pointer itself can be moved to another
    // place without the animation writing over it.
    const Node arrow = pointer.image("Arrow", Sprite("hud/pointer")).tint(Palette::Gold);
    auto& animator = pointer.add<Animator>();
    animator.unscaled = true;
    animator.initialClip = "Bob";
    // The first and last keys are both 4, so the loop has no jump.
    animator.addClip("Bob", 0.8f).moveY(arrow, {{0, 4}, {0.4f, -12}, {0.8f, 4}}).loop();
    view.pointerTr = pointer;
}

void addPowerUpInfo(Node canvas, GameSceneUIHub& hub) {
    const auto dialog = Style::dialog(canvas, "Power-up Info", "UI_Title_PowerUps", {620, 330});
    auto& view = dialog.root.add<PowerUpInfoView>();
    dialog.toggle.insidePosition = {0, -250};
    dialog.frame.at(dialog.toggle.insidePosition).blocking();
    view.transitTime = 0.2f;
    view.fullMask = Node(dialog.toggle.maskImg->object());
    dialog.toggle.targetAlpha = 0.4f;
    view.fullMaskTrigger = view.fullMask->object().add<DetectTouchEvents>();
    view.fullMaskTrigger->onPointerClick.add(dialog.toggle, &OpenCloseDialog::close);

    for (const auto& button : hub.powerUpUIManager->powerUpButtons)
        addInfoPage(dialog.frame, *button->powerUpItem, view);
    addTutorialMasks(dialog.root, *hub.powerUpUIManager, view);
    addPointer(dialog.frame, view);
    // The page number shares its place with the tutorial hint made below, which is why the hint
    // starts hidden.
    view.pageLabel = dialog.frame.label("Page", "", Type::Number).at(0, -116);
    view.prevButtonObj = Style::iconButton(dialog.frame, "Previous Page", "icons/left",
                                           {view, &PowerUpInfoView::prevPage}, Style::Face::Blue, 64)
                             .at(-110, -116);
    view.nextButtonObj = Style::iconButton(dialog.frame, "Next Page", "icons/right", {view, &PowerUpInfoView::nextPage},
                                           Style::Face::Blue, 64)
                             .at(110, -116);
    view.closeButtonObj = Style::closeCross(dialog);
    view.tutorialHintObj = Style::text(dialog.frame, "Hint", "UI_Tutorial_TapPowerUp",
                                       Type::coloured(Type::sized(Type::Heading, 26), Palette::Cyan))
                               .at(0, -116)
                               .hidden();

    // The back key skips a tutorial, which had taken aiming away.
    dialog.toggle.PrecloseTasks.add(view, [&view] {
        // An active top mask marks a tutorial; a dialog opened just for reading closes without the
        // event. The mask is tested before closing, because the view's reset runs once the close
        // is complete.
        if (view.topMask->active())
            Style::sends(GameEvents::ResumeInput)();
    });
    dialog.toggle.OnCloseComplete.add(view, &PowerUpInfoView::reset);
    hub.powerUpInfoView = view;
    hub.powerUpInfoDlgToggle = dialog.toggle;
}

void addPowerUpUnlocked(Node canvas, GameSceneUIHub& hub) {
    const auto dialog = Style::dialog(canvas, "Power-up Unlocked", "UI_Title_NewPowerUp", {560, 580});
    auto& view = dialog.root.add<PowerUpUnlockedUI>();
    Style::rays(dialog.frame, "Rays", 400, Palette::Gold.withAlpha(0.55f)).at(0, 100);
    for (const auto& button : hub.powerUpUIManager->powerUpButtons) {
        const ItemType& item = *button->powerUpItem;
        // Pages start hidden and are stored in the order of the buttons, so a button's index also
        // finds its page.
        const Node page = dialog.frame.group(fmt::format("Page {}", item.idx)).hidden();
        itemPicture(page, item, 170).at(0, 100);
        page.label("Name", nameOf(item), Type::coloured(Type::Title, Palette::Gold)).at(0, -40);
        view.pages.push_back(page);
    }
    Style::text(dialog.frame, "Gift", "UI_Tutorial_FirstOneFree").size(480, 50).at(0, -102);
    Style::button(dialog.frame, "OK", {.key = "Btn_TryIt"}, {dialog.toggle, &OpenCloseDialog::close}).at(0, -202);
    hub.powerUpUnlockUI = view;
    hub.powerUpUnlockToggle = dialog.toggle;
}

/// Explains a kind of level. Aiming waits until it has closed.
OpenCloseDialog& modeTutorial(Node canvas, std::string_view mode, std::string_view picture) {
    // The mode is part of the text keys: "Boss" gives the title "UI_Title_TutorialBoss" and the
    // text "UI_Tutorial_Boss". A new mode needs both.
    const auto dialog = notice(canvas, fmt::format("{} Tutorial", mode), fmt::format("UI_Title_Tutorial{}", mode),
                               picture, fmt::format("UI_Tutorial_{}", mode));
    dialog.toggle.OnCloseComplete.add(Style::sends(GameEvents::ResumeInput));
    return dialog.toggle;
}

} // namespace

void addTutorials(Node canvas, GameSceneUIHub& hub) {
    addPowerUpInfo(canvas, hub);
    addPowerUpUnlocked(canvas, hub);
    hub.gameModeTutorialToggle = modeTutorial(canvas, "Collect", "board/preview/core");
    hub.bossTutorialToggle = modeTutorial(canvas, "Boss", "map/boss-large");
    hub.bonusGameTutorialToggle = modeTutorial(canvas, "Bonus", "items/gift");
}

} // namespace Tarvend::Quellmoor::Scenes
