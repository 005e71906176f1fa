#pragma once

#include "engine/authoring/Node.h"
#include "scenes/style/Palette.h"
#include "ui/kit/OpenCloseDialog.h"
#include "ui/kit/ToggleControl.h"

/// The pieces from which every screen is made, so that a dialog reads as a short outline:
///
///     const auto dialog = Style::dialog(canvas, "Refill Dialog", "UI_Title_Refill", {600, 560});
///     auto& refill = dialog.root.add<RefillDialog>();
///     refill.toggle = dialog.toggle;
///     Style::closeCross(dialog);
///     Style::text(dialog.frame, "Hint", "UI_RefillHint", Type::Body).size(500, 120).at(0, 60);
///     Node buy = Style::priceButton(dialog.frame, "Buy", {refill, &RefillDialog::OnClickBuy}).at(0, -180);
///     refill.priceLabel = Style::labelOf(buy);
///
/// A `key` names a row of the string table, and a `picture` a file of `assets/pictures`; either may be empty. Each
/// function adds a child at the centre of `parent` and returns it, to be placed and, if need be, resized.
namespace Tarvend::Quellmoor::Scenes::Style {

// Text and pictures

/// A label that shows the key's text.
Node text(Node parent, std::string name, std::string_view key, const TextStyle& style = Type::Body);
/// A picture fitted into a square.
Node icon(Node parent, std::string name, std::string_view picture, float side);

/// The first label, and the first object named "Icon", on or below a piece.
Node labelOf(Node piece);
Node iconOf(Node piece);

// Surfaces, of any size

/// The ground of a dialog.
Node panel(Node parent, std::string name, Vec2 size);
/// Sunk into a panel: behind a list, a reward or a paragraph.
Node well(Node parent, std::string name, Vec2 size);
/// Raised from a panel: a row of a list, an offer.
Node card(Node parent, std::string name, Vec2 size);
/// A dark capsule: behind a count or a timer.
Node pill(Node parent, std::string name, Vec2 size);
/// A flat rounded rectangle; a radius of half its height makes a capsule.
Node roundedBox(Node parent, std::string name, Vec2 size, Color color, float radius = 16);
Node glow(Node parent, std::string name, float side, Color color);
/// Slowly turning beams, for behind a reward. They turn while the game is paused, too.
Node rays(Node parent, std::string name, float side, Color color = Palette::Gold);

// Dialogs

struct Dialog {
    Node root;  ///< Built hidden. Fills the screen and swallows the pointer.
    Node frame; ///< The parent of the content. In a dialog the title covers its top 50 units; keep 36 from the sides.
    Node title; ///< The title's label.
    OpenCloseDialog& toggle;
};

/// A modal dialog: a mask, and a panel of the given size (640 wide at most) under a title ribbon. It may be opened
/// with or without animation.
Dialog dialog(Node parent, std::string name, std::string_view titleKey, Vec2 size);
/// As `dialog`, with neither panel nor ribbon; `title` is an empty label.
Dialog bareDialog(Node parent, std::string name, Vec2 size);
/// The cross at a dialog's corner, named "Close". Without an action it closes the dialog with animation.
Node closeCross(const Dialog& dialog, Action onClick = {});

inline constexpr float HeaderHeight = 120;
/// An opaque view with a header, which holds the title and a back arrow named "Back". `frame` fills the rest of the
/// screen, and the header is `title`'s parent. Without an action the arrow just hides the view.
Dialog fullScreen(Node parent, std::string name, std::string_view titleKey, Action onBack = {});

// Buttons. Each has a `Button`, sinks while it is pressed, and clicks.

enum class Face { Green, Blue, Gold, Red, Grey };

struct ButtonLook {
    std::string_view key{};
    std::string_view icon{}; ///< Stands before the text.
    Face face = Face::Green;
    Vec2 size{280, 92};
};

/// `Style::button(frame, "Retry", {.key = "Btn_Retry", .icon = "icons/restart", .face = Face::Blue}, action)`
Node button(Node parent, std::string name, const ButtonLook& look, Action onClick);
/// Round, with a picture only.
Node iconButton(Node parent, std::string name, std::string_view picture, Action onClick, Face face = Face::Blue,
                float side = 88);
/// A coin and a price, which goes into its `labelOf`.
Node priceButton(Node parent, std::string name, Action onClick, Vec2 size = {280, 92});
/// Pays by a rewarded video.
Node videoButton(Node parent, std::string name, std::string_view key, Action onClick, Vec2 size = {280, 92});

/// The look of a button that takes no presses: for one that is greyed out, or that has a `touchRegion`.
Node buttonFace(Node parent, std::string name, const ButtonLook& look);
/// For a button whose rules change its face's picture: its caption and glyph then take that face's colours.
Node inkFollowsFace(Node button);
/// Makes any object a button.
Node pressable(Node object, Action onClick);
/// An invisible button over all of `face`, which it moves. Hiding it leaves the face standing, but dead.
Node touchRegion(Node face, std::string name, Action onClick);

/// An action that fires a message of the bus: `Style::sends(GameEvents::PauseGame)`.
Action sends(int messageId);

// Controls and displays

/// An on/off switch with a `ToggleControl`. A click only calls the action, which is what moves the switch.
Node toggleSwitch(Node parent, std::string name, Action onClick);
/// A box with a `Toggle`.
Node checkBox(Node parent, std::string name);

/// One tab of a row. Its child "On" is the look of the chosen tab, and starts hidden.
Node tab(Node parent, std::string name, std::string_view key, Vec2 size, Action onClick);

struct ProgressBar {
    Node root;
    Node fill;  ///< Its image's `fillAmount` starts at 0.
    Node label; ///< Centred on the bar; starts empty.
};
ProgressBar progressBar(Node parent, std::string name, Vec2 size, Color color = Palette::Green);

/// A capsule with a currency's picture at its left end and the amount in its `labelOf`.
Node currency(Node parent, std::string name, std::string_view picture, float width = 180);
/// A picture and a number side by side, without a ground: "(coin) x20".
Node amount(Node parent, std::string name, std::string_view picture, float height = 48);
/// A square tile with an item's picture (`iconOf`) and its amount (`labelOf`).
Node itemSlot(Node parent, std::string name, std::string_view picture = {}, float side = 128);
/// A red dot on the parent's upper right corner, with a count or a mark in its `labelOf`.
Node badge(Node parent, std::string name, std::string text = {});

struct ScrollList {
    Node root;    ///< Has the `ScrollView`, and clips.
    Node content; ///< A column (or a grid) that hangs from the top and grows with its children.
};
ScrollList scrollList(Node parent, std::string name, Vec2 size, float spacing = 12, int columns = 1);

/// A field with a `TextInput`.
Node textField(Node parent, std::string name, std::string_view placeholderKey, Vec2 size, bool multiline = false);

} // namespace Tarvend::Quellmoor::Scenes::Style
