// The wire trap as a player defuses it: the clue read against the wires' colours off the screen, and the
// wire it names cut with its number key.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tools/playbot/Playbot.h"

namespace bc {

namespace {

// The wires' colours as the game paints them, by the names its clues use.
struct WireColour {
    const char* name;
    Color color;
};
constexpr std::array<WireColour, 5> kWireColours{{{"red", {0.9f, 0.15f, 0.12f, 1.f}},
                                                  {"blue", {0.2f, 0.4f, 0.95f, 1.f}},
                                                  {"green", {0.15f, 0.75f, 0.25f, 1.f}},
                                                  {"yellow", {0.98f, 0.85f, 0.15f, 1.f}},
                                                  {"white", {0.92f, 0.92f, 0.92f, 1.f}}}};
constexpr std::array<const char*, 5> kPlaces{"first", "second", "third", "fourth", "fifth"};

std::string colourName(const Color& c) {
    const WireColour* best = &kWireColours[0];
    float nearest = 1e9f;
    for (const WireColour& w : kWireColours) {
        const float d = (c.r - w.color.r) * (c.r - w.color.r) + (c.g - w.color.g) * (c.g - w.color.g) +
                        (c.b - w.color.b) * (c.b - w.color.b);
        if (d < nearest) {
            nearest = d;
            best = &w;
        }
    }
    return best->name;
}

bool says(std::string_view clue, const std::string& what) {
    return clue.find(what) != std::string_view::npos;
}

// The wire the clue names, from the wires shown left to right: "Cut the <colour> wire.", "Cut the <place>
// wire from the left." or "Cut the wire right of the <colour> one."; -1 when it names none of them.
int namedWire(std::string_view clue, const std::vector<std::string>& colours) {
    const bool neighbour = says(clue, "right of the");
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (says(clue, std::string(kPlaces[i]) + " wire")) return static_cast<int>(i);
        const std::string named = neighbour ? "of the " + colours[i] + " one" : "the " + colours[i] + " wire";
        if (says(clue, named)) return static_cast<int>(neighbour ? i + 1 : i);
    }
    return -1;
}

}  // namespace

// Into the trap's zone along the route; once its game shows, the clue read against the wires' colours and
// the named wire's number key pressed; done once the game has closed on its success banner.
void Playbot::wire(const BotTask& task, double t) {
    if (!atLockGame(task, fmt::format("defused {}", task.target), t)) return;
    const GameObject* clue = world_.findIncludingInactive(task.target + "/Game/Clue");
    if (!clue) {
        stuckReason_ = fmt::format("\"{}\" shows no clue", task.target);
        return;
    }
    if (step_ == 0) {  // a moment to read it
        step_ = 1;
        stepAt_ = t;
        return;
    }
    if (step_ == 2 || t - stepAt_ < 0.5) return;
    std::vector<std::string> colours;
    for (int i = 1; i <= 4; ++i) {
        const GameObject* w = world_.findIncludingInactive(fmt::format("{}/Game/Wire{}", task.target, i));
        const Image* image = w && w->activeInHierarchy() ? w->getComponent<Image>() : nullptr;
        if (image) colours.push_back(colourName(image->color));
    }
    const Text* text = clue->getComponent<Text>();
    const int cut = text ? namedWire(text->text, colours) : -1;
    if (cut < 0 || cut >= static_cast<int>(colours.size())) {
        stuckReason_ = fmt::format("the clue \"{}\" names no wire shown", text ? text->text : "");
        return;
    }
    tap(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + cut));
    say(t, fmt::format("\"{}\": wire {} cut", text->text, cut + 1));
    step_ = 2;
}

}  // namespace bc
