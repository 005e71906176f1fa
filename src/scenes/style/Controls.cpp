/*
 * Makes the controls that can be pressed, typed into or scrolled. Most buttons have two layers: a
 * root, which the caller places, and a child named "Face", which shrinks under the finger. `wire`
 * joins a region that takes the presses to the object that moves, and the buttons, tabs and
 * switches here get their press effect, click sound and action through it. A face's colours and
 * the names of its pictures come from `lookOf`, so that a button and its later recolouring by
 * `inkFollowsFace` agree.
 */
#include "core/App.h"
#include "scenes/style/Style.h"
#include "ui/kit/ButtonInk.h"
#include "ui/kit/effects/PressEffects.h"

namespace Tarvend::Quellmoor::Scenes::Style {

namespace {

// A button 92 high has a lip of 92 x 0.09 = 8.28 units.
constexpr float LipShare = 0.09f; ///< Of a button's height: the darker edge below its face.

// The name completes the picture names "ui/button-..." and "ui/round-...", so a face needs a
// picture of each kind. The ink is the outline of its caption.
struct FaceLook {
    std::string_view name;
    Color ink;
};

FaceLook lookOf(Face face) {
    // There is no `default`, so that a compiler can warn when a new face is not handled. Grey
    // leaves the switch and takes the return below it.
    switch (face) {
    case Face::Green: return {"green", Color::hex(0x0F7A4E)};
    case Face::Blue: return {"blue", Color::hex(0x2A38A8)};
    case Face::Gold: return {"gold", Color::hex(0xA85C08)};
    case Face::Red: return {"red", Color::hex(0x9E1F38)};
    case Face::Grey: break;
    }
    return {"grey", Color::hex(0x32375C)};
}

Color contentColor(Face face) {
    return face == Face::Grey ? Color::hex(0xC3C9EA) : Color::white();
}

void playClick() {
    // A click stays silent, and its action still runs, when there is no game or no audio player.
    if (const auto& app = QuellmoorGame::Instance; app && app->audioPlayer)
        app->audioPlayer->playOnce(soundKey("click"));
}

/// Presses on `region` move `moved`.
Node wire(Node region, Node moved, Action onClick) {
    // The effect sits on the object that moves, while the `Button` sits on the region. The two may
    // be the same object, as in `pressable`.
    auto& effect = moved.add<PressReleaseScaleEffect>();
    effect.targetTrList = {moved};
    effect.pressedScale = 0.93f;
    effect.changeColorOnPress = false;

    auto& button = region.add<Button>();
    button.onPress.add(effect, &PressEffect::onPressed);
    button.onRelease.add(effect, &PressEffect::onReleased);
    // Listeners are added in this order: the sound, then the caller's action.
    button.onClick.add(playClick);
    button.onClick.add(std::move(onClick));
    return region;
}

/// Only the face moves, so that the button's own place and scale stay its owner's.
Node wireFace(Node root, Action onClick) {
    // Relies on a child named "Face", which `buttonFace` and `iconButton` both make.
    return wire(root, root.find("Face"), std::move(onClick));
}

void addContent(Node face, const ButtonLook& look) {
    const float height = look.size.y;
    // The text grows with the button up to 34: a height of 64 gives 24.32, and a height of 92
    // would give 34.96 and is held at 34.
    const TextStyle style{.size = std::min(34.0f, height * 0.38f),
                          .color = contentColor(look.face),
                          .bold = true,
                          .outline = 0.07f,
                          .outlineColor = lookOf(look.face).ink};
    const float lip = height * LipShare;
    if (look.icon.empty()) {
        // The bottom margin equals the lip, which centres the caption on the visible face and not
        // on the whole picture.
        text(face, "Label", look.key, style).stretch(height / 5, 0, height / 5, lip);
        return;
    }
    // Pictures under "icons/" are glyphs, which take the caption's colour. Others, such as the
    // coin, keep their own colours and are drawn a little larger: at a height of 92, 51.5 units
    // against 42.3.
    const bool isGlyph = look.icon.starts_with("icons/");
    // Raised by half the lip, which puts the row at the same height as a caption without an icon.
    const Node content = face.row("Content", height / 9).at(0, lip / 2);
    const Node picture = icon(content, "Icon", look.icon, height * (isGlyph ? 0.46f : 0.56f));
    if (isGlyph)
        picture.tint(contentColor(look.face));
    text(content, "Label", look.key, style);
}

} // namespace

Node buttonFace(Node parent, std::string name, const ButtonLook& look) {
    const Node root = parent.child(std::move(name)).size(look.size);
    const Sprite sprite(fmt::format("ui/button-{}", lookOf(look.face).name));
    const Node face = root.image("Face", sprite).stretch();
    // Scales the sliced borders with the height, so that the corners keep their shape: a picture
    // 184 high on a button 92 high gets 0.5.
    face.get<Image>().borderScale = look.size.y / sprite.size().y;
    addContent(face, look);
    return root;
}

// Collects the labels and glyphs that are on the face at the time of the call, so the button's
// content must be complete by then. What is added later, or outside "Face", does not follow.
Node inkFollowsFace(Node button) {
    auto& ink = button.add<ButtonInk>();
    const Node face = button.find("Face");
    ink.faceImg = face.get<Image>();
    for (Label* label : face->getAllWithin<Label>())
        ink.labels.emplace_back(*label);
    for (Image* picture : face->getAllWithin<Image>())
        if (picture->sprite.name().starts_with("icons/"))
            ink.glyphs.emplace_back(*picture);
    // One entry for each face, found by its picture. A face that is missing from this list would
    // have no colours to switch to.
    for (const Face look : {Face::Green, Face::Blue, Face::Gold, Face::Red, Face::Grey})
        ink.inks.push_back(
            {Sprite(fmt::format("ui/button-{}", lookOf(look).name)), contentColor(look), lookOf(look).ink});
    return button;
}

Node button(Node parent, std::string name, const ButtonLook& look, Action onClick) {
    return wireFace(buttonFace(parent, std::move(name), look), std::move(onClick));
}

Node iconButton(Node parent, std::string name, std::string_view picture, Action onClick, Face face, float side) {
    const Node root = parent.child(std::move(name)).size(side);
    const Node disc = root.image("Face", Sprite(fmt::format("ui/round-{}", lookOf(face).name))).stretch();
    // The small lift allows for the darker lower edge: at a side of 88, the picture is 47.5 wide
    // and 3.08 above the centre.
    icon(disc, "Icon", picture, side * 0.54f).at(0, side * 0.035f).tint(contentColor(face));
    return wireFace(root, std::move(onClick));
}

Node priceButton(Node parent, std::string name, Action onClick, Vec2 size) {
    // Without a key the caption starts empty, for the owner to fill in with the price; the face is
    // the default green.
    return button(parent, std::move(name), {.icon = "items/coin", .size = size}, std::move(onClick));
}

Node videoButton(Node parent, std::string name, std::string_view key, Action onClick, Vec2 size) {
    return button(parent, std::move(name), {key, "icons/video", Face::Gold, size}, std::move(onClick));
}

Node pressable(Node object, Action onClick) {
    // Region and moved object are the same here, so a press changes the scale of the object
    // itself. An owner that animates that scale would compete with the effect.
    return wire(object, object, std::move(onClick));
}

Node touchRegion(Node face, std::string name, Action onClick) {
    // The region is a child of the face that it moves, so it shrinks together with it.
    return wire(face.group(std::move(name)), face, std::move(onClick));
}

Action sends(int messageId) {
    // The game is looked up at the click and not when the action is made, so a screen can be built
    // first; by the click the game must exist.
    return Action::unowned([messageId] { QuellmoorGame::Instance->quickEvent({messageId}); });
}

Node toggleSwitch(Node parent, std::string name, Action onClick) {
    constexpr float KnobTravel = 28;
    const Node root = parent.child(std::move(name)).size(112, 64);
    auto& control = root.add<ToggleControl>();
    control.offBgObj = root.image("Off", Sprite("ui/switch-off"));
    control.onBgObj = root.image("On", Sprite("ui/switch-on"));
    control.yesObj = icon(root, "Yes", "icons/check", 26).at(-24, 0);
    control.noObj = icon(root, "No", "icons/close", 22).at(24, 0).tint(Palette::Muted.withAlpha(0.6f));
    // Added last, so that the knob slides over the two marks. When on, it stands at +28 and covers
    // the "No" side at +24, which leaves the check at -24 in view.
    control.sliderTr = root.image("Knob", Sprite("ui/knob"));
    control.onAnchorPt = {KnobTravel, -1};
    control.offAnchorPt = {-KnobTravel, -1};
    // Needs the fields above, as it brings the parts into the off state.
    control.setToggle(false);
    return pressable(root, std::move(onClick));
}

Node checkBox(Node parent, std::string name) {
    const Node root = well(parent, std::move(name), {56, 56});
    root.get<Image>().borderScale = 0.6f;
    root.image("Rim", Sprite("ui/frame")).stretch().tint(Palette::Rim).get<Image>().borderScale = 0.6f;
    root.add<Toggle>().checkMark = icon(root, "Check", "icons/check", 38).tint(Palette::Green);
    return root;
}

Node tab(Node parent, std::string name, std::string_view key, Vec2 size, Action onClick) {
    const Node root = parent.image(std::move(name), Sprite("ui/tab-off")).size(size);
    // Added before the label, which therefore stays readable on top of the chosen look.
    root.image("On", Sprite("ui/tab-on")).stretch().hidden();
    text(root, "Label", key, Type::sized(Type::Heading, 28)).stretch(12, 0, 12, 0);
    return pressable(root, std::move(onClick));
}

ScrollList scrollList(Node parent, std::string name, Vec2 size, float spacing, int columns) {
    const Node root = parent.child(std::move(name)).size(size).clipped();
    // A column count of 1 or less gives a plain column.
    const Node content = columns > 1 ? root.grid("Content", columns, Vec2(spacing)) : root.column("Content", spacing);
    content.dock(Anchor::Top).get<LayoutGroup>().padding = {0, spacing};
    root.add<ScrollView>().content = content;
    return {root, content};
}

Node textField(Node parent, std::string name, std::string_view placeholderKey, Vec2 size, bool multiline) {
    TextStyle style = Type::left(multiline ? Type::top(Type::Body) : Type::Body);
    // `Type::Body` wraps by default, so a field of one line has to turn that off.
    style.wrap = multiline;
    style.richText = false;
    const float side = 22, edge = multiline ? 18.0f : 4.0f;

    const Node root = well(parent, std::move(name), size);
    root.image("Rim", Sprite("ui/frame")).stretch().tint(Palette::Rim.withAlpha(0.55f));
    const Node label = root.label("Text", "", style).stretch(side, edge, side, edge);
    auto& input = root.add<TextInput>();
    input.multiline = multiline;
    input.label = label;
    // A child of the label, 28 x 1.15 = 32.2 units high for the size of `Type::Body`.
    input.caret = label.box("Caret", Palette::Cyan).size(3, style.size * 1.15f);
    // Has the margins and style of the typed text, apart from the colour, so that the first letter
    // appears where the hint began.
    input.placeholder = text(root, "Placeholder", placeholderKey, Type::coloured(style, Palette::Muted.withAlpha(0.6f)))
                            .stretch(side, edge, side, edge);
    return root;
}

} // namespace Tarvend::Quellmoor::Scenes::Style
