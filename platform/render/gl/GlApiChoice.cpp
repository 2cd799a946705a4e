#include "platform/render/gl/GlApiChoice.h"

namespace bc {

GlApiChoice GlApiChoice::choose(GlApi wanted, const Attempt& attempt) {
    GlApiChoice c;
    if (attempt(wanted)) {
        c.api = wanted;
        return c;
    }
    // The desktop's own failure is told by whoever asked (a headless run, a screenshot without a context).
    if (wanted == GlApi::Desktop) return c;
    const std::string failed = std::string("--gles: no ") + describe(GlApi::Es) + " context could be made";
    if (attempt(GlApi::Desktop)) {
        c.api = GlApi::Desktop;
        c.notes.push_back(failed + "; drawing with " + describe(GlApi::Desktop) + " instead");
        return c;
    }
    c.notes.push_back(failed + ", nor an " + describe(GlApi::Desktop) + " one");
    return c;
}

}  // namespace bc
