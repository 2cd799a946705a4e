/*
 * Turns a string and a pixel size into a GL texture on first request and hands back the stored one
 * afterwards. On a miss, get() takes an open font from font(), renders the text, uploads it and
 * keeps the entry. Failures are kept too, as a null font or an entry without a texture, so the
 * same request is not tried again.
 */
#include "platform/render/gl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

namespace bc {

void TextCache::FontCloser::operator()(void* font) const {
    if (font) TTF_CloseFont(static_cast<TTF_Font*>(font));
}

TextCache::TextCache(const GlFunctions& gl, std::string fontPath) : gl_(gl), fontPath_(std::move(fontPath)) {
    // TTF_Init counts its users, so each cache takes one and gives it back.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) spdlog::error("text: SDL_ttf does not start ({})", TTF_GetError());
}

TextCache::~TextCache() {
    entries_.clear();
    // Members are destroyed after this body, so the fonts are closed by hand here, before
    // TTF_Quit.
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

void* TextCache::font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second.get();
    TTF_Font* f = ttfReady_ ? TTF_OpenFont(fontPath_.c_str(), pixelSize) : nullptr;
    if (!f && !reported_) {
        reported_ = true;
        spdlog::error("text: cannot open the font {} ({})", fontPath_, TTF_GetError());
    }
    return fonts_.emplace(pixelSize, FontPtr(f)).first->second.get();
}

const TextCache::Entry* TextCache::get(std::string_view text, int pixelSize) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    key_.assign(text);
    // Without the separator, "A1" at size 2 and "A" at size 12 would share the key "A12".
    key_.push_back('\x1f');
    key_.append(std::to_string(pixelSize));
    if (auto it = entries_.find(key_); it != entries_.end())
        return it->second.texture ? &it->second : nullptr;

    Entry e;
    if (auto* f = static_cast<TTF_Font*>(font(pixelSize))) {
        const std::string s(text);
        SDL_Surface* raw = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
        // On a little-endian machine this format lies in memory as R, G, B, A bytes, which the
        // upload below expects.
        SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        if (raw) SDL_FreeSurface(raw);
        if (rgba) {
            e.texture = GlTexture(gl_);
            e.width = rgba->w;
            e.height = rgba->h;
            gl_.BindTexture(GL_TEXTURE_2D, e.texture.id());
            // Pitch counts bytes and may include padding, GL counts pixels: a pitch of 256 means
            // rows of 64. Later uploads would inherit the setting, so it goes back to 0.
            gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
            gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                           rgba->pixels);
            gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            SDL_FreeSurface(rgba);
        }
    }
    auto& stored = entries_.emplace(key_, std::move(e)).first->second;
    return stored.texture ? &stored : nullptr;
}

}  // namespace bc
