/*
 * Holds small pieces that several menu builders share: edge buttons, padlocks, the column layout
 * of dialogs and star arcs.
 */
#include "scenes/menus/MenuParts.h"

namespace Tarvend::Quellmoor::Scenes {

Node sideButton(Node parent, std::string name, Side side, int row, std::string_view picture, std::string_view key,
                Action onClick) {
    constexpr float FromEdge = 58, FirstRow = 250, RowHeight = 132;
    // Rows go down from the top corner: row 0 lies at -250 and row 2 at -514. The right side
    // mirrors the distance from the edge.
    const Node root = parent.child(std::move(name))
                          .size(100, 116)
                          .anchor(side == Side::Left ? Anchor::TopLeft : Anchor::TopRight)
                          .at(side == Side::Left ? FromEdge : -FromEdge, -FirstRow - row * RowHeight);
    const Node frame = root.image("Button Frame", Sprite("map/medallion")).size(92).at(0, 10);
    Style::icon(frame, "Image", picture, 66).at(0, 4);
    const Node caption = Style::pill(root, "Caption", {104, 30}).at(0, -38);
    Style::text(caption, "Label", key, Type::sized(Type::Heading, 19)).stretch(8, 0, 8, 0);
    return Style::pressable(root, std::move(onClick));
}

Node padlock(Node button) {
    const Node disc = button.image("Lock", Sprite("map/medallion")).size(40).anchor(Anchor::TopRight).at(-14, -16);
    Style::icon(disc, "Icon", "icons/lock", 22).at(0, 1);
    return disc;
}

void stackContent(const Style::Dialog& dialog, float spacing) {
    constexpr float Margin = 44, RoomForTitle = 22;
    // Whatever the frame already holds, such as its title, keeps its own place. Call this once,
    // before adding content; a second call would take the existing rows out of the column.
    for (Object* decoration : dialog.frame->children())
        decoration->add<LayoutElement>().ignored = true;
    auto& stack = dialog.frame.add<LayoutGroup>(LayoutGroup::Flow::Column, spacing);
    stack.fitHeight = true;
    stack.padding = {0, Margin};
    // Joins the column first, and the spacing after it counts too: with a spacing of 18 it is 4
    // high, which makes 22 in all.
    dialog.frame.child("Below Title").size(1, std::max(0.0f, RoomForTitle - spacing));
}

Node starArc(Node parent, std::string name, int filled, float starSize) {
    const Node arc = parent.child(std::move(name));
    // The middle star comes last so that, being larger, it overlaps its neighbours. Filling still
    // runs from left to right: with two filled, 0 and 1 are lit.
    for (const int i : {0, 2, 1}) {
        const float side = i - 1.0f;
        Style::icon(arc, "Star", i < filled ? "ui/star-on" : "ui/star-off", starSize * (i == 1 ? 1.12f : 1.0f))
            .at(side * starSize * 0.86f, std::abs(side) * starSize * 0.24f)
            .angle(side * 16);
    }
    return arc;
}

} // namespace Tarvend::Quellmoor::Scenes
