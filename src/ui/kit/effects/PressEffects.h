#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// What a button does under the finger. All of these run on unscaled time.
class PressEffect : public Component {
public:
    virtual void onPressed() = 0;
    virtual void onReleased() = 0;

protected:
    void stopSpring() const {
        if (_spring)
            _spring->cancel();
    }

    Ref<Tween> _spring;
};

/// Shrinks its targets and darkens its own image, then springs back.
class PressReleaseScaleEffect : public PressEffect {
public:
    std::vector<Ref<Object>> targetTrList;
    float pressedScale = 0.95f;
    Vec3 scaleAxis{1.0f};
    float scaleUpTime = 0.3f;
    bool changeColorOnPress = true;

    void onPressed() override;
    void onReleased() override;

private:
    Image* darkenedImage() const;
    void scaleTargets(Vec3 scale) const;

    std::optional<Color> _oldColor;
};

/// Gives an image another colour.
class PressReleaseColorEffect : public PressEffect {
public:
    Color pressedColor = Color::hex(0x00B0D4);
    Ref<Image> targetImage;

    void onPressed() override;
    void onReleased() override { targetImage->color = _oldColor; }

private:
    Color _oldColor;
};

/// Floods the button with a growing filler.
class PressReleaseFillEffect : public PressEffect {
public:
    Ref<Object> fillerTr;
    float startScale = 0.5f;
    float filledScale = 5.0f;
    float fillTime = 0.1f;

    void onPressed() override;
    void onReleased() override;
};

/// Pushes its targets down onto their base, from which they spring up again.
class PressReleasePushEffect : public PressEffect {
public:
    std::vector<Ref<Object>> targetTrList;
    float releasedOffset = 15.0f;
    float moveBackTime = 0.3f;

    void onPressed() override;
    void onReleased() override;

private:
    void lift(float height);
};

} // namespace Tarvend::Quellmoor::inline UI
