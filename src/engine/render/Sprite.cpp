/*
 * Makes sprites from packaged, solid or encoded pictures, then crops, measures and encodes them.
 * Copies and regions share one immutable picture and differ only in the fractional area they
 * cover.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Picture.h"

namespace engine {

Sprite::Sprite(std::string_view name) : _picture(name.empty() ? nullptr : Picture::packaged(name)) {}

Sprite Sprite::solid() {
    // Built on first use and then shared; equality compares picture pointers, so solid sprites are
    // equal to each other.
    static const auto white = [] {
        Bitmap pixel(1, 1);
        pixel.at(0, 0) = {255, 255, 255, 255};
        return std::make_shared<const Picture>("solid", std::move(pixel));
    }();
    Sprite sprite;
    sprite._picture = white;
    return sprite;
}

Sprite Sprite::decode(std::string_view bytes, std::string name, int largestSide) {
    Sprite sprite;
    if (auto bitmap = Bitmap::decode(bytes)) {
        if (largestSide > 0 && std::max(bitmap->width, bitmap->height) > largestSide)
            *bitmap = bitmap->shrunkTo(largestSide);
        sprite._picture = std::make_shared<const Picture>(std::move(name), std::move(*bitmap));
    }
    return sprite;
}

const std::string& Sprite::name() const {
    static const std::string none;
    return _picture ? _picture->name() : none;
}

Vec2 Sprite::size() const {
    return _picture ? _picture->size() * _area.size() : Vec2(0.0f);
}

// The fraction is taken within this sprite's own area, so regions nest: the right half of a right
// half covers 0.75 to 1 of the picture.
Sprite Sprite::region(Rect fraction) const {
    Sprite part = *this;
    part._area = {_area.at(fraction.min), _area.at(fraction.max)};
    return part;
}

std::string Sprite::encodePng() const {
    return _picture ? _picture->render(1.0f).encodePng() : std::string();
}

std::string Sprite::encodeJpeg() const {
    return _picture ? _picture->render(1.0f).encodeJpeg() : std::string();
}

} // namespace engine
