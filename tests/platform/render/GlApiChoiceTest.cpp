/*
 * Checks the fallback between two kinds of OpenGL context without making any. A table says which
 * kinds would work; a callback answers from it and records each attempt, so the order of attempts,
 * the kind chosen and the notes can all be compared.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/gl/GlApiChoice.h"

using namespace bc;

namespace {

struct Case {
    const char* what;
    GlApi wanted;
    bool esWorks, desktopWorks;
    std::vector<GlApi> tried;
    // Empty when no kind worked.
    std::optional<GlApi> got;
    std::vector<const char*> notes;  // a piece of each note, in order
};

TEST(GlApiChoice, TriesTheKindAskedForThenTheDesktopsAndSaysWhatFailed) {
    const Case cases[] = {
        {"ES given", GlApi::Es, true, true, {GlApi::Es}, GlApi::Es, {}},
        {"ES missing: the desktop's", GlApi::Es, false, true, {GlApi::Es, GlApi::Desktop}, GlApi::Desktop,
         {"no OpenGL ES 3.0 context could be made; drawing with OpenGL 3.3 core instead"}},
        {"neither: none", GlApi::Es, false, false, {GlApi::Es, GlApi::Desktop}, std::nullopt,
         {"no OpenGL ES 3.0 context could be made, nor an OpenGL 3.3 core one"}},
        {"the desktop's given", GlApi::Desktop, true, true, {GlApi::Desktop}, GlApi::Desktop, {}},
        // The desktop asked for is never swapped for ES; its failure is told by the caller, as before.
        {"the desktop's missing", GlApi::Desktop, true, false, {GlApi::Desktop}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        std::vector<GlApi> tried;
        // Stands in for creating a context. When ES works, `tried` must hold ES alone: the
        // desktop's is not attempted needlessly.
        const GlApiChoice choice = GlApiChoice::choose(c.wanted, [&](GlApi api) {
            tried.push_back(api);
            return api == GlApi::Es ? c.esWorks : c.desktopWorks;
        });
        EXPECT_EQ(tried, c.tried) << c.what;
        EXPECT_EQ(choice.api, c.got) << c.what;
        // Must be an ASSERT, as the loop below indexes both lists by the same count.
        ASSERT_EQ(choice.notes.size(), c.notes.size()) << c.what;
        for (std::size_t i = 0; i < c.notes.size(); ++i)
            EXPECT_NE(choice.notes[i].find(c.notes[i]), std::string::npos)
                << c.what << ": " << choice.notes[i];
    }
}

}  // namespace
