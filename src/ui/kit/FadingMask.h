#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// The full-screen cover that hides scene changes, by a colour fade or by an iris. "Out" covers the screen and "in"
/// uncovers it.
class FadingMask : public Component {
public:
    Ref<Image> mask;
    Color inColor = Color::clear();
    Color outColor = Color::black();
    Curve fadingCurve;
    Ref<Object> cutOutBGTr;
    Ref<Object> cutOutMaskTr; ///< The hole of the iris.
    float initialCutOutScale = 3.0f;
    Event<> OnFadeOutComplete;
    Event<> OnFadeInComplete;

    // Eased by `fadingCurve`; they report through the two events. The two fades follow game time.
    void fadeOut(float duration);
    void fadeIn(float duration, bool autoTurnOff);
    void cutOut(float duration);
    void cutIn(float duration, bool autoTurnOff);

    // Linear, on unscaled time, and applied at once when very short. One handler is pending at a time.
    void fadeOut(float duration, Action onCompletionHandler, bool turnOffOnCompletion);
    void fadeIn(float duration, Action onCompletionHandler, bool turnOffOnCompletion);
    void cutOut(float duration, Action onCompletionHandler, bool turnOffOnCompletion);
    void cutIn(float duration, Action onCompletionHandler, bool turnOffOnCompletion);

    void setMaskColor(Color targetColor) { mask->color = targetColor; }

private:
    Tween& easeColor(Color from, Color to, float duration);
    Tween& easeIris(float from, float to, float duration);
    void fade(Color from, Color to, float duration, Action handler, bool turnOff);
    void cut(float from, float to, float duration, Action handler, bool turnOff);
    void showIris(bool shown);
    void complete(bool turnOff);

    Action _completionHandler;
    bool _autoDisable = false;
};

} // namespace Tarvend::Quellmoor::inline UI
