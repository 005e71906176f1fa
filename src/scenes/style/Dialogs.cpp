/*
 * Builds the frames into which dialogs and full-screen views put their content. `modal` makes a
 * hidden root with a mask, a frame and an `OpenCloseDialog` that is given both; `dialog` adds a
 * panel and ribbon, and `bareDialog` only an empty title. `fullScreen` makes its own root, with an
 * opaque backdrop and a header instead of a mask. The returned `Dialog` refers to the toggle on
 * its root, so it must not be used after that root is gone.
 */
#include "scenes/style/Style.h"

namespace Tarvend::Quellmoor::Scenes::Style {

namespace {

constexpr Color MaskColor = Color::hex(0x05071A, 0.84f);

Node hiddenRoot(Node parent, std::string name) {
    return parent.group(std::move(name)).hidden();
}

Node titleRibbon(Node frame, std::string_view titleKey) {
    constexpr float RoomForTheCross = 150;
    // Reads the frame's width, so the frame must have its size already. A frame 600 wide gets the
    // full 440; one 500 wide gets 350, which leaves 75 on each side.
    const float width = std::min(440.0f, frame->size().x - RoomForTheCross);
    const Node ribbon = frame.image("Ribbon", Sprite("ui/ribbon")).size(width, 96).anchor(Anchor::Top).at(0, -2);
    return text(ribbon, "Title", titleKey, Type::sized(Type::Title, 36)).stretch(54, 10, 54, 18);
}

/// The mask and an empty frame, which `OpenCloseDialog` moves and fades.
Dialog modal(Node parent, std::string name, Vec2 size) {
    const Node root = hiddenRoot(parent, std::move(name));
    auto& toggle = root.add<OpenCloseDialog>();
    toggle.maskImg = root.box("Mask", MaskColor).stretch().blocking();
    // The fade ends at the mask's own alpha; both come from `MaskColor`, so they cannot drift
    // apart.
    toggle.targetAlpha = MaskColor.a;
    const Node frame = root.child("Frame").size(size);
    toggle.frameTr = frame;
    toggle.alphaControl = frame.add<CanvasGroup>();
    // The title field holds the frame only until `dialog` or `bareDialog` puts its label there.
    return {root, frame, frame, toggle};
}

} // namespace

Dialog dialog(Node parent, std::string name, std::string_view titleKey, Vec2 size) {
    Dialog made = modal(parent, std::move(name), size);
    // A child of the frame, so that it moves and fades with the content.
    panel(made.frame, "Panel", size).stretch();
    made.title = titleRibbon(made.frame, titleKey);
    return made;
}

Dialog bareDialog(Node parent, std::string name, Vec2 size) {
    Dialog made = modal(parent, std::move(name), size);
    made.title = made.frame.label("Title", "", Type::Title).anchor(Anchor::Top);
    return made;
}

Node closeCross(const Dialog& dialog, Action onClick) {
    if (!onClick)
        onClick = {dialog.toggle, &OpenCloseDialog::close};
    return iconButton(dialog.frame, "Close", "icons/close", onClick, Face::Red, 72)
        .anchor(Anchor::TopRight)
        .at(-18, -18);
}

Dialog fullScreen(Node parent, std::string name, std::string_view titleKey, Action onBack) {
    const Node root = hiddenRoot(parent, std::move(name));
    auto& toggle = root.add<OpenCloseDialog>();
    root.image("Backdrop", Sprite("ui/backdrop")).stretch().blocking();
    const Node frame = root.child("Frame").stretch(0, HeaderHeight, 0, 0);
    toggle.frameTr = frame;
    // Read after the stretch, since the room left for the header shifts the frame from the centre
    // of the screen.
    toggle.insidePosition = frame->anchoredPosition();

    const Node header =
        root.box("Header", Palette::Panel).size(Screen::Width, HeaderHeight).dock(Anchor::Top).blocking();
    header.box("Rim", Palette::Rim).size(Screen::Width, 3).dock(Anchor::Bottom);
    // Hangs below the header: its top edge is fixed to the header's bottom edge, so it falls on
    // the content.
    header.image("Shadow", Sprite("ui/fade"))
        .size(Screen::Width, 14)
        .anchor(Anchor::Bottom)
        .pivot(Anchor::Top)
        .tint(Palette::Night.withAlpha(0.45f));
    if (!onBack)
        onBack = {toggle, &OpenCloseDialog::closeShopImmediatly};
    iconButton(header, "Back", "icons/back", onBack, Face::Blue, 80).anchor(Anchor::Left).at(64, 0);
    return {root, frame, text(header, "Title", titleKey, Type::Title), toggle};
}

} // namespace Tarvend::Quellmoor::Scenes::Style
