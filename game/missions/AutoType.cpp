#include "game/missions/AutoType.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace bc {

void AutoType::reflect(TypeRegistry& r) {
    r.add<AutoType>().field<&AutoType::story>("story").op<&AutoType::PlayText>("PlayText");
}

void AutoType::onEnable() {
    if (Text* label = gameObject().getComponent<Text>()) label->text.clear();
    startRoutine("PlayText", PlayText());
}

Routine AutoType::PlayText() {
    const std::string typing = story;
    for (std::size_t i = 0; i < typing.size(); ++i) {
        if (Text* label = gameObject().getComponent<Text>()) label->text.push_back(typing[i]);
        // A character is every byte of its UTF-8 sequence: the pause comes after the last one.
        const bool more = i + 1 < typing.size() && (static_cast<unsigned char>(typing[i + 1]) & 0xC0) == 0x80;
        if (!more) co_await wait::realSeconds(kLetterPause);
    }
}

}  // namespace bc
