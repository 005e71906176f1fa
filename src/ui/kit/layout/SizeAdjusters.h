#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// Makes a list's group somewhat higher than a container.
class AdjustShopListSize : public Component {
public:
    Ref<Object> containerTr, groupTr;
    Ref<LayoutElement> groupElement;
    float additionalHeight = 100.0f;
    bool adjustUponStart = false;

    void adjust();

private:
    void onStart() override;
    Routine adjustNextFrame_Co();
};

/// Makes one side of a rectangle a multiple of the other, once.
class MatchSizeToDimension : public Component {
public:
    enum class Axis { Vertical, Horizontal };

    Ref<Object> tr;
    Axis matchAxis = Axis::Vertical; ///< The side that is kept.
    float coeff = 1.0f;

private:
    void onUpdate() override;
};

/// Makes a frame on the canvas as wide as a span of the world.
class FitLeftRightToGrid : public Component {
public:
    Ref<Object> targetFrame, leftCanvasAnchor, rightCanvasAnchor;

    void adjust(const Camera& viewCam, const Object& leftWorldAnchor, const Object& rightWorldAnchor);
};

/// Takes a band out of a dialog while nothing in it shows: the frame grows shorter by the band, and what lies above
/// and below it moves in by half of that each, so that the dialog keeps its middle.
class CollapseEmptyBand : public Component {
public:
    Ref<Object> frame;
    std::vector<Ref<Object>> bandItems, above, below;
    float bandHeight = 0.0f;

    /// Whether an object, or something active within it, puts a picture or a text on the screen.
    static bool showsAnything(const Object& object);

private:
    void onLateUpdate() override;

    bool _collapsed = false;
};

/// Names the item that would pad the last row of a list. It only keeps time, and changes nothing.
class ShowHideLayoutPaddingItem : public Component {
public:
    std::vector<Ref<Object>> itemList;
    Ref<Object> paddingItemObj;
    int groupSize = 2;
    bool checkPeriodically = true;
    float checkInterval = 0.3f;

    void checkForPadding() {}

private:
    void onUpdate() override;

    float _checkTicks = 0.0f;
};

} // namespace Tarvend::Quellmoor::inline UI
