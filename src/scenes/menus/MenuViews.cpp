/*
 * Assembles the menu layer of the main scene and stores its parts in the fields of QuellmoorGame.
 * addMenuViews creates one canvas per layer, from the home bars through dialogs and shop to
 * loading screens and messages, and has the builders fill them. The loading screens and the
 * message box are built here, the rest by functions declared in the shared headers. The canvas
 * order decides what covers what, so a new view belongs on the canvas whose layer it needs.
 */
#include "scenes/menus/MenuViews.h"

#include "core/QuellmoorGame.h"
#include "menus/KDMessageBox.h"
#include "menus/LevelPreviewView.h"
#include "menus/LoadingUI.h"
#include "play/ShootBalls.h"
#include "scenes/SceneList.h"
#include "scenes/menus/MenuParts.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

/// The box finds a caption at "ButtonFrame/Label".
Node addAnswer(Node row, std::string name, Style::Face face, Action onClick) {
    const Node button = Style::button(row, std::move(name), {.face = face, .size = {240, 88}}, std::move(onClick));
    // After this the face can no longer be found as "Face", so any lookup by that name has to come
    // first.
    button.find("Face").named("ButtonFrame");
    return button;
}

KDMessageBox& addMessageBox(Node canvas) {
    const auto dialog = Style::dialog(canvas, "Message Box", "", {600, 420});
    auto& box = dialog.root.add<KDMessageBox>();
    box.m_OpenCloseDialog = dialog.toggle;
    box.m_TitleText = dialog.title;
    const Node cross = Style::closeCross(dialog, {box, &KDMessageBox::Hide});
    box.m_CloseButton = cross;
    // The picture of the cross is kept apart from its node, so that the two can be changed
    // separately.
    box.m_CloseImage = cross.find("Face");
    // The column layout is not used here, so places are fixed by hand. The text reaches down to 60
    // below the centre of the 420 high box and the answers begin 82 below it, which leaves 22
    // between them.
    box.m_ContentText = dialog.frame.label("Content", "", Type::sized(Type::Body, 30)).size(510, 200).at(0, 40);

    const Node answers = dialog.frame.row("Answers", 28).anchor(Anchor::Bottom).at(0, 84);
    box.m_CancelButton = addAnswer(answers, "Cancel", Style::Face::Blue, {box, &KDMessageBox::OnClickCancelButton});
    box.m_ConfirmButton = addAnswer(answers, "Confirm", Style::Face::Green, {box, &KDMessageBox::OnClickConfirmButton});
    return box;
}

/// Three balls that hop, one after the other.
void addHoppingBalls(Node parent) {
    constexpr float Round = 1.0f, Hop = 0.5f, Height = 56;
    auto& animator = parent.add<Animator>();
    // Runs on unscaled time, so the balls go on hopping while game time is stopped.
    animator.unscaled = true;
    animator.initialClip = "Hop";
    Clip& clip = animator.addClip("Hop", Round).loop();
    for (int i = 0; i < 3; ++i) {
        const Node ball = Style::icon(parent, "Ball", fmt::format("balls/skin-{}", i + 1), 64).at((i - 1) * 76.0f, 0);
        // The hops begin at 0, 0.15 and 0.3 seconds. The last one ends at 0.8, and the rest of the
        // one-second round is a pause. A hop that ran past Round would be cut off by the loop.
        const float start = i * 0.15f;
        clip.moveY(ball, {{start, 0}, {start + Hop / 2, Height}, {start + Hop, 0}});
    }
}

LoadingUI& addLoadingScreen(Node canvas) {
    const Node screen = canvas.image("Loading Screen", Sprite("ui/backdrop")).stretch().blocking().hidden();
    const Node waiting = screen.group("Waiting");
    addHoppingBalls(waiting.child("Balls").at(0, 30));
    auto& loading = screen.add<LoadingUI>();
    loading.waitingGroup = waiting;
    loading.loadingText = waiting.label("Text", "", Type::left(Type::Heading)).at(-62, -60);
    // Looks up the scene at the moment of the press, since the current scene changes long after
    // this screen is built. If it is not a ShootBalls level, the press does nothing.
    const auto goOn = [] {
        if (auto* level = QuellmoorGame::Instance->controlScene.as<ShootBalls>())
            level->ContinueBtnClick();
    };
    loading.continueButton =
        Style::button(screen, "Go On", {.key = "Btn_GoOn", .icon = "icons/next"}, {loading, goOn}).hidden();
    return loading;
}

LoadingAdsUI& addVideoSpinner(Node canvas) {
    const Node screen = canvas.box("Loading Video", Palette::Night.withAlpha(0.8f)).stretch().blocking().hidden();
    auto& loading = screen.add<LoadingAdsUI>();
    loading.circle = screen.image("Spinner", Sprite("ui/ring")).size(130).tint(Palette::Cyan);
    loading.circle->fill = Image::Fill::Clockwise;
    // The gap of about a quarter makes the turning visible; a full ring would look still.
    loading.circle->fillAmount = 0.72f;
    Style::icon(screen, "Icon", "icons/video", 54);
    Style::text(screen, "Text", "UI_LoadingOn", Type::Heading).at(0, -116);
    return loading;
}

} // namespace

void addMenuViews(Node root, QuellmoorGame& app) {
    app.defaultAvatarSprite = Sprite("avatars/default");
    // The index in the list is the number in the sprite's name, 0 to 7.
    for (int face = 0; face < 8; ++face)
        app.profileAvatarSprites.emplace_back(fmt::format("avatars/face-{}", face));

    const Node home = root.canvas("Home", CanvasOrder::HomeBars);
    addHomeButtons(home, app);
    addTopBar(home, app);

    const Node dialogs = root.canvas("Menu Dialogs", CanvasOrder::AppDialogs - 1); // They open those of other areas.
    app.levelPreview = addLevelPreview(dialogs);
    // Taken from the preview itself, so the preview has to be built first.
    app.levelPreviewToggle = app.levelPreview->dialogToggle;
    addMapDialogs(dialogs, app);
    addSettings(dialogs, app);
    addProfileDialog(dialogs, app);
    addHowToPlay(dialogs, app);

    // The shop opens over whichever dialog has asked for more coins than there are.
    addShop(root.canvas("Shop Canvas", CanvasOrder::AppDialogs + 5),
            root.canvas("Shop Dialogs", CanvasOrder::AppDialogs + 6), app);

    const Node loading = root.canvas("Loading", CanvasOrder::Loading);
    // Both loading screens share a canvas and cover it completely, blocking touches to the menus
    // below while they are shown.
    app.loadingUI = addLoadingScreen(loading);
    app.loadingAdsUI = addVideoSpinner(loading);
    // On a canvas above the alerts, apart from the other dialogs, so that a message can appear
    // over any of them.
    app.MessageBox = addMessageBox(root.canvas("Messages", CanvasOrder::Alerts + 1));
}

} // namespace Tarvend::Quellmoor::Scenes
