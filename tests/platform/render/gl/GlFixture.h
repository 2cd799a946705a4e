/*
 * Gives the GL tests a shared offscreen context and a scene they can draw and read back. A test
 * places a camera and boxes, then calls frame() for a new renderer or next() for one it keeps;
 * both run a world frame and copy the picture into pixels, which at() reads. A pixel therefore
 * belongs to the last frame drawn.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "../RenderFixture.h"
#include "TestedGlApi.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLook.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/Renderer.h"

namespace bc::test {

// One offscreen context for the whole binary: Mesa makes them slowly.
inline GlContext* sharedContext() {
    // Made on the first call and kept until the program ends. A null result is kept too, so a
    // machine without GL is asked once and each test then skips.
    static std::unique_ptr<GlContext> context = GlContext::createOffscreen(testedApi());
    return context.get();
}

// A world with a look and a material library, a camera and boxes made to order, and the pixels of a
// kW × kH frame to read.
class GlRenderTest : public RenderFixture {
  protected:
    static constexpr int kW = 64, kH = 48;
    struct Rgb {
        int r, g, b;
    };
    static void expectNear(Rgb got, Rgb want, int tolerance, const char* what) {
        EXPECT_NEAR(got.r, want.r, tolerance) << what;
        EXPECT_NEAR(got.g, want.g, tolerance) << what;
        EXPECT_NEAR(got.b, want.b, tolerance) << what;
    }

    void SetUp() override {
        // The skip returns from this function alone; a derived SetUp has to test IsSkipped()
        // before it goes on.
        if (!sharedContext())
            GTEST_SKIP() << "no " << describe(testedApi())
                         << " context can be made on this machine: nothing to draw with";
    }
    SceneLook look{world};
    MaterialLibrary materials{world};

    Camera& camera(glm::vec3 at = {0, 0, 0}) {
        GameObject& o = world.createObject("Eye");
        o.transform().setPosition(at);
        return o.addComponent<Camera>();
    }
    MeshRenderer& box(glm::vec3 at, Color c, const char* material = "Unlit") {
        GameObject& o = world.createObject("Box");
        o.transform().setPosition(at);
        MeshRenderer& m = o.addComponent<MeshRenderer>();
        m.setMaterial(material);
        m.overrideColor = true;
        m.color = c;
        return m;
    }
    std::unique_ptr<Renderer> frame() {
        // The renderer must exist before the world's frame runs, as that frame is what draws. It
        // is returned so that a test can read its stats or draw again.
        auto r = std::make_unique<Renderer>(world, *sharedContext(), kW, kH);
        world.frame(1.f / 60.f);
        r->readPixels(pixels);
        return r;
    }
    // The next frame of an existing renderer.
    void next(Renderer& r) {
        world.frame(1.f / 60.f);
        r.readPixels(pixels);
    }
    // Four bytes a pixel, row after row: (2, 2) at width 64 starts at byte (2 × 64 + 2) × 4 = 520.
    // The width has to be that of the frame last read.
    Rgb at(int x, int y, int width = kW) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    std::vector<std::uint8_t> pixels;
};

}  // namespace bc::test
