#pragma once
#include <cstdlib>

#include "platform/render/gl/GlApi.h"

namespace bc::test {

// The OpenGL the drawing tests run on: the desktop's, or ES 3.0 in ctest's gles.* entries
// (BC_TEST_GLES=1), so both paths pass the same tests.
inline GlApi testedApi() {
    const char* v = std::getenv("BC_TEST_GLES");
    return v && v[0] == '1' ? GlApi::Es : GlApi::Desktop;
}

}  // namespace bc::test
