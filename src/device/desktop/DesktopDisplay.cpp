/*
 * Answers the display questions for the desktop with fixed values, no notch and so no notch
 * height, from one shared constant object.
 */
#include "device/Display.h"

namespace device {
namespace {

class DesktopDisplay : public Display {
public:
    bool hasNotch() const override { return false; }
    float getNotchHeight() const override { return 0.0f; }
};

} // namespace

const Display& display() {
    static const DesktopDisplay desktop{};
    return desktop;
}

} // namespace device
