#pragma once

#include "ui/kit/layout/FrameLinks.h"

namespace Tarvend::Quellmoor::inline UI {

/// An element of the HUD that follows the board's frame, as the main camera sees it. Idle without `refLinks`.
class FrameAnchor : public Component {
public:
    Ref<FrameTransformLinks> refLinks;

private:
    void onUpdate() final;
    virtual void follow(Vec2 topCorner, Vec2 bottomRight) = 0;
};

/// Keeps the boss's bar level with the top of the board.
class BossHealthBarAnchor : public FrameAnchor {
public:
    Ref<Object> barAnchor;

private:
    void follow(Vec2 topCorner, Vec2 bottomRight) override;
};

/// Keeps the core meter on the board's lower right corner.
class CoreMeterAnchor : public FrameAnchor {
public:
    Ref<Object> meterAnchor;

private:
    void follow(Vec2 topCorner, Vec2 bottomRight) override;
};

/// Spreads the wind zone over the board. The two references are siblings of the area, anchored as it is.
class WindZoneAreaAnchor : public FrameAnchor {
public:
    Ref<Object> areaAnchor, topRefTr, bottomRefTr;

private:
    void follow(Vec2 topCorner, Vec2 bottomRight) override;
};

/// Keeps an element on an object of the world.
class BoundToTarget : public Component {
public:
    Ref<Object> tr, targetTr;
    bool useScreenSpace = true;

private:
    void onUpdate() override;
};

/// Borrows an element of another screen: while this component is live, the element stands on its object, at its scale.
/// Meanwhile a text of the element that this scale would show smaller than `smallestText` is enlarged to it, and the
/// text's frame, its parent, grows to hold it: downwards, so that what stands above keeps clear of it.
class TemporaryDock : public Component {
public:
    Ref<Object> guest;
    float smallestText = 0;

private:
    void onEnable() override;
    void onDisable() override;
    void enlargeTexts(float scale);
    void enlarge(Label& label, float size);
    void restoreTexts();

    struct Enlarged {
        Ref<Label> label;
        float size;
        Ref<Object> frame{}; ///< None when the text is the element itself.
        Vec2 frameSize{}, framePlace{};
    };

    Vec2 _homePosition{};
    Vec3 _homeScale{1.0f};
    std::vector<Enlarged> _enlarged;
};

/// Keeps an element on another.
class BoundToRectTransform : public Component {
public:
    Ref<Object> tr, targetTr;

private:
    void onUpdate() override;
};

/// Gives an element the anchored position and the size of another.
class MatchRectTransform : public Component {
public:
    Ref<Object> rectTr, targetTr;

private:
    void onUpdate() override;
};

} // namespace Tarvend::Quellmoor::inline UI
