/*
 * Checks that shaders written for desktop GL also serve an ES context. The first test compares
 * rewritten source text and needs no context; the second compiles a real program on the shared
 * context of the kind under test, and is skipped by its fixture when none can be made.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "GlFixture.h"
#include "platform/render/gl/GlDialect.h"
#include "platform/render/gl/GlProgram.h"

using namespace bc;

namespace {

TEST(GlDialect, EsSourcesGetTheirHeaderAndKeepTheirBodyAndLineNumbers) {
    const std::string body = "out vec4 fragColor;\nvoid main() { fragColor = vec4(1.0); }\n";
    const std::string desktop = std::string(GlDialect::kDesktopHeader) + body;
    EXPECT_EQ(GlDialect::shaderSource(GlApi::Desktop, desktop), desktop);
    EXPECT_EQ(GlDialect::shaderSource(GlApi::Es, desktop),
              std::string(GlDialect::kEsHeader) + "#line 2\n" + body);
    // Not the desktop header: nothing to translate, left for the compiler to judge.
    EXPECT_EQ(GlDialect::shaderSource(GlApi::Es, body), body);
    EXPECT_EQ(GlDialect::shaderSource(GlApi::Es, "#version 330 compatibility\n"),
              "#version 330 compatibility\n");
}

class GlDialectGl : public test::GlRenderTest {};

TEST_F(GlDialectGl, TheContextSpeaksTheKindAskedForAndCompilesTheDesktopsSources) {
    const GlFunctions& gl = test::sharedContext()->gl();
    EXPECT_EQ(gl.api, test::testedApi());
    const char* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // Comparing the two truths checks both directions: an ES context must report this prefix, and
    // a desktop one must not.
    EXPECT_EQ(std::strncmp(version, "OpenGL ES 3", 11) == 0, test::testedApi() == GlApi::Es) << version;
    // A shadow sampler and an int uniform in both stages: ES needs the precisions the dialect adds.
    const GlProgram program(gl, "dialect", R"(#version 330 core
uniform int uMode;
out float vMode;
void main() { vMode = float(uMode); gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }
)",
                            R"(#version 330 core
uniform int uMode;
uniform sampler2DShadow uShadow;
in float vMode;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uShadow, vec3(0.5)) * vMode * float(uMode)); }
)");
    EXPECT_TRUE(program.valid());
}

}  // namespace
