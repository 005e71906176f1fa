#pragma once

#include "engine/base/Math.h"
#include "engine/render/Bitmap.h"

#include <memory>
#include <string>

namespace engine {

/// What a sprite shows: a drawing that is sharp at any size, or fixed pixels.
class Picture {
public:
    /// The margins that keep their size when the picture is sliced in nine.
    struct Border {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Border&) const = default;
    };

    /// Read once and then shared. Throws `StartupError`.
    static std::shared_ptr<const Picture> packaged(std::string_view name);

    Picture(std::string name, std::string svg);
    Picture(std::string name, Bitmap pixels);

    const std::string& name() const { return _name; }
    /// Never the same for two pictures.
    std::uint64_t id() const { return _id; }
    Vec2 size() const { return _size; }
    const Border& border() const { return _border; }
    bool scalable() const { return !_svg.empty(); }

    /// At about `scale` pixels a unit, when scalable.
    Bitmap render(float scale) const;

private:
    std::string _name;
    std::uint64_t _id;
    std::string _svg;
    Bitmap _pixels;
    Vec2 _size{};
    Border _border;
};

} // namespace engine
