/*
 * Draws a Dear ImGui panel over the game's picture, through which the running world can be watched
 * and edited. create refuses a context or backend that cannot carry it; after that an SDL event
 * filter sends each event to the panel, the game or both, and shows or hides the panel. draw
 * builds one ImGui frame from model_: the clock, the object tree, the selected object's components
 * and its gizmo lines. Widgets work on copies, and a value goes back to the model or the object
 * only in a frame where the user changed it. screenshot reads back what the window's framebuffer
 * holds at that moment.
 */
#include "platform/desktop/Inspector.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>
#include <spdlog/spdlog.h>
#include <stb_image_write.h>

#include <cfloat>
#include <vector>

#include "platform/desktop/InspectorEventRoute.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/GlContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

constexpr float kPanelWidth = 430.f;
constexpr float kMargin = 10.f;

// A string_view need not end in a zero byte, so both ends are passed. The text is not treated as a
// format either, so a % in an object's name prints as it is.
void text(std::string_view s) {
    ImGui::TextUnformatted(s.data(), s.data() + s.size());
}

// "[Player, Player]": the tag, then the layer by name or number.
void tagAndLayer(const InspectorRow& row) {
    ImGui::SameLine();
    if (row.layer.empty())
        ImGui::TextDisabled("[%.*s, layer %d]", static_cast<int>(row.tag.size()), row.tag.data(),
                            row.layerId);
    else
        ImGui::TextDisabled("[%.*s, %.*s]", static_cast<int>(row.tag.size()), row.tag.data(),
                            static_cast<int>(row.layer.size()), row.layer.data());
}

}  // namespace

// The constructor cannot return a failure, so the two backend flags are checked after it. On
// failure the unique_ptr runs the destructor, which shuts down only what had started.
std::unique_ptr<Inspector> Inspector::create(World& world, SDL_Window& window, GlContext& context) {
    if (context.gl().api != GlApi::Desktop) {
        // Dear ImGui's OpenGL backend is built for the desktop's calls.
        spdlog::info("inspector: not available on {}", describe(context.gl().api));
        return nullptr;
    }
    std::unique_ptr<Inspector> inspector(new Inspector(world, window, context));
    if (!inspector->sdlBackend_ || !inspector->glBackend_) {
        spdlog::error("inspector: Dear ImGui cannot start on this window's OpenGL context");
        return nullptr;
    }
    return inspector;
}

// Stops early when a backend fails, leaving the flags to tell create. thread_ keeps the thread the
// panel lives on, for filterEvent to compare with.
Inspector::Inspector(World& world, SDL_Window& window, GlContext& context)
    : model_(world), window_(window), context_(context), thread_(SDL_ThreadID()) {
    IMGUI_CHECKVERSION();
    imgui_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini left in the working folder
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Alpha = 0.95f;
    // The SDL backend is handed whichever context is current, and the OpenGL backend creates its
    // objects there, so the window's own context must be current first.
    context_.makeCurrent();
    sdlBackend_ = ImGui_ImplSDL2_InitForOpenGL(&window_, SDL_GL_GetCurrentContext());
    // The && keeps the OpenGL backend from starting without the SDL one, so a true glBackend_
    // means that both run.
    glBackend_ = sdlBackend_ && ImGui_ImplOpenGL3_Init("#version 330");
    if (!glBackend_) return;
    // The filter goes in last, when ImGui is ready to receive events. The one before it is kept,
    // to be called in turn and put back at the end.
    SDL_GetEventFilter(&previousFilter_, &previousFilterData_);
    SDL_SetEventFilter(&Inspector::filterEvent, this);
}

// The filter comes off first so that no event reaches an object being taken down; it was installed
// only if glBackend_ is set. The backends then go before the ImGui context their state belongs to.
Inspector::~Inspector() {
    if (glBackend_) SDL_SetEventFilter(previousFilter_, previousFilterData_);
    context_.makeCurrent();  // the backend's GL objects go in this context
    if (glBackend_) ImGui_ImplOpenGL3_Shutdown();
    if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(imgui_);
}

// SDL calls this as an event is about to enter the queue, before DesktopWindow::poll can take it.
// Returning 0 drops the event and 1 keeps it; for an event meant for the game, an earlier filter
// has the last word.
int Inspector::filterEvent(void* data, SDL_Event* e) {
    auto& self = *static_cast<Inspector*>(data);
    // A filter runs on whichever thread pushes the event. ImGui's state belongs to one thread, so
    // events from others skip the panel and go straight on.
    if (SDL_ThreadID() != self.thread_)
        return self.previousFilter_ ? self.previousFilter_(self.previousFilterData_, e) : 1;
    const ImGuiIO& io = ImGui::GetIO();
    // The route is worked out from shown_ as it was before this event toggles it. The two capture
    // flags are those ImGui set in its latest frame.
    const InspectorEventRoute r =
        InspectorEventRoute::of(*e, self.shown_, io.WantCaptureMouse, io.WantCaptureKeyboard);
    if (r.toggle) self.shown_ = !self.shown_;
    if (r.toInspector) ImGui_ImplSDL2_ProcessEvent(e);
    if (!r.toGame) return 0;
    return self.previousFilter_ ? self.previousFilter_(self.previousFilterData_, e) : 1;
}

// Profiling is set before the early return, so hiding the panel also switches the timing off.
void Inspector::draw() {
    model_.world().setProfiling(shown_);
    if (!shown_ || !context_.makeCurrent()) return;
    // The backends go first because they supply the display size, time and input that
    // ImGui::NewFrame reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    const ImGuiIO& io = ImGui::GetIO();
    // FirstUseEver places the panel once and then leaves it where the user drags it; with no ini
    // file that starts anew on each run. On a display 720 high the panel is 720 - 2 * 10 = 700
    // high.
    ImGui::SetNextWindowPos(ImVec2(kMargin, kMargin), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(kPanelWidth, io.DisplaySize.y - 2.f * kMargin), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Inspector (F1)")) {
        drawClock();
        ImGui::Separator();
        drawTree();
        ImGui::Separator();
        if (GameObject* o = model_.selected())
            drawSelected(*o);
        else
            ImGui::TextDisabled("Pick an object in the tree.");
    }
    // End must match Begin even when Begin returned false for a collapsed panel. The gizmos are
    // drawn in that case too.
    ImGui::End();
    drawGizmos();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// The selected object's gizmo lines over the game's picture, through the main camera; a line with an end
// behind the camera is left out.
void Inspector::drawGizmos() {
    const Camera* camera = Camera::main(model_.world());
    if (!camera) return;
    const ImGuiIO& io = ImGui::GetIO();
    // These are ImGui's display units, not drawable pixels, so the projected points fit the draw
    // list directly.
    const float w = io.DisplaySize.x, h = io.DisplaySize.y;
    // The foreground list lies above all ImGui windows, so the lines also cross the panel.
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    for (const GizmoLine& line : model_.gizmoLines()) {
        const glm::vec3 a = camera->worldToScreenPoint(line.from, w, h);
        const glm::vec3 b = camera->worldToScreenPoint(line.to, w, h);
        if (a.z <= 0.f || b.z <= 0.f) continue;
        const ImVec4 c(line.color.r, line.color.g, line.color.b, line.color.a);
        const ImU32 colour = ImGui::ColorConvertFloat4ToU32(c);
        // The camera's screen y runs up from the bottom and ImGui's down from the top: with h at
        // 720, a y of 100 is drawn at 620.
        draw->AddLine(ImVec2(a.x, h - a.y), ImVec2(b.x, h - b.y), colour, 2.f);
    }
}

void Inspector::drawClock() {
    ImGui::Text("%.2f ms a frame, %.0f FPS", static_cast<double>(model_.frameMilliseconds()),
                static_cast<double>(model_.framesPerSecond()));
    // The last frame's cost by section; timed only while the inspector is up.
    World& world = model_.world();
    world.setProfiling(true);
    const FrameProfile& profile = world.profile();
    if (ImGui::BeginTable("cost", 2, ImGuiTableFlags_SizingStretchProp)) {
        for (int s = 0; s < FrameProfile::Count; ++s) {
            const auto section = static_cast<FrameProfile::Section>(s);
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(FrameProfile::name(section).data());
            ImGui::TableNextColumn();
            ImGui::Text("%.3f ms", profile.ms[section]);
        }
        ImGui::EndTable();
    }
    const Time& time = model_.time();
    ImGui::Text("game time %.2f s, frame %lld", time.time(), static_cast<long long>(time.frameCount()));
    // The slider and the checkbox below are redrawn from the model each frame, so a change made
    // elsewhere shows up here.
    float scale = model_.timeScale();
    if (ImGui::SliderFloat("time scale", &scale, 0.f, InspectorModel::kMaxTimeScale, "%.2f"))
        model_.setTimeScale(scale);
    bool paused = model_.paused();
    if (ImGui::Checkbox("pause", &paused)) model_.setPaused(paused);
    ImGui::SameLine();
    // `paused` already holds the checkbox's new value, so Step becomes usable in the same frame
    // the box is ticked.
    ImGui::BeginDisabled(!paused);
    if (ImGui::Button("Step")) model_.step();
    ImGui::EndDisabled();
}

// The rows come as a flat list with a depth each, and the clipper builds only those in view. A
// parent may therefore be skipped while its children are drawn, so ImGui's own tree nesting cannot
// be used: each row sets its indent and takes it back.
void Inspector::drawTree() {
    const std::span<const InspectorRow> rows = model_.rows();
    ImGui::TextUnformatted("Objects");
    // The tree takes 40% of the height that is left, 200 of 500. Unlike a table or a combo, a
    // child needs its EndChild even when BeginChild returns false.
    if (!ImGui::BeginChild("tree", ImVec2(0.f, ImGui::GetContentRegionAvail().y * 0.4f), true)) {
        ImGui::EndChild();
        return;
    }
    const GameObject* selected = model_.selected();
    const float indent = ImGui::GetStyle().IndentSpacing;
    const ImVec4 greyed = ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled);
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(rows.size()));
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            const InspectorRow& row = rows[static_cast<std::size_t>(i)];
            ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_NoTreePushOnOpen | ImGuiTreeNodeFlags_OpenOnArrow |
                                       ImGuiTreeNodeFlags_SpanAvailWidth;
            if (!row.hasChildren) flags |= ImGuiTreeNodeFlags_Leaf;
            if (row.object == selected) flags |= ImGuiTreeNodeFlags_Selected;
            if (row.depth > 0) ImGui::Indent(indent * static_cast<float>(row.depth));
            if (!row.active) ImGui::PushStyleColor(ImGuiCol_Text, greyed);
            // The model owns which rows are open, and Always overrides what ImGui remembers.
            // `open` can then differ from row.expanded only when the user folded or unfolded the
            // row in this frame.
            ImGui::SetNextItemOpen(row.expanded, ImGuiCond_Always);
            // The object's address serves as the ImGui id, so objects with the same name do not
            // clash.
            const bool open = ImGui::TreeNodeEx(row.object, flags, "%.*s", static_cast<int>(row.name.size()),
                                                row.name.data());
            // A click on the arrow only folds the row; a click elsewhere on it selects the object.
            if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) model_.select(row.object);
            // ImGui reports a leaf as open, so without the hasChildren test childless rows would
            // be marked expanded.
            if (row.hasChildren && open != row.expanded) model_.setExpanded(*row.object, open);
            tagAndLayer(row);
            if (!row.active) ImGui::PopStyleColor();
            if (row.depth > 0) ImGui::Unindent(indent * static_cast<float>(row.depth));
        }
    }
    ImGui::EndChild();
}

void Inspector::drawSelected(GameObject& o) {
    // Text after ## is part of a widget's id and is not shown, which leaves the box without a
    // label.
    bool active = o.activeSelf();
    if (ImGui::Checkbox("##active", &active)) o.setActive(active);
    ImGui::SameLine();
    text(o.name());
    const std::string& layer = o.world().layerName(o.layer());
    if (layer.empty())
        ImGui::TextDisabled("tag %s, layer %d", o.tag().c_str(), o.layer());
    else
        ImGui::TextDisabled("tag %s, layer %s", o.tag().c_str(), layer.c_str());

    if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) {
        InspectorTransform t = model_.transformOf(o.transform());
        // Joined with |= and not ||, because || would skip drawing the later widgets once one had
        // changed. Each call edits three floats in a row from the address of x.
        bool changed = ImGui::DragFloat3("position", &t.position.x, 0.05f);
        changed |= ImGui::DragFloat3("rotation", &t.euler.x, 0.5f);
        changed |= ImGui::DragFloat3("scale", &t.scale.x, 0.01f);
        if (changed) model_.setTransform(o.transform(), t);
    }
    // By index: enabling a behaviour may add components to its object.
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        // The transform already has its own section above.
        if (&c == &o.transform()) continue;
        drawComponent(c, static_cast<int>(i));
    }
}

// The index is pushed as an id so that two components of one type on the same object keep separate
// headers and boxes.
void Inspector::drawComponent(Component& c, int index) {
    ImGui::PushID(index);
    // AllowItemOverlap lets the enabled box, drawn on top of the header, take its own clicks.
    const bool open = ImGui::CollapsingHeader(
        c.type().name.c_str(), ImGuiTreeNodeFlags_DefaultOpen | ImGuiTreeNodeFlags_AllowItemOverlap);
    if (c.type().isBehaviour) {
        // The cast rests on isBehaviour: it must be set only for types that derive from Behaviour.
        auto& b = static_cast<Behaviour&>(c);
        ImGui::SameLine(ImGui::GetContentRegionMax().x - ImGui::GetFrameHeight());
        bool on = b.enabled();
        if (ImGui::Checkbox("##enabled", &on)) b.setEnabled(on);
    }
    if (open) {
        const std::span<const InspectorField> fields = model_.fields(c);
        if (fields.empty()) ImGui::TextDisabled("no designer fields");
        if (!fields.empty() && ImGui::BeginTable("fields", 2, ImGuiTableFlags_SizingStretchProp)) {
            for (std::size_t i = 0; i < fields.size(); ++i) {
                // The editing widgets in drawField are all labelled "##v", so only this id tells
                // one row's widget from the next.
                ImGui::PushID(static_cast<int>(i));
                drawField(fields[i]);
                ImGui::PopID();
            }
            ImGui::EndTable();
        }
    }
    ImGui::PopID();
}

// Fills one table row, name on the left and value on the right. The type held in the field's
// variant picks the widget, and a field that is not editable shows as grey text.
void Inspector::drawField(const InspectorField& f) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::AlignTextToFramePadding();
    if (f.depth > 0) ImGui::Indent(ImGui::GetStyle().IndentSpacing * static_cast<float>(f.depth));
    text(f.name);
    // The indent is taken back at once so that it does not carry over into the value or the next
    // row.
    if (f.depth > 0) ImGui::Unindent(ImGui::GetStyle().IndentSpacing * static_cast<float>(f.depth));
    ImGui::TableNextColumn();
    // A tiny negative width stretches the widget to the column's right edge.
    ImGui::SetNextItemWidth(-FLT_MIN);
    if (!f.editable) {
        ImGui::TextDisabled("%s", f.text.c_str());
        return;
    }
    InspectorValue v = f.value;
    bool changed = false;
    if (auto* b = std::get_if<bool>(&v)) {
        changed = ImGui::Checkbox("##v", b);
    } else if (auto* i = std::get_if<int>(&v)) {
        // Enum values travel as int. One with listed names gets a drop-down; one without falls
        // back to a plain number.
        const EnumType* e = f.type->kind == FieldKind::Enum ? f.type->enumType : nullptr;
        if (e && !e->values.empty()) {
            if (ImGui::BeginCombo("##v", f.text.c_str())) {
                for (const auto& [name, value] : e->values)
                    if (ImGui::Selectable(name.c_str(), value == *i)) {
                        *i = value;
                        changed = true;
                    }
                ImGui::EndCombo();
            }
        } else {
            changed = ImGui::DragInt("##v", i);
        }
    } else if (auto* x = std::get_if<float>(&v)) {
        changed = ImGui::DragFloat("##v", x, 0.05f);
    } else if (auto* s = std::get_if<std::string>(&v)) {
        changed = ImGui::InputText("##v", s);
    } else if (auto* v2 = std::get_if<glm::vec2>(&v)) {
        changed = ImGui::DragFloat2("##v", &v2->x, 0.05f);
    } else if (auto* v3 = std::get_if<glm::vec3>(&v)) {
        // A Quat field is edited as three numbers and moves 0.5 a pixel, as the Transform's
        // rotation does, against 0.05 for a plain vector.
        changed = ImGui::DragFloat3("##v", &v3->x, f.type->kind == FieldKind::Quat ? 0.5f : 0.05f);
    } else if (auto* v4 = std::get_if<glm::vec4>(&v)) {
        changed = ImGui::DragFloat4("##v", &v4->x, 0.05f);
    } else if (auto* c = std::get_if<Color>(&v)) {
        // ImGui writes four floats starting at r, so Color must keep its four channels side by
        // side in that order.
        changed = ImGui::ColorEdit4("##v", &c->r, ImGuiColorEditFlags_Float);
    }
    if (changed) InspectorModel::write(f, v);
}

bool Inspector::screenshot(const std::filesystem::path& path) const {
    int w = 0, h = 0;
    context_.drawableSize(w, h);
    // A drawable size of zero leaves nothing to read, and without the current context the GL calls
    // would go elsewhere.
    if (w < 1 || h < 1 || !context_.makeCurrent()) {
        spdlog::error("screenshot {}: the window has nothing to read", path.string());
        return false;
    }
    const GlFunctions& gl = context_.gl();
    // Three bytes a pixel; the sizes are widened before multiplying so that the product is not
    // worked out in int.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // By default OpenGL pads each row to a multiple of 4 bytes. A row 1366 pixels wide has 4098
    // bytes and would take 4100, running past a buffer sized without padding.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run from the bottom, PNG's from the top.
    stbi_flip_vertically_on_write(1);
    const bool ok = stbi_write_png(path.string().c_str(), w, h, 3, pixels.data(), w * 3) != 0;
    // The flip is a global setting in stb, so it is put back for other images written later.
    stbi_flip_vertically_on_write(0);
    if (!ok) {
        spdlog::error("screenshot {}: cannot write the file", path.string());
        return false;
    }
    spdlog::info("screenshot {} ({}x{}, the inspector on top)", path.string(), w, h);
    return true;
}

}  // namespace bc
