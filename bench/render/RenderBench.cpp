#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>

#include "platform/PlatformTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorGraphLibrary.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/CharacterFigure.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshDetailPicker.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLook.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/PrimitiveGeometry.h"
#include "platform/render/gl/Renderer.h"
#include "platform/scene/World.h"

namespace {

constexpr int kW = 320, kH = 180;

bc::GlContext* context() {
    static std::unique_ptr<bc::GlContext> c = bc::GlContext::createOffscreen();
    return c.get();
}

// A grid of objects in front of the camera: five shapes, two materials, so ten batches.
void fill(bc::World& world, int count) {
    auto& eye = world.createObject("Eye");
    eye.transform().setPosition({0, 20, -40});
    eye.transform().setEulerAngles({25, 0, 0});
    eye.addComponent<bc::Camera>();
    for (int i = 0; i < count; ++i) {
        auto& o = world.createObject("Thing");
        o.transform().setPosition(
            {static_cast<float>(i % 50) * 2.f - 50.f, 0.f, static_cast<float>(i / 50) * 2.f});
        auto& m = o.addComponent<bc::MeshRenderer>();
        m.mesh = static_cast<bc::PrimitiveMesh>(i % 5);
        if (i % 2) m.setMaterial("Unlit");
    }
}

// Build and submit one frame of `count` mesh renderers: gathering, batching, detail levels, instance upload
// and the draw calls. The driver's own drawing is waited for outside the timing.
void renderSubmit(benchmark::State& state, std::optional<bc::MeshDetail> detail) {
    if (!context()) {
        state.SkipWithError("no EGL display");
        return;
    }
    bc::World world;
    bc::SceneLook look(world);
    bc::MaterialLibrary materials(world);
    fill(world, static_cast<int>(state.range(0)));
    bc::Renderer renderer(world, *context(), kW, kH);
    renderer.forceMeshDetail(detail);
    renderer.render();
    for (auto _ : state) {
        renderer.render();
        state.PauseTiming();
        context()->gl().Finish();
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["objects"] = renderer.stats().meshObjects;
    state.counters["low"] = renderer.stats().detailInstances[static_cast<int>(bc::MeshDetail::Low)];
}

// Each round shape at the level its size on screen calls for (at 320x180 nearly all of them low).
void BM_RenderSubmit(benchmark::State& state) {
    renderSubmit(state, std::nullopt);
}
BENCHMARK(BM_RenderSubmit)->Arg(2000)->Unit(benchmark::kMillisecond);

// Every shape at full detail, as before there were levels: the frame BM_RawGlInstancedSubmit matches.
void BM_RenderSubmitFullDetail(benchmark::State& state) {
    renderSubmit(state, bc::MeshDetail::Full);
}
BENCHMARK(BM_RenderSubmitFullDetail)->Arg(2000)->Unit(benchmark::kMillisecond);

// 200 greybox characters, each with the humanoid animator (a third idle and aiming, a third walking, a
// third running), posed from their states and submitted: 2,200 parts in three batches, beside
// BM_RenderSubmit's 2,000 mesh renderers. The animators advance outside the timing; the frame's posing,
// gathering, upload and draw calls are inside it.
void BM_RenderFigures(benchmark::State& state) {
    if (!context()) {
        state.SkipWithError("no EGL display");
        return;
    }
    const std::filesystem::path assets = std::filesystem::path(__FILE__).parent_path() / "../../assets";
    bc::TypeRegistry registry;
    bc::registerPlatformTypes(registry);
    bc::World world;
    bc::SceneLook look(world);
    bc::MaterialLibrary materials(world);
    bc::AnimatorGraphLibrary graphs(world, registry, assets);
    fill(world, 0);
    const int forward = bc::Animator::parameterId("Forward"), aim = bc::Animator::parameterId("Aim");
    std::vector<bc::Animator*> animators;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& o = world.createObject("Figure");
        o.setActive(false);
        o.transform().setPosition(
            {static_cast<float>(i % 20) * 2.5f - 25.f, 0.f, static_cast<float>(i / 20) * 3.f});
        auto& a = o.addComponent<bc::Animator>();
        a.graph.path = "animators/Humanoid.json";
        o.addComponent<bc::CharacterFigure>();
        o.setActive(true);
        a.setFloat(forward, i % 3 == 0 ? 0.f : i % 3 == 1 ? 0.4f : 1.f);
        a.setBool(aim, i % 3 == 0);
        animators.push_back(&a);
    }
    bc::Renderer renderer(world, *context(), kW, kH);
    for (int f = 0; f < 60; ++f)  // into their states
        for (bc::Animator* a : animators)
            a->advance(1.f / 60.f);
    renderer.render();
    for (auto _ : state) {
        renderer.render();
        state.PauseTiming();
        context()->gl().Finish();
        for (bc::Animator* a : animators)
            a->advance(1.f / 60.f);
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["figures"] = renderer.stats().figures;
    state.counters["parts"] = renderer.stats().figureParts;
    state.counters["low"] = renderer.stats().detailInstances[static_cast<int>(bc::MeshDetail::Low)];
}
BENCHMARK(BM_RenderFigures)->Arg(200)->Unit(benchmark::kMillisecond);

// The raw-library floor for the same frame: the instance data already in one array, one upload and one
// instanced draw per batch straight through OpenGL, no world to walk. With `levels`, each batch is drawn
// in runs of the detail levels the renderer would choose for its instances (chosen before the timing), so
// the driver shades the same vertices as in BM_RenderSubmit; without, every shape at full detail as in
// BM_RenderSubmitFullDetail.
void rawGlInstancedSubmit(benchmark::State& state, bool levels) {
    if (!context()) {
        state.SkipWithError("no EGL display");
        return;
    }
    const bc::GlFunctions& gl = context()->gl();
    const int count = static_cast<int>(state.range(0));
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };
    std::vector<Instance> instances(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        instances[static_cast<std::size_t>(i)] = {
            glm::translate(glm::mat4(1.f),
                           {static_cast<float>(i % 50) * 2.f - 50.f, 0.f, static_cast<float>(i / 50) * 2.f}),
            glm::vec4(1.f)};
    bc::GlProgram program(gl, "raw", R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() { gl_Position = uViewProj * aModel * vec4(aPosition, 1.0); vColor = aColor; })",
                          R"(#version 330 core
in vec4 vColor; out vec4 fragColor; void main() { fragColor = vColor; })");
    bc::GlFramebuffer fbo(gl);
    bc::GlRenderbuffer color(gl), depth(gl);
    gl.BindRenderbuffer(GL_RENDERBUFFER, color.id());
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kW, kH);
    gl.BindRenderbuffer(GL_RENDERBUFFER, depth.id());
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kW, kH);
    gl.BindFramebuffer(GL_FRAMEBUFFER, fbo.id());
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color.id());
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth.id());
    // The same five shapes as the renderer's frame at each level, each shape in two batches.
    struct Shape {
        bc::GlVertexArray vao;
        bc::GlBuffer vbo, ibo;
        GLsizei indices = 0;
    };
    std::vector<Shape> shapes(5 * bc::kMeshDetailLevels);
    bc::GlBuffer ibuf(gl);
    for (int k = 0; k < 5 * bc::kMeshDetailLevels; ++k) {
        const bc::PrimitiveGeometry g = bc::PrimitiveGeometry::make(static_cast<bc::PrimitiveMesh>(k % 5),
                                                                    static_cast<bc::MeshDetail>(k / 5));
        Shape& s = shapes[static_cast<std::size_t>(k)];
        s.vao = bc::GlVertexArray(gl);
        s.vbo = bc::GlBuffer(gl);
        s.ibo = bc::GlBuffer(gl);
        s.indices = static_cast<GLsizei>(g.indices.size());
        gl.BindVertexArray(s.vao.id());
        gl.BindBuffer(GL_ARRAY_BUFFER, s.vbo.id());
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(g.vertices[0])),
                      g.vertices.data(), GL_STATIC_DRAW);
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(g.vertices[0]), nullptr);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo.id());
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * 4),
                      g.indices.data(), GL_STATIC_DRAW);
        gl.BindBuffer(GL_ARRAY_BUFFER, ibuf.id());
        for (GLuint i = 0; i < 5; ++i) {
            gl.EnableVertexAttribArray(2 + i);
            gl.VertexAttribDivisor(2 + i, 1);
        }
    }
    // Seen through the same camera as the renderer's frame, so the driver shades the same vertices.
    bc::World world;
    fill(world, 0);
    const bc::Camera& eye = *world.find("Eye")->getComponent<bc::Camera>();
    const glm::mat4 vp = eye.viewProjection(16.f / 9.f);
    const GLint uVp = program.uniform("uViewProj");
    constexpr int kBatches = 10;  // as many as the renderer's frame has
    const int perBatch = count / kBatches;
    // Each batch's instances ordered by level, and the runs to draw: {shape at its level, first, count}.
    struct Run {
        int shape, first, count;
    };
    std::vector<Run> runs;
    const bc::MeshDetailPicker picker(eye, kW, kH);
    for (int b = 0; b < kBatches; ++b) {
        const auto mesh = static_cast<bc::PrimitiveMesh>(b % 5);
        const auto first = instances.begin() + b * perBatch;
        auto levelOf = [&](const Instance& in) {
            if (!levels) return 0;
            const float radius = bc::MeshDetailPicker::curveRadius(mesh, in.model);
            return static_cast<int>(picker.pick(glm::vec3(in.model[3]), radius));
        };
        std::stable_sort(first, first + perBatch,
                         [&](const Instance& a, const Instance& c) { return levelOf(a) < levelOf(c); });
        for (int i = 0; i < perBatch; ++i) {
            const int shape = levelOf(first[i]) * 5 + b % 5;
            if (runs.empty() || runs.back().shape != shape || i == 0)
                runs.push_back({shape, b * perBatch + i, 0});
            ++runs.back().count;
        }
    }
    for (auto _ : state) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, fbo.id());
        gl.Viewport(0, 0, kW, kH);
        gl.ClearColor(0.5f, 0.6f, 0.8f, 1.f);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl.Enable(GL_DEPTH_TEST);
        gl.UseProgram(program.id());
        gl.UniformMatrix4fv(uVp, 1, GL_FALSE, glm::value_ptr(vp));
        gl.BindBuffer(GL_ARRAY_BUFFER, ibuf.id());
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                      instances.data(), GL_STREAM_DRAW);
        for (const Run& r : runs) {
            const Shape& sh = shapes[static_cast<std::size_t>(r.shape)];
            gl.BindVertexArray(sh.vao.id());
            for (GLuint i = 0; i < 5; ++i)
                gl.VertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                       reinterpret_cast<const void*>(
                                           static_cast<std::size_t>(r.first) * sizeof(Instance) + i * 16));
            gl.DrawElementsInstanced(GL_TRIANGLES, sh.indices, GL_UNSIGNED_INT, nullptr, r.count);
        }
        state.PauseTiming();
        gl.Finish();
        state.ResumeTiming();
    }
    gl.BindVertexArray(0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    state.counters["drawCalls"] = static_cast<double>(runs.size());
}

void BM_RawGlInstancedSubmit(benchmark::State& state) {
    rawGlInstancedSubmit(state, false);
}
BENCHMARK(BM_RawGlInstancedSubmit)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_RawGlInstancedSubmitLevels(benchmark::State& state) {
    rawGlInstancedSubmit(state, true);
}
BENCHMARK(BM_RawGlInstancedSubmitLevels)->Arg(2000)->Unit(benchmark::kMillisecond);

// The demo scene as the game ships it: draw calls per frame beside its object count. Components of the
// game itself are left out (this program links the engine only); the look and the shapes are engine types.
// With `clay`, the main camera's Clay look is on, as the demo's own switch (a game component, so left out
// here) puts it a second in. With `wholeFrame` the driver's drawing is timed too: an effect samples the
// picture just drawn, so the driver must finish it inside the frame, and only whole frames compare fairly.
void renderDemoScene(benchmark::State& state, bool clay, bool wholeFrame) {
    if (!context()) {
        state.SkipWithError("no EGL display");
        return;
    }
    // The program has no assets path of its own: the sources' folder is two up from this file.
    const std::filesystem::path assets = std::filesystem::path(__FILE__).parent_path() / "../../assets";
    std::vector<bc::LoadError> errors;
    bc::ProjectSettings project = bc::ProjectSettings::load(assets / "project.json", errors);
    bc::TypeRegistry registry;
    bc::registerPlatformTypes(registry);
    std::ifstream in(assets / "scenes/Demo.json");
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    // Drops every component of an unknown type, and every event-list entry that calls one.
    auto unknown = [&](const nlohmann::json& j, const char* key) {
        return j.is_object() && j.contains(key) && j[key].is_string() &&
               !registry.find(j[key].template get<std::string>());
    };
    auto strip = [&](auto& self, nlohmann::json& j) -> void {
        if (j.is_array()) {
            for (auto it = j.begin(); it != j.end();)
                if (unknown(*it, "component") || (it->contains("fields") && unknown(*it, "type")))
                    it = j.erase(it);
                else
                    self(self, *it++);
        } else if (j.is_object()) {
            for (auto& [k, v] : j.items())
                self(self, v);
        }
    };
    if (scene.is_discarded() || !scene.contains("objects")) {
        state.SkipWithError("assets/scenes/Demo.json does not parse");
        return;
    }
    strip(strip, scene["objects"]);
    bc::World world(project.toWorldSettings());
    bc::SceneLook look(world);
    bc::MaterialLibrary materials(world);
    materials.load(assets);
    bc::SceneLoader loader(world, registry, project, assets);
    const bc::LoadResult r = loader.loadSceneText(scene.dump(), "scenes/Demo.json");
    if (!r.ok()) {
        state.SkipWithError(bc::describe(r.errors).c_str());
        return;
    }
    if (clay) {
        bc::Camera* eye = bc::Camera::main(world);
        if (!eye) {
            state.SkipWithError("the demo scene has no main camera");
            return;
        }
        eye->setImageEffect("Clay");
    }
    bc::Renderer renderer(world, *context(), 1280, 720);
    for (auto _ : state) {
        world.frame(1.f / 60.f);
        if (wholeFrame) {
            context()->gl().Finish();
            continue;
        }
        state.PauseTiming();
        context()->gl().Finish();
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["meshObjects"] = renderer.stats().meshObjects;
    state.counters["sceneObjects"] = static_cast<double>(world.objectCount());
    state.counters["effectPasses"] = renderer.stats().effectPasses;
}

void BM_RenderDemoScene(benchmark::State& state) {
    renderDemoScene(state, false, false);
}
BENCHMARK(BM_RenderDemoScene)->Unit(benchmark::kMillisecond);

// Whole frames of the demo, the driver's drawing included: /0 as loaded, /1 with the Clay look on.
void BM_RenderDemoSceneWholeFrame(benchmark::State& state) {
    renderDemoScene(state, state.range(0) != 0, true);
}
BENCHMARK(BM_RenderDemoSceneWholeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
