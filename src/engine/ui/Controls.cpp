/*
 * Turns pointer and typing calls into state changes and events for buttons, toggles and text
 * fields. A single shared reference holds the focused text field, so focusing one ends the edit of
 * another. Edits by typing and erasing go through setText, which updates the display before it
 * raises the change event.
 */
#include "engine/ui/Controls.h"

#include "engine/io/Utf8.h"
#include "engine/render/Label.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

constexpr float CaretBlinkPeriod = 1.0f;

Ref<TextInput> focusedField;

} // namespace

void Button::pointerDown(Vec2) {
    _pressed = interactable;
    if (_pressed)
        onPress();
}

void Button::pointerUp(Vec2) {
    // A release is reported only for a press that was accepted, even if the button has stopped
    // being interactable since.
    if (std::exchange(_pressed, false))
        onRelease();
}

void Button::pointerClick(Vec2) {
    if (interactable)
        onClick();
}

void Toggle::setOn(bool on) {
    if (std::exchange(_on, on) == on)
        return;
    showState();
    onValueChanged(on);
}

void Toggle::onCreate() {
    showState();
}

void Toggle::showState() {
    if (checkMark)
        checkMark->setActive(_on);
}

TextInput* TextInput::focused() {
    return focusedField.get();
}

void TextInput::focus() {
    if (focusedField && focusedField != this)
        focusedField->endEdit();
    focusedField = this;
}

void TextInput::endEdit() {
    if (focusedField != this)
        return;
    // Focus is given up before the event, so a handler that calls endEdit again does nothing. The
    // handler gets a copy, which stays the same if it changes the field's text.
    focusedField = nullptr;
    onEndEdit(std::string(_text));
}

void TextInput::setText(std::string text) {
    if (text == _text)
        return;
    // Copied, not moved, because the event below still needs the argument.
    _text = text;
    showText();
    onValueChanged(text);
}

void TextInput::type(std::string_view typed) {
    std::u32string characters = Utf8::decode(_text);
    for (const char32_t code : Utf8::decode(typed)) {
        // Control characters below the space and U+007F are dropped; a line break passes only in a
        // multiline field.
        const bool allowed = (code >= U' ' && code != U'\x7F') || (multiline && code == U'\n');
        // The limit counts code points, not bytes. With a limit of 5 and 4 present, typing "abc"
        // adds only "a". setText itself applies no limit.
        if (allowed && (characterLimit == 0 || std::ssize(characters) < characterLimit))
            characters += code;
    }
    setText(Utf8::encode(characters));
}

void TextInput::eraseLast() {
    const std::u32string characters = Utf8::decode(_text);
    if (!characters.empty())
        setText(Utf8::encode(characters.substr(0, characters.size() - 1)));
}

void TextInput::enter() {
    if (multiline)
        type("\n");
    else
        endEdit();
}

void TextInput::onCreate() {
    showText();
}

void TextInput::onDisable() {
    // Disabling drops the focus without raising onEndEdit.
    if (focusedField == this)
        focusedField = nullptr;
}

void TextInput::onLateUpdate() {
    if (!caret)
        return;
    // Visible for the first 0.6 s of each 1 s period.
    caret->setActive(focusedField == this && repeat(Time::unscaled(), CaretBlinkPeriod) < 0.6f * CaretBlinkPeriod);
    if (caret->active())
        caret->setLocalPosition(label->endOfText());
}

void TextInput::showText() {
    if (label) {
        label->style.richText = false;
        label->text = _text;
    }
    if (placeholder)
        placeholder->setActive(_text.empty());
}

} // namespace engine
