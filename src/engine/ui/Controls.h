#pragma once

#include "engine/base/Callback.h"
#include "engine/ui/Pointer.h"

#include <string>

namespace engine {

class Label;

/// Raises events for presses on its object's rectangle. It has no look of its own.
class Button : public Component, public PointerHandler {
public:
    /// When false, the button swallows presses.
    bool interactable = true;
    Event<> onPress;
    Event<> onRelease;
    Event<> onClick;

    void pointerDown(Vec2) override;
    void pointerUp(Vec2) override;
    void pointerClick(Vec2) override;

private:
    bool _pressed = false;
};

/// A check box: each click flips it.
class Toggle : public Component, public PointerHandler {
public:
    Ref<Object> checkMark; ///< Active while the toggle is on.
    Event<bool> onValueChanged;

    bool isOn() const { return _on; }
    void setOn(bool on);

    void pointerClick(Vec2) override { setOn(!_on); }

private:
    void onCreate() override;
    void showState();

    bool _on = false;
};

/// A text field. A click gives it the focus; Enter, Escape or a press elsewhere takes it away. Ctrl+V pastes.
class TextInput : public Component, public PointerHandler {
public:
    Ref<Label> label;        ///< Shows the text, never as rich text.
    Ref<Object> placeholder; ///< Active while the text is empty.
    Ref<Object> caret;       ///< A child of the label's object; blinks at the end of the text.
    int characterLimit = 0;  ///< None when 0.
    bool multiline = false;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    void setText(std::string text);

    /// The field that has the focus, or null.
    static TextInput* focused();
    void focus();
    void endEdit();

    void type(std::string_view typed);
    void eraseLast();
    void enter();

    void pointerClick(Vec2) override { focus(); }

private:
    void onCreate() override;
    void onDisable() override;
    void onLateUpdate() override;
    void showText();

    std::string _text;
};

} // namespace engine
