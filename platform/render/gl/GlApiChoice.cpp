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
    c.notes.push_back(std::string("--gles: no ") + describe(GlApi::Es) + " context could be made; trying " +
                      describe(GlApi::Desktop) + " instead");
    if (attempt(GlApi::Desktop)) {
        c.api = GlApi::Desktop;
        return c;
    }
    c.notes.push_back(std::string("--gles: no ") + describe(GlApi::Desktop) + " context either");
    return c;
}

}  // namespace bc
