/*
 * Fills the Text beside it once, on creation; nothing here refreshes it later.
 */
#include "game/frontend/VersionLabel.h"

#include "platform/device/Device.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

namespace bc {

void VersionLabel::reflect(TypeRegistry& r) {
    r.add<VersionLabel>().field<&VersionLabel::prefix>("prefix");
}

void VersionLabel::onCreate() {
    const Device* device = world().service<Device>();
    Text* text = gameObject().getComponent<Text>();
    // Without a device, a Text or a version, nothing is written, so a lone prefix never shows.
    if (device && text && !device->buildVersion().empty()) text->SetText(prefix + device->buildVersion());
}

}  // namespace bc
