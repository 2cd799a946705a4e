/*
 * Rotates hint texts through a routine that picks an index, waits, shows the text and starts
 * itself again by name.
 */
#include "game/frontend/hintLoading.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

namespace bc {

void hintLoading::reflect(TypeRegistry& r) {
    r.add<hintLoading>()
        .field<&hintLoading::hints>("hints")
        .field<&hintLoading::hint_text>("hint_text")
        .field<&hintLoading::hintsIndex>("hintsIndex")
        .field<&hintLoading::isLinear>("isLinear")
        .op<&hintLoading::ShowHints>("ShowHints");
}

Routine hintLoading::ShowHints() {
    chooseNext();
    // The clock is chosen once per round, before the wait starts.
    if (world().time().timeScale() > 0.f)
        co_await wait::seconds(kHintInterval);
    else
        co_await wait::realSeconds(kHintInterval);
    showChosen();
    startRoutine("ShowHints");
}

void hintLoading::chooseNext() {
    if (isLinear) {
        // Stepping comes before showing, so three hints from index 0 show as 1, 2, then a round
        // that keeps the old text while the index resets to -1, then 0.
        ++hintsIndex;
        return;
    }
    // The distribution below needs an upper bound of at least 0.
    if (hints.empty()) {
        hintsIndex = 0;
        return;
    }
    std::uniform_int_distribution<int> pick(0, static_cast<int>(hints.size()) - 1);
    hintsIndex = pick(rng_);
}

void hintLoading::showChosen() {
    if (hintsIndex >= 0 && hintsIndex < static_cast<int>(hints.size())) {
        if (Text* text = hint_text.get()) text->SetText(hints[static_cast<std::size_t>(hintsIndex)]);
    } else {
        hintsIndex = -1;
    }
}

}  // namespace bc
