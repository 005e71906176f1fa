/*
 * Builds the device's own screens, which lie over the game on a canvas of their own in the
 * persistent scene. openBare makes the canvas and its shade, open adds a titled card, and the
 * caller's fill puts texts, fields, choices and buttons into it. A button closes the whole screen
 * before it runs its action, so callers need not close it themselves.
 */
#include "device/SystemScreen.h"

#include "engine/input/BackKeyHandler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Controls.h"

namespace device::SystemScreen {

using namespace engine;

namespace {

constexpr Color Recess = Color::hex(0xE2E5F0);
constexpr float RowHeight = 80;
// Rich text is off so that names typed by players appear as they were typed, markup included.
constexpr TextStyle Body{.size = 26, .color = Ink, .align = TextStyle::Align::Left, .richText = false};

} // namespace

Object& openBare(std::string name, const std::function<void(Node)>& fill) {
    // Capturing by reference is enough, since the recipe is used only within this call.
    const Template recipe = [&](Node screen) {
        screen.named(name).add<Canvas>(CanvasOrder).exclusive = true;
        screen.get<Canvas>().coverScreen();
        screen.box("Shade", Color::hex(0x000000, 0.6f)).stretch().blocking();
        fill(screen);
    };
    return recipe.instantiate(SceneLoader::persistent().root());
}

Object& open(std::string name, const std::string& title, const std::function<void(Node)>& fill) {
    return openBare(std::move(name), [&](Node screen) {
        const Node card = roundedBox(screen, "Card", Paper);
        auto& layout = card.add<LayoutGroup>(LayoutGroup::Flow::Column, 18.0f);
        layout.padding = {36, 36};
        layout.fitWidth = layout.fitHeight = true;
        card.label("Title", title, {.size = 34, .color = Ink, .bold = true, .richText = false}).size(ContentWidth, 56);
        fill(card);
        // Comes after fill, because the card takes its size from the rows that fill has added.
        layout.arrange();
    });
}

// Any part will do, as the search goes up to the canvas, but it must lie within a screen.
// Switching the screen off first makes it inactive at once, whenever the destruction takes effect.
void close(Object& part) {
    Object& screen = part.getInParents<Canvas>()->object();
    screen.setActive(false);
    screen.destroy();
}

Node text(Node card, std::string name, std::string content) {
    TextStyle paragraph = Body;
    paragraph.wrap = true;
    return card.label(std::move(name), std::move(content), paragraph).size(ContentWidth, 0);
}

Node field(Node card, std::string name, std::string content) {
    const Node box = roundedBox(card, std::move(name), Recess).size(ContentWidth, RowHeight);
    const Node label = box.label("Text", "", Body).stretch(20, 4, 20, 4);
    auto& input = box.add<TextInput>();
    input.label = label;
    input.caret = label.box("Caret", Accent).size(3, 32);
    // Set last, once the input has the label and caret to show it with.
    input.setText(std::move(content));
    return box;
}

Node choice(Node card, std::string name, std::string caption) {
    const Node row = card.child(std::move(name)).size(ContentWidth, 60);
    row.label("Caption", std::move(caption), Body).stretch(68, 0, 0, 0);
    // The box is 48 wide and the caption begins at 68, which leaves a gap of 20. The toggle
    // belongs to the row, not to the box.
    const Node box = roundedBox(row, "Box", Recess).size(48).dock(Anchor::Left);
    row.add<Toggle>().checkMark = box.image("Check", Sprite("icons/check")).size(34).tint(Accent);
    return row;
}

Node button(Node card, std::string name, std::string caption, Action onClick, Kind kind) {
    const bool primary = kind == Kind::Primary;
    const Node face = roundedBox(card, std::move(name), primary ? Accent : Recess).size(ContentWidth, RowHeight);
    face.label("Caption", std::move(caption), {.size = 28, .color = primary ? Paper : Ink, .richText = false})
        .stretch(8);
    auto& control = face.add<Button>();
    // Added before the caller's action, so that the action may open another screen after this one
    // has closed.
    control.onClick.add(control, [face] { close(face); });
    control.onClick.add(std::move(onClick));
    return face;
}

Node cancelButton(Node card, std::string name, std::string caption, Action onClick, Kind kind) {
    const Node face = button(card, std::move(name), std::move(caption), std::move(onClick), kind);
    auto& control = face.get<Button>();
    // The back key runs the button's full click, so it closes the screen and cancels just as a
    // press does.
    card->getInParents<Canvas>()->object().add<BackKeyHandler>().onBack = {control, [&control] { control.onClick(); }};
    return face;
}

// Cards, fields, check boxes and buttons share this one sprite and differ in tint and size.
Node roundedBox(Node parent, std::string name, Color color) {
    const Node box = parent.image(std::move(name), Sprite("ui/box")).tint(color);
    box.get<Image>().borderScale = 0.5f;
    return box;
}

} // namespace device::SystemScreen
