/*
 * Checks whether an object's audio sources are playing. Parsing puts the expected boolean in
 * `st.value` and an optional clip path in `st.field`; the run function reads both back, and an
 * empty path there means that each source on the object counts. `detail` starts as the text of the
 * expectation and gets the reason appended when the check fails.
 */
#include "app/ScenarioAudioExpectations.h"

#include <fmt/format.h>

#include "app/ScenarioCheck.h"
#include "app/ScenarioRun.h"
#include "app/ScenarioStep.h"
#include "app/StepReader.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"

namespace bc {

namespace {

// "sound": a clip that loads, kept in `st.field`; the check is then on the sources that play it.
bool parseSound(StepReader& in, ScenarioStep& st) {
    if (!in["sound"].is_string()) {
        in.fail("sound", "expected a sound path (\"sounds/click.wav\")");
        return false;
    }
    st.field = in.text("sound");
    LoadError error;
    // The clip is loaded only to prove that it can be; the result is dropped and just the path is
    // kept.
    if (AudioClipLibrary::load(in.context().assetsRoot, st.field, 0, &error)) return true;
    in.fail("sound", "unknown sound \"" + st.field + "\": " + error.message);
    return false;
}

bool parsePlaying(StepReader& in, ScenarioStep& st) {
    st.value = in["playing"];
    if (!st.value.is_boolean()) {
        in.fail("playing", "expected true or false");
        return false;
    }
    return !in.has("sound") || parseSound(in, st);
}

bool runPlaying(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("expect {} playing {}{}", st.object, st.field.empty() ? "" : st.field + " ",
                         ScenarioCheck::text(st.value));
    const GameObject* obj = run.object(st, detail);
    if (!obj) return false;
    int sources = 0;
    bool playing = false;
    for (const AudioSource* s : obj->getComponents<AudioSource>())
        if (st.field.empty() || s->clip.path == st.field) {
            ++sources;
            playing = playing || s->isPlaying();
        }
    // Finding no matching source fails even when false is expected, so a wrong clip does not pass
    // as silence.
    if (sources == 0) {
        detail += st.field.empty() ? ": it has no AudioSource" : ": none of its AudioSources has that clip";
        return false;
    }
    // One playing source makes `playing` true: with two sources, one of them silent, an expected
    // false fails.
    const bool ok = playing == st.value.boolean();
    if (!ok) detail += playing ? ": it plays" : ": it is silent";
    return ok;
}

constexpr StepKind kKinds[] = {
    {"playing", parsePlaying, runPlaying},
};

}  // namespace

std::span<const StepKind> ScenarioAudioExpectations::kinds() {
    return kKinds;
}

}  // namespace bc
