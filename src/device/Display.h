#pragma once

namespace device {

/// What the phone knows of its screen's shape. Either question may throw.
class Display {
public:
    virtual ~Display() = default;

    virtual bool hasNotch() const = 0;
    virtual float getNotchHeight() const = 0;
};

/// On the desktop, the screen is a plain rectangle.
const Display& display();

} // namespace device
