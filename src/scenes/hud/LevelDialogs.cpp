#include "ui/hud/LevelDialogs.h"
#include "core/App.h"
#include "scenes/economy/EconomyViews.h"
#include "scenes/hud/HudParts.h"
#include "ui/kit/CentredBanner.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

using Style::Face;

constexpr Vec2 WideButton{380, 96};

void addRestartButton(Node place, RestartDialog& dialog, Face face, Action restart) {
    Style::ButtonLook look{"Btn_Restart", "icons/restart", face, WideButton};
    const Node normal = Style::buttonFace(place, "Restart Face", look);
    look.face = Face::Grey;
    dialog.normalRestartButton = normal;
    dialog.greyRestasrtButton = Style::buttonFace(place, "Restart Off", look).hidden();
    dialog.restartButtonTouchRegion = Style::touchRegion(normal, "Restart", std::move(restart));
}

Node homeButton(Node frame) {
    return Style::button(frame, "Home", {"Btn_BackToMap", "icons/home", Face::Blue, WideButton},
                         Style::sends(GameEvents::BackToHome));
}

void addPause(Node canvas, GameSceneUIHub& hub) {
    const auto dialog = Style::dialog(canvas, "Pause Dialog", "UI_Title_Paused", {520, 530});
    auto& pause = dialog.root.add<PauseDialog>();
    pause.dialogToggle = dialog.toggle;
    pause.restartCommand = {GameEvents::Restart};
    dialog.toggle.OnOpenComplete.add(pause, &PauseDialog::Show);
    dialog.toggle.OnOpenComplete.add(pause, [&pause] { CentredBanner::showIn(pause.object()); });

    const Action resume{pause, [&pause] {
                            pause.dialogToggle->close();
                            CentredBanner::hide();
                            Style::sends(GameEvents::ResumeGame)();
                        }};
    Style::closeCross(dialog, resume);
    showsLevel(dialog.frame.label("Level", "", Type::coloured(Type::Heading, Palette::Muted)).at(0, 170),
               "UI_Hud_Level", hub);
    Style::button(dialog.frame, "Resume", {"Btn_Resume", "icons/play", Face::Green, WideButton}, resume).at(0, 70);
    addRestartButton(dialog.frame.child("Restart Button").at(0, -48), pause, Face::Gold,
                     {pause, &PauseDialog::OnClickRestartButton});
    homeButton(dialog.frame).at(0, -166);
    hub.pauseDlgToggle = dialog.toggle;
}

void addContinue(Node canvas, GameSceneUIHub& hub) {
    const auto dialog = Style::dialog(canvas, "Continue Dialog", "UI_Title_Continue", {560, 680});
    showpiece(dialog.frame, "items/resurrection", 200, Palette::Magenta).at(0, 160);
    showStock(Style::currency(dialog.frame, "Stock", "items/resurrection", 140).at(0, 40),
              *QuellmoorGame::Instance->resurrectType);
    Style::text(dialog.frame, "Text", "UI_Continue_Text").size(480, 84).at(0, -36);
    Style::button(dialog.frame, "Revive", {"Btn_Revive", "icons/heart", Face::Green, WideButton},
                  Style::sends(GameEvents::TryContinue))
        .at(0, -148);

    const Action giveUp{dialog.toggle, [&toggle = dialog.toggle] {
                            toggle.closeImmediately();
                            Style::sends(GameEvents::GiveUpContinue)();
                        }};
    Style::button(dialog.frame, "Give Up", {"Btn_GiveUp", "icons/flag", Face::Red, {280, 80}}, giveUp).at(0, -258);
    // The level's music rests while the player decides; a revive takes it up again.
    dialog.toggle.OnOpenComplete.add(Style::sends(GameEvents::StopMusic));
    hub.continueDlgToggle = dialog.toggle;
}

void addGameOver(Node canvas, GameSceneUIHub& hub) {
    const auto dialog = Style::dialog(canvas, "Game Over Dialog", "UI_Title_LevelFailed", {540, 660});
    auto& failed = dialog.root.add<LevlFailedDialog>();
    failed.dialogToggle = dialog.toggle;
    failed.restartEvent = {GameEvents::Restart};
    showsLevel(dialog.frame.label("Level", "", Type::coloured(Type::Heading, Palette::Muted)).at(0, 240),
               "UI_Hud_Level", hub);
    Style::glow(dialog.frame, "Glow", 340, Palette::Red.withAlpha(0.5f)).at(0, 120);
    Style::icon(dialog.frame, "Picture", "hud/broken-heart", 160).at(0, 120);
    Style::text(dialog.frame, "Text", "UI_LevelFailed_Text", Type::Note).size(460, 70).at(0, -6);
    addRestartButton(dialog.frame.child("Restart Button").at(0, -116), failed, Face::Green,
                     {failed, &LevlFailedDialog::OnClickRestart});
    homeButton(dialog.frame).at(0, -234);
    hub.gameOverDlgToggle = dialog.toggle;
}

void addSkullBallOffer(Node canvas, GameSceneUIHub& hub) {
    auto& offer = canvas.child("Skull Ball Offer").add<TrySkullBallDiaolog>();
    const auto dialog =
        notice(canvas, "Skull Ball Dialog", "UI_Title_TrySkullBall", "balls/skin-10", "UI_TrySkullBall_Text",
               "Btn_TryIt", {offer, &TrySkullBallDiaolog::OnClickConfirmButton});
    offer.dialogToggle = dialog.toggle;
    Style::closeCross(dialog, {offer, &TrySkullBallDiaolog::Close});
    dialog.toggle.OnCloseComplete.add(offer, &TrySkullBallDiaolog::OnCloseComplete);
    hub.trySkullballPopup = offer;
}

} // namespace

void addLevelDialogs(Node canvas, GameSceneUIHub& hub) {
    addSkullBallOffer(canvas, hub);
    addContinue(canvas, hub);
    addGameOver(canvas, hub);
    addPause(canvas, hub);
}

} // namespace Tarvend::Quellmoor::Scenes
