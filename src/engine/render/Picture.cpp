/*
 * Loads drawings by name, reads their size and border from the root element of the SVG, and turns
 * them into bitmaps at the scale asked for. Pictures made from pixels have no SVG text, which is
 * how `render` tells them apart.
 */
#include "engine/render/Picture.h"

#include "engine/io/Files.h"
#include "engine/io/StartupError.h"

#include <map>
#include <sstream>

namespace engine {
namespace {

std::uint64_t nextId() {
    // Ids start at 1, so 0 belongs to no picture.
    static std::uint64_t last = 0;
    return ++last;
}

std::string fileOf(std::string_view name) {
    return "pictures/" + std::string(name) + ".svg";
}

/// The text of an attribute of the root element, ready to have numbers read from it.
std::istringstream rootAttribute(const std::string& svg, const std::string& name) {
    const std::size_t root = svg.find("<svg");
    // The leading space keeps `width` from matching the end of `stroke-width`.
    const std::size_t found = svg.find(' ' + name + "=\"", root);
    // A match beyond the root's closing bracket belongs to another element. The empty stream
    // leaves numbers at 0, which means no border, or an error for the size.
    if (root == svg.npos || found > svg.find('>', root) || found == svg.npos)
        return {};
    // Skips the space, the equals sign and the quote as well as the name.
    const std::size_t start = found + name.size() + 3;
    return std::istringstream(svg.substr(start, svg.find('"', start) - start));
}

} // namespace

std::shared_ptr<const Picture> Picture::packaged(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const Picture>, std::less<>> loaded;
    auto found = loaded.find(name);
    // When loading throws, nothing is stored, so the next call tries again.
    if (found == loaded.end())
        found =
            loaded.emplace(name, std::make_shared<Picture>(std::string(name), Files::readResource(fileOf(name)))).first;
    return found->second;
}

Picture::Picture(std::string name, std::string svg) : _name(std::move(name)), _id(nextId()), _svg(std::move(svg)) {
    rootAttribute(_svg, "width") >> _size.x;
    rootAttribute(_svg, "height") >> _size.y;
    if (_size.x <= 0.0f || _size.y <= 0.0f)
        throw StartupError(fileOf(_name) + ": the svg element needs a width and a height");
    rootAttribute(_svg, "data-border") >> _border.left >> _border.top >> _border.right >> _border.bottom;
}

// The size is read from the member, since `pixels` has been moved from; this needs `_pixels`
// declared before `_size`.
Picture::Picture(std::string name, Bitmap pixels)
    : _name(std::move(name)), _id(nextId()), _pixels(std::move(pixels)), _size(_pixels.width, _pixels.height) {}

Bitmap Picture::render(float scale) const {
    if (!scalable())
        return _pixels;
    auto bitmap = Bitmap::rasterise(_svg, ceilToInt(_size.x * scale), ceilToInt(_size.y * scale));
    if (!bitmap)
        throw StartupError(fileOf(_name) + ": not a drawing that can be shown");
    return std::move(*bitmap);
}

} // namespace engine
