#pragma once

#include "engine/authoring/Node.h"
#include "engine/base/Callback.h"

/// The plain look of the phone's own screens, which lie above the game and stop it while they show. The phone speaks
/// Chinese, and has no share in the game's string table.
///
///     SystemScreen::open("Sign In", "登录", [&](Node card) {
///         SystemScreen::text(card, "Hint", "...");
///         SystemScreen::button(card, "Continue", "继续", {this, &Account::signIn});
///         SystemScreen::cancelButton(card, "Cancel", "取消", {});
///     });
namespace device::SystemScreen {

inline constexpr int CanvasOrder = 1000;
inline constexpr float ContentWidth = 520;

inline constexpr engine::Color Paper = engine::Color::hex(0xF5F6FA);
inline constexpr engine::Color Ink = engine::Color::hex(0x1D2130);
inline constexpr engine::Color Accent = engine::Color::hex(0x3D5AFE);

/// Shows a card with a title, which outlasts scene loads. What `fill` adds to the card is stacked from the top.
engine::Object& open(std::string name, const std::string& title, const std::function<void(engine::Node card)>& fill);
/// The same, without a card: `fill` gets the whole screen.
engine::Object& openBare(std::string name, const std::function<void(engine::Node screen)>& fill);
/// Closes the screen that this object is, or is part of.
void close(engine::Object& part);

/// A paragraph, as high as it needs to be.
engine::Node text(engine::Node card, std::string name, std::string content);
/// A field with a `TextInput`.
engine::Node field(engine::Node card, std::string name, std::string content);
/// A row with a `Toggle`.
engine::Node choice(engine::Node card, std::string name, std::string caption);

enum class Kind { Primary, Plain };
/// A click closes the screen, then calls the action, while the screen's fields can still be read.
engine::Node button(engine::Node card, std::string name, std::string caption, engine::Action onClick,
                    Kind kind = Kind::Primary);
/// The screen's way out: a button that the back key clicks too. A screen without one ignores that key.
engine::Node cancelButton(engine::Node card, std::string name, std::string caption, engine::Action onClick,
                          Kind kind = Kind::Plain);

engine::Node roundedBox(engine::Node parent, std::string name, engine::Color color);

} // namespace device::SystemScreen
