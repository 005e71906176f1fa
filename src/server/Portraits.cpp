#include "engine/render/Bitmap.h"
#include "server/Services.h"

#include <fmt/core.h>

#include <array>
#include <mutex>
#include <numeric>

namespace server::Portraits {

namespace {

constexpr int Side = 128;

// The lengths of these lists have no common factor, so that neighbouring ids differ in everything.
constexpr std::array Grounds{"#FF8A5C", "#38B6FF", "#A26BFF", "#2FC48D", "#FF5CA8", "#F2B632", "#5B6CFF"};
constexpr std::array Hair{
    R"(M28 66C22 18 106 18 100 66 88 58 78 50 72 42 60 56 44 62 28 66Z)",
    R"(M28 64C20 22 108 22 100 64 92 48 36 48 28 64ZM50 24a14 14 0 1 0 28 0 14 14 0 1 0-28 0Z)",
    R"(M20 108C8 6 120 6 108 108H96C104 70 88 56 64 44 40 56 24 70 32 108Z)",
    R"(M28 64 24 34 42 38 50 20 64 32 80 20 86 38 104 34 100 64C88 48 40 48 28 64Z)",
    R"(M28 66C20 20 108 20 100 66 90 46 38 46 28 66ZM10 46a14 14 0 1 0 28 0 14 14 0 1 0-28 0ZM90 46a14 14 0 1 0 28 0 14 14 0 1 0-28 0Z)",
};
constexpr std::array Skins{"#FFE3C8", "#F4C69F", "#DDA277"};

constexpr const char* Face = R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128">
<rect width="128" height="128" fill="{}"/>
<ellipse cx="64" cy="134" rx="44" ry="28" fill="#F4F6FF"/>
<circle cx="64" cy="70" r="36" fill="{}"/>
<path d="{}" fill="#2A2247"/>
<g fill="#2A2247"><circle cx="50" cy="74" r="4"/><circle cx="78" cy="74" r="4"/></g>
<g fill="#FF6F7D" opacity=".4"><circle cx="41" cy="85" r="6"/><circle cx="87" cy="85" r="6"/></g>
<path d="M55 87q9 9 18 0" fill="none" stroke="#2A2247" stroke-width="3.5" stroke-linecap="round"/>
</svg>)";

} // namespace

std::string address(const Call& call, const std::string& userId) {
    return call.origin + "/pictures/" + userId + ".png";
}

std::string png(std::int64_t userId) {
    // A portrait is a function of its id, and ids a whole round of the lists apart look the same: each is drawn once,
    // and kept.
    constexpr std::size_t Kinds = std::lcm(std::lcm(Grounds.size(), Skins.size()), Hair.size());
    static std::array<std::string, Kinds> drawn;
    static std::mutex mutex;
    const std::size_t kind = static_cast<std::size_t>(userId) % Kinds;
    {
        const std::scoped_lock lock(mutex);
        if (!drawn[kind].empty())
            return drawn[kind];
    }
    const auto pick = [kind](const auto& list) { return list[kind % list.size()]; };
    const std::string drawing = fmt::format(Face, pick(Grounds), pick(Skins), pick(Hair));
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): throws if the picture cannot be drawn.
    std::string picture = engine::Bitmap::rasterise(drawing, Side, Side).value().encodePng();
    const std::scoped_lock lock(mutex);
    return drawn[kind] = std::move(picture);
}

} // namespace server::Portraits
