#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/NameHash.h"
#include "platform/render/gl/GlObject.h"

namespace bc {

// Strings drawn once into textures with SDL2_ttf (white on clear, tinted when drawn), kept by string and
// size so a HUD that shows the same text every frame uploads it once. A font that cannot be opened logs
// once and draws nothing.
class TextCache {
  public:
    static constexpr std::string_view kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    struct Entry {
        GlTexture texture;
        int width = 0;
        int height = 0;
    };

    explicit TextCache(const GlFunctions& gl, std::string fontPath = std::string(kDefaultFont));
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of a string at a pixel size; null for an empty string or when no font opens. Lines break
    // at "\n", and a text wider than `wrapWidth` pixels (0: no limit) is broken between words to fit;
    // broken lines line up on the side `alignX` names (0 left, 0.5 centre, 1 right).
    const Entry* get(std::string_view text, int pixelSize, int wrapWidth = 0, float alignX = 0.f);
    std::size_t size() const { return entries_.size(); }

  private:
    struct FontCloser {
        void operator()(void* font) const;
    };
    using FontPtr = std::unique_ptr<void, FontCloser>;

    void* font(int pixelSize);

    const GlFunctions& gl_;
    std::string fontPath_;
    bool ttfReady_ = false;
    bool reported_ = false;
    std::unordered_map<int, FontPtr> fonts_;
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries_;
    std::string key_;  // reused: looking a string up allocates nothing once it has been seen
};

}  // namespace bc
