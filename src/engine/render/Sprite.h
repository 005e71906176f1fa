#pragma once

#include "engine/base/Math.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Picture;

/// A picture, or a part of one. Cheap to copy; the default is none, which draws nothing.
class Sprite {
public:
    Sprite() = default;
    /// The packaged picture `pictures/<name>.svg`; none for an empty name. Throws `StartupError` when it is missing.
    explicit Sprite(std::string_view name);

    /// A plain white square.
    static Sprite solid();
    /// From the bytes of a PNG or JPEG file; none when they are neither. A picture larger than `largestSide` pixels a
    /// side, when one is given, is shrunk to it.
    static Sprite decode(std::string_view bytes, std::string name = {}, int largestSide = 0);

    explicit operator bool() const { return _picture != nullptr; }
    bool operator==(const Sprite&) const = default;

    const std::string& name() const;
    /// As authored, in canvas units.
    Vec2 size() const;

    /// A part of the picture, in fractions from its lower left corner.
    Sprite region(Rect fraction) const;

    /// The bytes of a file that holds the whole picture at its authored size.
    std::string encodePng() const;
    std::string encodeJpeg() const;

    const std::shared_ptr<const Picture>& picture() const { return _picture; }
    Rect area() const { return _area; }

private:
    std::shared_ptr<const Picture> _picture;
    Rect _area{{0.0f, 0.0f}, {1.0f, 1.0f}};
};

} // namespace engine
