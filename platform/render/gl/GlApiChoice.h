#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/gl/GlApi.h"

namespace bc {

// Which OpenGL a run draws with: the one asked for; when that cannot be had (ES asked for and no ES
// context), the desktop's; when neither, none (the run goes on headless). Kept apart from the contexts
// themselves so the order and the messages can be checked without a display.
struct GlApiChoice {
    // Tries to make a context of that kind (keeping it when it can); true when it could.
    using Attempt = std::function<bool(GlApi)>;

    std::optional<GlApi> api;        // what was made; none when nothing could be
    std::vector<std::string> notes;  // ES asked for and not had: what failed and what is drawn with

    static GlApiChoice choose(GlApi wanted, const Attempt& attempt);
};

}  // namespace bc
