/*
 * Covers and uncovers the screen by tweening either the mask's colour or the scale of an iris. The
 * overloads without a handler go through easeColor and easeIris and raise an event at the end.
 * Those with a handler go through fade and cut, which keep the handler and the wish to switch off
 * in fields until complete uses them.
 */
#include "ui/kit/FadingMask.h"

#include "ui/kit/Transition.h"

namespace Tarvend::Quellmoor::inline UI {

void FadingMask::fadeOut(float duration) {
    easeColor(inColor, outColor, duration).onEnd(this, [this] { OnFadeOutComplete(); });
}

void FadingMask::fadeIn(float duration, bool autoTurnOff) {
    easeColor(outColor, inColor, duration).onEnd(this, [this, autoTurnOff] {
        // Switched off before the event, so that a listener which starts another transition finds
        // its mask left on.
        if (autoTurnOff)
            mask->object().setActive(false);
        OnFadeInComplete();
    });
}

void FadingMask::cutOut(float duration) {
    // The hole shrinks from initialCutOutScale, 3 by default, down to nothing.
    easeIris(initialCutOutScale, 0.0f, duration).onEnd(this, [this] {
        showIris(false);
        OnFadeOutComplete();
    });
}

void FadingMask::cutIn(float duration, bool autoTurnOff) {
    easeIris(0.0f, initialCutOutScale, duration).onEnd(this, [this, autoTurnOff] {
        if (autoTurnOff) {
            mask->object().setActive(false);
            showIris(false);
        }
        OnFadeInComplete();
    });
}

void FadingMask::fadeOut(float duration, Action onCompletionHandler, bool turnOffOnCompletion) {
    fade(inColor, outColor, duration, std::move(onCompletionHandler), turnOffOnCompletion);
}

void FadingMask::fadeIn(float duration, Action onCompletionHandler, bool turnOffOnCompletion) {
    fade(outColor, inColor, duration, std::move(onCompletionHandler), turnOffOnCompletion);
}

void FadingMask::cutOut(float duration, Action onCompletionHandler, bool turnOffOnCompletion) {
    cut(initialCutOutScale, 0.0f, duration, std::move(onCompletionHandler), turnOffOnCompletion);
}

void FadingMask::cutIn(float duration, Action onCompletionHandler, bool turnOffOnCompletion) {
    cut(0.0f, initialCutOutScale, duration, std::move(onCompletionHandler), turnOffOnCompletion);
}

Tween& FadingMask::easeColor(Color from, Color to, float duration) {
    mask->object().setActive(true);
    setMaskColor(from);
    return tween(mask->object(), duration).ease(fadingCurve).onStep(this, [this, from, to](float t) {
        setMaskColor(lerp(from, to, t));
    });
}

Tween& FadingMask::easeIris(float from, float to, float duration) {
    mask->object().setActive(true);
    setMaskColor(inColor);
    showIris(true);
    // tweenScale is given only the target, so the starting scale has to be set first.
    cutOutMaskTr->setLocalScale(from);
    return tweenScale(*cutOutMaskTr, Vec3(to), duration).ease(fadingCurve).unscaled();
}

void FadingMask::fade(Color from, Color to, float duration, Action handler, bool turnOff) {
    object().setActive(true);
    // An earlier fade would go on writing the colour, and its end would run the handler stored
    // below.
    cancelTweens(object());
    _completionHandler = std::move(handler);
    // A very short fade takes its final colour at once, and the handler runs before this call
    // returns.
    if (isInstant(duration)) {
        setMaskColor(to);
        return complete(turnOff);
    }
    _autoDisable = turnOff;
    tween(object(), duration)
        .unscaled()
        .onStep(this, [this, from, to](float t) { setMaskColor(lerp(from, to, t)); })
        .onEnd(this, [this] { complete(_autoDisable); });
}

void FadingMask::cut(float from, float to, float duration, Action handler, bool turnOff) {
    object().setActive(true);
    setMaskColor(inColor);
    showIris(!isInstant(duration));
    // Done for the instant case too, so that no older iris tween can complete the new handler.
    cancelTweens(*cutOutMaskTr);
    _completionHandler = std::move(handler);
    if (isInstant(duration))
        return complete(turnOff);
    _autoDisable = turnOff;
    cutOutMaskTr->setLocalScale(from);
    tweenScale(*cutOutMaskTr, Vec3(to), duration).unscaled().onEnd(this, [this] {
        setMaskColor(outColor);
        showIris(false);
        complete(_autoDisable);
    });
}

void FadingMask::showIris(bool shown) {
    cutOutBGTr->setActive(shown);
    cutOutMaskTr->setActive(shown);
}

void FadingMask::complete(bool turnOff) {
    // Comes before the handler, so that a transition begun by the handler can activate the object
    // again.
    object().setActive(!turnOff);
    // Taken first, so that the handler may begin the next transition.
    std::exchange(_completionHandler, nullptr)();
}

} // namespace Tarvend::Quellmoor::inline UI
