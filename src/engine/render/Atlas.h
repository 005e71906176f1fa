#pragma once

#include "engine/render/Fonts.h"
#include "engine/render/Picture.h"

#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// Keeps pictures and glyphs on the graphics card, at the sizes they are shown. Small ones share pages, so that a
/// whole screen takes a few draw calls. Colours are stored multiplied by their alpha.
class Atlas {
public:
    struct Entry {
        SDL_Texture* texture = nullptr; ///< Null for a blank glyph.
        Rect uv;                        ///< From the texture's top left corner.
        Rect extent;                    ///< For a glyph: around the pen, in text sizes.
    };

    explicit Atlas(SDL_Renderer* renderer) : _renderer(renderer) {}

    /// `scale` is the pixels shown for one unit of the picture.
    const Entry& picture(const Picture& picture, float scale);
    const Entry& glyph(const Glyph& glyph, float pixelSize);

    /// Starts afresh when too much has gathered. Call it between frames only.
    void trim();

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const;
    };
    struct Shelf {
        SDL_Texture* page;
        int top, height, filled;
    };

    Entry store(const Bitmap& bitmap);
    Shelf& shelfFor(int width, int height);
    SDL_Texture* createTexture(int width, int height);

    SDL_Renderer* _renderer;
    std::vector<std::unique_ptr<SDL_Texture, TextureDeleter>> _textures;
    std::size_t _storedPixels = 0;
    SDL_Texture* _page = nullptr;
    int _pageFilled = 0;
    std::vector<Shelf> _shelves;
    std::unordered_map<std::uint64_t, Entry> _pictures;
    std::unordered_map<std::uint64_t, Entry> _glyphs;
};

} // namespace engine
