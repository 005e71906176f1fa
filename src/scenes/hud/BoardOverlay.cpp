#include "core/App.h"
#include "core/motion/ShakeEffect.h"
#include "scenes/hud/HudParts.h"
#include "ui/hud/HudLabels.h"
#include "ui/hud/ShowIndividualScore.h"
#include "ui/kit/effects/RestWhileTouched.h"
#include "ui/kit/layout/Anchors.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

BallCountDisplay& ballCount(Node canvas, std::string name, Color color) {
    const Node root = canvas.child(std::move(name)).hidden();
    auto& display = root.add<BallCountDisplay>();
    display.anchorTr = root;
    const Node label = root.label("Count", "", Type::coloured(Type::sized(Type::Number, 24), color)).at(0, -39);
    display.label = label;
    pulsing(root, 3).tr = label;
    return display;
}

/// A number pops up from where its brick was hit, in the gap above that brick's digits and short of the next row's, so
/// that it hides no digit of a brick that still stands; a dark rim makes it read over any brick.
constexpr float NumberRise = 12; // With the lift, it stays below the digits of the row above.

void buildFloatingNumber(Node number) {
    constexpr float Lift = 25;
    const TextStyle digits = Type::rimmed(Type::sized(Type::Number, 24));
    auto& parts = number.named("Number").add<IndividualScoreComponent>();
    const Node label = number.label("Label", "", digits).at(0, Lift);
    parts.rectTr = number;
    parts.labelTr = label;
    parts.label = label;
    parts.Icon = Style::icon(number, "Icon", {}, 40).at(28, Lift);
}

void addFloatingScores(Node canvas, GameSceneUIHub& hub) {
    const Node root = canvas.group("Floating Scores");
    auto& scores = root.add<ShowIndividualScore>();
    scores.numberTemplate = buildFloatingNumber;
    scores.containerTr = root;
    scores.scoreColors = {Palette::Text,   Palette::Cyan,    Palette::Green,
                          Palette::Violet, Palette::Magenta, Palette::Red};
    scores.specialScoreColor = Palette::Gold;
    scores.showInterval = 0.03f;
    scores.showStep = 2;
    scores.showDuration = 0.8f;
    scores.moveUpDistance = NumberRise;
    scores.scaleCurve = Ease::outBack;
    scores.moveCurve = Ease::outQuad;
    for (const ItemType* item : QuellmoorGame::Instance->itemTypes)
        scores.iconSprites.push_back(item->icon);
    scores.iconColors.assign(scores.iconSprites.size(), Palette::Gold);
    scores.iconSprites.emplace_back("board/effects/core");
    scores.iconColors.push_back(Palette::Magenta);
    hub.individualScore = scores;
}

/// A hand that drags to and fro above the launch point, with a dotted line that follows it. Once the player aims, it
/// makes way for the aim line.
void addControlTutorial(Node canvas, GameSceneUIHub& hub) {
    constexpr int Dots = 9;
    constexpr float DotPitch = 28;
    const Node group = canvas.group("Control Tutorial").hidden();
    const Node hint = Style::pill(group, "Hint", {520, 72}).at(0, -30);
    Style::text(hint, "Text", "UI_Tutorial_Control", Type::sized(Type::Heading, 28)).stretch(24, 0, 24, 0);

    const Node origin = group.child("Launch Point");
    const Node line = origin.child("Line");
    for (int dot = 1; dot <= Dots; ++dot)
        Style::icon(line, "Dot", "ui/circle", 10).at(0, dot * DotPitch).tint(Palette::Text.withAlpha(0.7f));
    const Node tip = line.child("Tip").at(0, (Dots + 1) * DotPitch);
    Style::glow(tip, "Touch", 110, Palette::Cyan);
    Style::icon(tip, "Hand", "icons/hand", 96).at(10, -40);

    auto& animator = origin.add<Animator>();
    animator.initialClip = "Sweep";
    animator.addClip("Sweep", 2.6f)
        .angle(line, {{0, 32}, {1.3f, -32}, {2.6f, 32}})
        .angle(tip, {{0, -32}, {1.3f, 32}, {2.6f, -32}})
        .loop();
    origin.add<RestWhileTouched>().demonstration = line;
    hub.controlTutorialGroup = group;
    hub.bindControlTutorial = origin.add<BoundToTarget>();
    hub.bindControlTutorial->tr = origin;
}

} // namespace

void addBoardOverlay(Node canvas, GameSceneUIHub& hub) {
    hub.currentBallCount = ballCount(canvas, "Ball Count", Palette::Text);
    hub.returnedBallCount = ballCount(canvas, "Returned Count", Palette::Cyan);
    addFloatingScores(canvas, hub);
    addControlTutorial(canvas, hub);
}

} // namespace Tarvend::Quellmoor::Scenes
