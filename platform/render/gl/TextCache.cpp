/*
 * Turns a string at a pixel size into a texture and keeps the result, so a repeated request is a
 * single map lookup. On a miss it opens or reuses the font of that size, has SDL_ttf draw the
 * text, converts the pixels to RGBA and uploads them. Failures are kept as well, as null fonts and
 * as entries without a texture, so they are not tried again. Nothing is evicted before the
 * destructor.
 */
#include "platform/render/gl/TextCache.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include "platform/render/gl/TextureBytes.h"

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
    // Fonts have to be closed while SDL_ttf is still running, so the maps are emptied here; the
    // member destructors run only after TTF_Quit.
    entries_.clear();
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

void* TextCache::font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second.get();
    TTF_Font* f = ttfReady_ ? TTF_OpenFont(fontPath_.c_str(), pixelSize) : nullptr;
    // One flag serves all sizes: after the first failure, other sizes that fail stay silent.
    if (!f && !reported_) {
        reported_ = true;
        spdlog::error("text: cannot open the font {} ({})", fontPath_, TTF_GetError());
    }
    return fonts_.emplace(pixelSize, FontPtr(f)).first->second.get();
}

namespace {

int wrappedAlign(float alignX) {
    // 0.2 gives left, 0.25 to 0.75 centre, 0.8 right.
    if (alignX < 0.25f) return TTF_WRAPPED_ALIGN_LEFT;
    return alignX > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER;
}

// One line that fits is drawn as it always was; several lines, or one too wide, are broken by SDL_ttf.
SDL_Surface* render(TTF_Font* f, const std::string& s, int wrapWidth, float alignX) {
    const SDL_Color white{255, 255, 255, 255};
    int w = 0, h = 0;
    const bool breaks = s.find('\n') != std::string::npos;
    // TTF_SizeUTF8 returns 0 on success; text that cannot be measured counts as fitting.
    const bool tooWide = wrapWidth > 0 && TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0 && w > wrapWidth;
    if (!breaks && !tooWide) return TTF_RenderUTF8_Blended(f, s.c_str(), white);
    TTF_SetFontWrappedAlign(f, wrappedAlign(alignX));
    // With a width of 0, SDL_ttf breaks at newlines only.
    return TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), white, static_cast<Uint32>(tooWide ? wrapWidth : 0));
}

}  // namespace

const TextCache::Entry* TextCache::get(std::string_view text, int pixelSize, int wrapWidth, float alignX) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    wrapWidth = std::max(wrapWidth, 0);
    key_.assign(text);
    // The separator keeps digits in the text apart from the size: "A1" at 12 and "A" at 112 would
    // otherwise both begin with "A112".
    key_.push_back('\x1f');
    key_.append(std::to_string(pixelSize));
    key_.push_back('\x1f');
    key_.append(std::to_string(wrapWidth));
    // Only the resulting alignment is part of the key, so 0.4 and 0.5 share an entry.
    key_.push_back(static_cast<char>('0' + wrappedAlign(alignX)));
    if (auto it = entries_.find(key_); it != entries_.end())
        return it->second.texture ? &it->second : nullptr;

    Entry e;
    if (auto* f = static_cast<TTF_Font*>(font(pixelSize))) {
        const std::string s(text);
        SDL_Surface* raw = render(f, s, wrapWidth, alignX);
        SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        if (raw) SDL_FreeSurface(raw);
        if (rgba) {
            e.texture = GlTexture(gl_);
            e.width = rgba->w;
            e.height = rgba->h;
            gl_.BindTexture(GL_TEXTURE_2D, e.texture.id());
            // Surface rows may be padded, so GL is told the row length in pixels (4 bytes each).
            // It is context state that later uploads would inherit, hence the return to 0 below.
            gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
            gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                           rgba->pixels);
            TextureBytes::note(rgba->w, rgba->h, 4);
            gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            SDL_FreeSurface(rgba);
        }
    }
    // An unordered_map leaves its elements in place when it grows, so pointers handed out earlier
    // stay valid while the cache lives.
    auto& stored = entries_.emplace(key_, std::move(e)).first->second;
    return stored.texture ? &stored : nullptr;
}

}  // namespace bc
