#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// Shows and hides the dialog whose root it sits on, and keeps the app's stack of open dialogs. It animates on
/// unscaled time. While a dialog slides out, it swallows input and acts on none.
class OpenCloseDialog : public Component {
public:
    Ref<Object> frameTr;
    Ref<CanvasGroup> alphaControl; ///< Optional.
    Ref<Image> maskImg;            ///< Optional.
    bool fadeMaskImage = true;
    float targetAlpha = 0.9f;
    Vec2 insidePosition{};

    Event<> OnOpenComplete;
    Event<> PrecloseTasks; ///< Raised by `closeImmediately` only.
    Event<> OnCloseComplete;

    void open();
    void close();
    void openImmediately();
    /// Raises its events even when the dialog is closed already.
    void closeImmediately();

    /// For full-screen views: no animation and no events.
    void openShopImmediately();
    void closeShopImmediatly();

    bool isOpen() const { return object().active(); }
    bool isClosing() const { return _closing; }

private:
    void show();
    void leaveStack();
    void setClosing(bool closing);
    void pose(float slide, float contentAlpha);
    void finishClosing();

    bool _closing = false;
};

/// Puts one of a dialog's actions off until the dialog has closed: a button calls `setFlag`, the close `check`.
class DoStuffAfterClosing : public Component {
public:
    struct Entry {
        int idx = 0;
        Action toPerform;
    };
    std::vector<Entry> actionList;

    void setFlag(int idx) { _pendingActionIdx = idx; }
    void clearFlag() { _pendingActionIdx = None; }
    void check();

private:
    static constexpr int None = -1;
    int _pendingActionIdx = None;
};

} // namespace Tarvend::Quellmoor::inline UI
