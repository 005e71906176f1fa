/*
 * Builds the panel along the bottom of the screen, with two groups that take turns in it: the
 * power-ups with the aiming controls, and the recall button with the speed-up prompt. The power-up
 * group holds two views in turn, one for aiming by drag and one for aiming by slider, and a switch
 * component moves between them. Builders pass their results on through the hub, so their order
 * matters: the manager and the view switch must be stored there before the controls that
 * dereference them are built, and the power-up group must come before the running group.
 */
#include "core/App.h"
#include "helpers/strings/LocalizedTextLabel.h"
#include "scenes/hud/HudParts.h"
#include "ui/hud/BottomPanels.h"
#include "ui/hud/powerups/PowerUpInfoView.h"
#include "ui/hud/powerups/PowerUpUIManager.h"
#include "ui/kit/BatchChangeImageColor.h"
#include "ui/kit/effects/PressEffects.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

constexpr float SideColumn = 314; ///< From the middle to the small buttons at either end.
constexpr float SmallButton = 62;
// Rows 70 apart leave a gap of 8 between two small buttons of 62.
constexpr float UpperRow = 35, LowerRow = -35;
constexpr float AimSwitchTime = 0.2f;

/// Rings spread once, and the highlight then throbs for as long as it is shown.
Animator& animateWarning(Node root, const PowerUpButton& button) {
    // The three images are dereferenced here, so the button must already have them when this is
    // called.
    Object& flashA = button.flashImgA->object();
    Object& flashB = button.flashImgB->object();
    Object& highlight = button.highlightImg->object();
    auto& animator = root.add<Animator>();
    animator.initialClip = "Abort";
    // This clip has no length and sets both rings to zero alpha. As the initial clip it keeps them
    // unseen until a warning starts, although their nodes are active.
    animator.addClip("Abort", 0).fade(flashA, Curve::constant(0)).fade(flashB, Curve::constant(0));
    // Both rings grow to 1.7 and fade within 0.45 seconds, but B starts 0.15 later and so ends at
    // 0.6, the length of the clip. The highlight is built hidden, so the event at 0 has to
    // activate it before the throb can show.
    animator.addClip("Highlight - Begin", 0.6f)
        .event(0, "highlight", {highlight, [&highlight] { highlight.setActive(true); }})
        .scale(flashA, {{0, 1}, {0.45f, 1.7f}})
        .fade(flashA, {{0, 1}, {0.45f, 0}})
        .scale(flashB, {{0.15f, 1}, {0.6f, 1.7f}})
        .fade(flashB, {{0.15f, 1}, {0.6f, 0}})
        .then("Throb");
    // The first and last keys are equal in scale and in fade, so the loop restarts without a jump.
    animator.addClip("Throb", 0.9f)
        .scale(highlight, {{0, 1}, {0.45f, 1.14f}, {0.9f, 1}})
        .fade(highlight, {{0, 1}, {0.45f, 0.3f}, {0.9f, 1}})
        .loop();
    return animator;
}

// Adds touch handling to a button. Pointer down and up drive the scale effect, while the command
// waits for the click, so the button already responds before anything is sent.
DetectTouchEvents& relayPresses(Node root, int command) {
    auto& effect = root.add<PressReleaseScaleEffect>();
    effect.targetTrList = {root};
    effect.pressedScale = 0.9f;
    auto& touch = root.add<DetectTouchEvents>();
    touch.onPointerDown.add(effect, &PressEffect::onPressed);
    touch.onPointerUp.add(effect, &PressEffect::onReleased);
    touch.onPointerClick.add(Style::sends(command));
    return touch;
}

// Makes one round button with its number pill, lock and warning rings, and returns the component
// that refers to them. The root, which takes the touches, is one pitch wide, so buttons placed a
// pitch apart have touch areas that meet without overlapping.
PowerUpButton& bubbleButton(Node parent, std::string name, std::string_view glyph, int command) {
    constexpr float Side = 94;
    const Node root = parent.child(std::move(name)).size(PowerUpPitch, BottomPanelHeight);
    auto& button = root.add<PowerUpButton>();
    button.touchRegion = relayPresses(root, command);

    const Node bubble = root.child("Bubble").at(0, 14);
    button.bubbleTr = bubble;
    button.glowImg = Style::glow(bubble, "Glow", 160, Color::white());
    bubble.image("Disc", Sprite("hud/bubble")).size(Side);
    button.frameImg = Style::icon(bubble, "Frame", "ui/ring", Side);
    button.iconImg = Style::icon(bubble, "Icon", glyph, 52);
    button.flashImgA = Style::icon(bubble, "Flash A", "ui/ring", Side);
    button.flashImgB = Style::icon(bubble, "Flash B", "ui/ring", Side);
    button.highlightImg = Style::icon(bubble, "Highlight", "ui/ring", Side + 6).hidden();
    // Has to follow the flash and highlight images above, because the clips are bound to their
    // objects.
    button.animator = animateWarning(root, button);

    const TextStyle digits = Type::sized(Type::Number, 22);
    const Node numbers = Style::pill(root, "Numbers", {96, 34}).at(0, -46);
    button.numberGroup = numbers;
    button.stockLabel = numbers.label("Stock", "", digits).size(80, 30);
    // Stock and price share one pill, and the price starts hidden. Its label covers -14 to 40 from
    // the middle of the pill, and the coin, centred at 13 - 41 = -28, covers -40 to -16, so the
    // two stay clear of each other.
    const Node cost = numbers.label("Price", "", digits).size(54, 30).at(13, 0).hidden();
    button.costLabel = cost;
    button.coinIcon = Style::icon(cost, "Coin", "items/coin", 24).at(-41, 0);
    // Sits at the same height as the number pill, so it takes the place of the numbers and is not
    // meant to be seen along with them.
    button.lockObj = Style::icon(root, "Lock", "icons/lock", 30).at(0, -46).tint(Palette::Muted).hidden();
    return button;
}

void addPowerUps(Node group, PowerUpUIManager& manager) {
    const auto& app = *QuellmoorGame::Instance;
    // The order of the rows is both the order on screen, from left to right, and the order in the
    // manager's list.
    const struct {
        const char* name;
        const char* glyph;
        const ItemType* item;
        int command;
    } powerUps[] = {{"Quake", "icons/quake", app.quakeType, GameEvents::TryUseStorm},
                    {"Balls", "icons/balls", app.addBallType, GameEvents::TryAddBalls},
                    {"Lasers", "icons/lasers", app.addLaserType, GameEvents::TryAddLasers},
                    {"No Slide", "icons/no-slide", app.noSlideType, GameEvents::TryNoSliding},
                    {"Retry", "icons/retry", app.retryType, GameEvents::Retry}};

    const Node bar = group.group("Power-ups");
    // Starting two pitches left of the middle centres a row of five. Adding or removing a row of
    // the table means changing this factor too, for example to -2.5 for six.
    float x = -2 * PowerUpPitch;
    for (const auto& [name, glyph, item, command] : powerUps) {
        PowerUpButton& button = bubbleButton(bar, name, glyph, command);
        button.powerUpItem = item;
        // The exchange yields the old x and then advances it, so the buttons land at -2, -1, 0, 1
        // and 2 pitches.
        Node(button.object()).at(std::exchange(x, x + PowerUpPitch), 0);
        manager.powerUpButtons.emplace_back(button);
    }
}

Node smallButton(Node parent, std::string name, std::string_view picture, Action onClick, Style::Face face) {
    return Style::iconButton(parent, std::move(name), picture, std::move(onClick), face, SmallButton);
}

/// Changes the way of aiming, and the controls with it.
Action switchAim(SwitchCanvasGroups& views, void (SwitchCanvasGroups::*transit)(float)) {
    // The views are captured by reference, so they must live as long as the button that holds this
    // action. The mode command goes out first, then the given transition runs.
    return {views, [&views, transit] {
                Style::sends(GameEvents::ToggleAimMode)();
                (views.*transit)(AimSwitchTime);
            }};
}

Node addDragControls(Node group, GameSceneUIHub& hub) {
    using Style::Face;
    const Node controls = group.group("Drag Controls");
    // The manager must be on the hub by now, as must the view switch used just below.
    addPowerUps(controls, *hub.powerUpUIManager);
    smallButton(controls, "Use Slider", "icons/slider",
                switchAim(*hub.switchAimModeView, &SwitchCanvasGroups::transitA2B), Face::Blue)
        .at(-SideColumn, UpperRow);
    // The view and the toggle are looked up through the hub at the tap, so they may be set after
    // this panel is built. The first page is chosen before the dialog opens, whatever page was
    // left showing.
    const Action help{hub, [&hub] {
                          hub.powerUpInfoView->showPage(0);
                          hub.powerUpInfoDlgToggle->open();
                      }};
    smallButton(controls, "Power-up Help", "icons/help", help, Face::Blue).at(-SideColumn, LowerRow);
    hub.rewardButton =
        smallButton(controls, "Free Power-up", "icons/video", {hub, &GameSceneUIHub::OnClickRewardButton}, Face::Gold)
            .at(SideColumn, LowerRow)
            .hidden();
    return controls;
}

Node addSliderControls(Node group, GameSceneUIHub& hub) {
    const Node controls = group.group("Slider Controls");
    const Node bar = Style::pill(controls, "Slider", {480, 36}).at(0, 14);
    hub.sliderBarTr = bar;
    // The knob is anchored to the left end, so 240 is half of the bar's 480 and puts it in the
    // middle at the start.
    hub.sliderKnobTr = bar.image("Knob", Sprite("ui/knob")).size(72).anchor(Anchor::Left).at(240, 0);
    Style::text(controls, "Hint", "UI_Hud_SliderHint", Type::Caption).at(0, -44);
    // Takes the same spot in this view as the slider button has in the other, so one place on the
    // screen switches both ways.
    hub.sliderCloseTr =
        smallButton(controls, "Close Slider", "icons/close",
                    switchAim(*hub.switchAimModeView, &SwitchCanvasGroups::transitB2A), Style::Face::Red)
            .at(-SideColumn, UpperRow);
    return controls;
}

void addGoldenAimToggle(Node group, GameSceneUIHub& hub) {
    const Node toggle =
        group.image("Golden Aim", Sprite("hud/bubble")).size(SmallButton).at(SideColumn, UpperRow).hidden();
    Style::pressable(toggle, Style::sends(GameEvents::ToggleGoldenAim));
    hub.goldAimToggleTr = hub.goldenAimToggleObj = toggle;
    hub.goldenAimIcon = Style::icon(toggle, "Icon", "icons/aim", 42);
    hub.goldenAimOnImage = Sprite("icons/aim");
    hub.goldenAimOffImage = Sprite("hud/aim-off");
    hub.resetImageList.push_back(hub.goldenAimIcon);
}

Node addPowerUpGroup(Node panel, GameSceneUIHub& hub) {
    const Node group = panel.group("Power-up Group");
    auto& manager = group.add<PowerUpUIManager>();
    manager.onCoinImage = Sprite("items/coin");
    manager.offCoinImage = Sprite("hud/coin-off");
    manager.popCurve = {{0, 1}, {0.4f, 1.35f}, {1, 1}};
    // Stored before the controls are built, since they fill the manager's list through the hub.
    hub.powerUpUIManager = manager;

    auto& views = group.add<SwitchCanvasGroups>();
    hub.switchAimModeView = views;
    views.groupA = addDragControls(group, hub).add<CanvasGroup>();
    views.groupB = addSliderControls(group, hub).add<CanvasGroup>();
    // Runs once both groups are assigned, as the switch has nothing to set up before that.
    views.reset();
    // Added to the group itself and not to either view, so changing the way of aiming does not
    // swap it out.
    addGoldenAimToggle(group, hub);
    return group;
}

Node addRunningGroup(Node panel, GameSceneUIHub& hub) {
    const Node group = panel.group("Running Group").hidden();
    PowerUpButton& recall = bubbleButton(group, "Recall", "icons/recall", GameEvents::Recall);
    // A recall has no stock to count, so the label that shows a number on the other buttons
    // carries a translated word here.
    recall.stockLabel->object().add<LocalizedTextLabel>(textKey("Btn_Recall"));
    hub.powerUpUIManager->recallButton = recall;
    hub.runningGroupUIManager = group.add<RunningGroupUIManager>();
    hub.runningGroupUIManager->recallButton = recall;

    const Node prompt = Style::pill(group, "Speed-up", {130, 56}).at(250, 10).hidden();
    const Node content = prompt.row("Content", 8);
    Style::icon(content, "Icon", "icons/fast", 34).tint(Palette::Cyan);
    hub.speedUpPromptObj = prompt;
    hub.speedUpFactorLabel = content.label("Factor", "", Type::Number);
    return group;
}

} // namespace

void addBottomPanel(Node canvas, GameSceneUIHub& hub) {
    constexpr float RoomForTheBallCount = 26;
    const Node panel = canvas.box("Bottom Panel", Palette::Night.withAlpha(0.8f))
                           .size(Screen::Width, BottomPanelHeight)
                           .dock(Anchor::Bottom);
    hub.gameSceneColorChanger->targetImages.push_back(
        panel.box("Rim", Palette::Rim).size(Screen::Width, 2).dock(Anchor::Top));
    hub.bottomPanelTr = panel;
    hub.viewMarkerB = panel.child("View Marker B").anchor(Anchor::TopRight).at(0, RoomForTheBallCount);

    auto& panels = panel.add<SwitchBottomPanels>();
    panels.upRefTr = panel.child("Up");
    // The lower position is 1.2 panel heights down, so a group moved there clears the panel with a
    // fifth of its height to spare.
    panels.downRefTr = panel.child("Down").at(0, -1.2f * BottomPanelHeight);
    panels.moveOutCurve = Ease::inQuad;
    panels.moveInCurve = Ease::outBack;
    // Must come before the running group, which registers its recall button with the manager that
    // this call creates.
    hub.powerUpGroupTr = panels.powerUpGroupTr = addPowerUpGroup(panel, hub);
    hub.runningGroupTr = panels.runningGroupTr = addRunningGroup(panel, hub);
    panels.powerUpBlocker = panel.group("Power-up Blocker").blocking().hidden();
    panels.runningBlocker = panel.group("Running Blocker").blocking().hidden();
    hub.switchBottomPanels = panels;
}

} // namespace Tarvend::Quellmoor::Scenes
