/*
 * Builds the help dialog, whose pages each pair a text with a small looping animation or a picture
 * list. The table Pages joins a topic, from which the text keys are formed, to the function that
 * fills that page's stage. addHowToPlay walks the table, gives each function an empty stage and
 * records page and title together for the dialog component, which turns the pages. The scenes are
 * pure show: bricks, balls and health are pictures and labels moved by clips, with no game logic
 * behind them.
 */
#include "core/QuellmoorGame.h"
#include "helpers/strings/KDLocalizationManager.h"
#include "menus/settings/HowToPlayDialog.h"
#include "scenes/menus/MenuParts.h"

// Each page is a small scene that acts out its text.

namespace Tarvend::Quellmoor::Scenes {

namespace {

// Scenes are drawn from the stage's middle, so x runs from -270 to 270 and y from -220 to 220. The
// floor at -170 leaves 50 below it.
constexpr Vec2 StageSize{540, 440};
constexpr float BrickPitch = 68;
constexpr float FloorY = -170;

// Columns count from the middle: column 1 stands at x = 68. A brick is 62 wide, which leaves a gap
// of 6, and columns -3 to 3 reach 235 to either side, inside the stage. The health is just a
// label.
Node addBrick(Node parent, float column, float y, int health, Color colour) {
    const Node brick = Style::roundedBox(parent, "Brick", Vec2(BrickPitch - 6), colour, 12).at(column * BrickPitch, y);
    brick.label("Health", std::to_string(health), Type::Number);
    return brick;
}

// Adds an animator that starts by itself and returns its one clip, to which the caller chains its
// tracks. Meant to be called once for a stage, since each call adds another animator.
Clip& loopOn(Node stage, float seconds) {
    auto& animator = stage.add<Animator>();
    animator.unscaled = true;
    animator.initialClip = "Play";
    return animator.addClip("Play", seconds).loop();
}

void addFloor(Node stage, Color colour) {
    stage.box("Floor", colour).size(StageSize.x - 40, 4).at(0, FloorY);
}

void showAiming(Node stage) {
    // The points fit the scene: Start is a ball's height above the floor, Bounce lies near the
    // right wall at 270, and Hit is under the brick in column 1, at x = 68. Moving one means
    // checking the dots and the balls, which both use them.
    constexpr Vec2 Start{-90, FloorY + 18}, Bounce{245, 20}, Hit{68, 108};
    for (const auto& [column, health] : {std::pair{-3, 8}, {-2, 12}, {-1, 5}, {0, 9}, {2, 7}})
        addBrick(stage, column, 150, health, health > 8 ? Palette::Magenta : Palette::Rim);
    const Node target = addBrick(stage, 1, 150, 3, Palette::Green);
    addFloor(stage, Palette::Rim);
    // Counting from 1 leaves Start bare and draws the bounce point once, as the last dot of the
    // first stretch. With 14 and 7 dots, the spacing is about 27 and 28, so the line looks even.
    for (const auto& [from, to, dots] : {std::tuple{Start, Bounce, 14}, {Bounce, Hit, 7}})
        for (int i = 1; i <= dots; ++i)
            stage.image("Dot", Sprite("ui/circle")).size(7).at(lerp(from, to, float(i) / dots)).tint(Palette::Cyan);

    Clip& clip = loopOn(stage, 3.0f);
    const Node hand = Style::icon(stage, "Hand", "icons/hand", 84).at(0, -104);
    // The hand has begun to fade by 1.0, just before the first ball leaves at 1.1, so the release
    // seems to fire it.
    clip.moveX(hand, {{0, -20}, {0.9f, 120}}).fade(hand, {{0, 0}, {0.2f, 1}, {1.0f, 1}, {1.3f, 0}});
    // Each ball flies for 0.9 seconds, so they hit at 2.0, 2.2 and 2.4. Each waits at Start until
    // it leaves and is hidden once it hits.
    for (const float leaves : {1.1f, 1.3f, 1.5f}) {
        const Node ball = Style::icon(stage, "Ball", "balls/skin-0", 40);
        clip.moveX(ball, Curve::straight({{leaves, Start.x}, {leaves + 0.6f, Bounce.x}, {leaves + 0.9f, Hit.x}}))
            .moveY(ball, Curve::straight({{leaves, Start.y}, {leaves + 0.6f, Bounce.y}, {leaves + 0.9f, Hit.y}}))
            .show(ball, 0, leaves + 0.9f);
    }
    Label& health = Style::labelOf(target).get<Label>();
    // Timed to the hits by rounding down. The value falls in a straight line from 3.99, so the
    // label reads 3 until just before 2.0, then 2, and 1 from just before 2.2. Starting at 4 would
    // flash a 4, and an eased curve would shift the changes. The third hit, at 2.4, makes the
    // brick swell and vanish instead.
    clip.track(Curve::straight({{1.8f, 3.99f}, {2.4f, 1}}),
               {health, [&health](float left) { health.text = std::to_string(floorToInt(left)); }})
        .scale(target, {{2.4f, 1}, {2.48f, 1.25f}, {2.6f, 0}});
}

void showDescent(Node stage) {
    // Bricks hang on this node so that one track lowers them together, while the floor and the
    // warning stay where they are.
    const Node rows = stage.child("Rows");
    for (int column = -3; column <= 3; ++column)
        addBrick(rows, column, 170, 20 + 2 * column, Palette::Rim);
    for (const int column : {-3, -2, 2})
        addBrick(rows, column, 170 - BrickPitch, 9 + column, Palette::Green);
    addBrick(rows, -2, 170 - 2 * BrickPitch, 4, Palette::Red);
    addFloor(stage, Palette::Red);
    Style::icon(stage, "Down", "icons/down", 64).at(0, -100).tint(Palette::Muted);
    const Node warning = Style::icon(stage, "Warning", "icons/warning", 56).at(-210, FloorY + 44).tint(Palette::Red);
    // Two steps of one row each, with a rest between. The lowest brick goes from 34 to 34 - 136 =
    // -102, so its lower edge is at -133, 37 above the floor. Another step of 68 would cross it,
    // hence the warning from 1.9 on.
    loopOn(stage, 3.2f)
        .moveY(rows, {{0.6f, 0}, {1.0f, -BrickPitch}, {1.6f, -BrickPitch}, {2.0f, -2 * BrickPitch}})
        .fade(warning, {{1.9f, 0}, {2.1f, 1}, {2.4f, 0.3f}, {2.7f, 1}});
}

void showPowerUps(Node stage) {
    constexpr std::array PowerUps{std::pair{"items/quake", "UI_Help_Quake"}, std::pair{"items/balls", "UI_Help_Balls"},
                                  std::pair{"items/lasers", "UI_Help_Lasers"},
                                  std::pair{"items/no-slide", "UI_Help_NoSlide"},
                                  std::pair{"items/retry", "UI_Help_Retry"}};
    // Five rows of 76 with four gaps of 6 take 404 of the stage's 440, so a sixth would not fit at
    // this size.
    const Node list = stage.column("Power-ups", 6);
    for (const auto& [picture, key] : PowerUps) {
        const Node row = list.child("Power-up").size(480, 76);
        Style::icon(row, "Icon", picture, 68).dock(Anchor::Left);
        Style::text(row, "Effect", key, Type::left(Type::sized(Type::Body, 26))).stretch(92, 0, 0, 0);
    }
}

void showStars(Node stage) {
    starArc(stage, "Stars", 3, 100).at(0, 110);
    Style::icon(stage, "Down", "icons/down", 48).at(0, 0).tint(Palette::Muted);
    const auto bar = Style::progressBar(stage, "Bar", {340, 44}, Palette::Gold);
    bar.root.at(-50, -100);
    // Made after the bar, to lie over its right end: the bar reaches x = 120 and the chest starts
    // at 105. It swells at 1.8, when the bar is full.
    const Node chest = Style::icon(stage, "Chest", "items/chest", 130).at(170, -90);
    Image& fill = bar.fill.get<Image>();
    loopOn(stage, 3.0f)
        .track({{0, 0.1f}, {1.8f, 1}}, {fill, [&fill](float amount) { fill.fillAmount = amount; }})
        .scale(chest, {{1.8f, 1}, {2.0f, 1.25f}, {2.3f, 1}});
}

void showSkills(Node stage) {
    const Node steps = stage.row("Steps", 10);
    for (const auto& [picture, key] : {std::pair{"items/stardust", "UI_Help_Stardust"},
                                       {"items/star-key", "UI_Help_StarKey"},
                                       {"icons/tree", "UI_Help_Skills"}}) {
        // An arrow goes before each step but the first, when the row is still empty. Slots, arrows
        // and gaps take 396 + 68 + 40 = 504 of the stage's 540.
        if (steps->childCount() > 0)
            Style::icon(steps, "Arrow", "icons/right", 34).tint(Palette::Muted);
        Style::labelOf(Style::itemSlot(steps, "Step", picture, 132)).get<Label>().text = localized(key);
    }
}

void showBoss(Node stage) {
    const auto health = Style::progressBar(stage, "Health", {360, 26}, Palette::Red);
    health.root.at(0, 186);
    const Node boss = Style::icon(stage, "Boss", "map/boss-large", 170).at(0, 76);
    // Column 0 stays empty, leaving a gap 74 wide for the ball, which is 40, to reach the boss.
    for (const int column : {-3, -2, -1, 1, 2, 3})
        addBrick(stage, column, -50, 30, Palette::Violet);
    addFloor(stage, Palette::Rim);
    Image& fill = health.fill.get<Image>();
    // The ball meets the boss at 0.5, when the boss starts to shrink and the bar to fall. It is
    // back on the floor at 1.0 and rests until the loop restarts at 1.4.
    loopOn(stage, 1.4f)
        .moveY(Style::icon(stage, "Ball", "balls/skin-0", 40),
               Curve::straight({{0, FloorY + 18}, {0.5f, -14}, {1.0f, FloorY + 18}}))
        .scale(boss, {{0.5f, 1}, {0.58f, 0.88f}, {0.8f, 1}})
        .track({{0.5f, 0.8f}, {0.7f, 0.55f}}, {fill, [&fill](float amount) { fill.fillAmount = amount; }});
}

struct Page {
    const char* topic; ///< Its title is "UI_Help_<topic>_Title", its text "UI_Help_<topic>_Text".
    void (*show)(Node stage);
};

// The order here is the order of the pages. A new page needs a line here and its two texts.
constexpr std::array Pages{Page{"Aim", showAiming},  Page{"Descent", showDescent}, Page{"PowerUps", showPowerUps},
                           Page{"Stars", showStars}, Page{"Skills", showSkills},   Page{"Boss", showBoss}};

} // namespace

void addHowToPlay(Node canvas, QuellmoorGame& app) {
    // The title is left empty, because it changes with the page and is handed to the help
    // component below.
    const auto dialog = Style::dialog(canvas, "Help Dialog", "", {620, 800});
    Style::closeCross(dialog);
    app.howToPlayDialogToogle = dialog.toggle;
    auto& help = dialog.root.add<HowToPlayDialog>();
    help.titleLabel = dialog.title;

    for (const auto& [topic, show] : Pages) {
        const Node page = dialog.frame.group(topic).hidden();
        show(Style::well(page, "Stage", StageSize).at(0, 110));
        Style::text(page, "Text", fmt::format("UI_Help_{}_Text", topic)).size(StageSize.x, 130).at(0, -190);
        // Page and title are added together, so one index serves both lists.
        help.pageGroups.push_back(page);
        help.titleList.push_back(fmt::format("UI_Help_{}_Title", topic));
    }

    const Node pager = dialog.frame.child("Pager").anchor(Anchor::Bottom).at(0, 76);
    help.pageLabel = pager.label("Page", "", Type::Number);
    const Node previous = Style::iconButton(pager, "Previous", "icons/left", {help, &HowToPlayDialog::prevPage});
    const Node next = Style::iconButton(pager, "Next", "icons/right", {help, &HowToPlayDialog::nextPage});
    help.prevBtnTouch = previous.at(-150, 0);
    help.prevBtnIcon = Style::iconOf(previous);
    help.nextBtnTouch = next.at(150, 0);
    help.nextBtnIcon = Style::iconOf(next);
}

} // namespace Tarvend::Quellmoor::Scenes
