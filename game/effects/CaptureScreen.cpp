#include "game/effects/CaptureScreen.h"

#include <limits>

#include <fmt/format.h>

#include "game/core/SavedKeys.h"
#include "platform/device/ScreenCapture.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

namespace bc {

void CaptureScreen::reflect(TypeRegistry& r) {
    r.add<CaptureScreen>().field<&CaptureScreen::num>("num").op<&CaptureScreen::Capture>("Capture");
}

std::string CaptureScreen::fileName(int number) {
    return fmt::format("Screenshot{}.png", number);
}

void CaptureScreen::onCreate() {
    if (const PreferencesStore* prefs = world().service<PreferencesStore>())
        num = prefs->getInt(SavedKeys::kScreenshot, 1);
}

void CaptureScreen::onUpdate() {
    if (const Input* input = world().service<Input>(); input && input->getKeyDown(KeyCode::K)) Capture();
}

void CaptureScreen::Capture() {
    const std::string name = fileName(num);
    // A stored number at the top of the range stays there (its file is written again) rather than overflow.
    if (num < std::numeric_limits<int>::max()) ++num;
    // A folder that cannot be written is the capture's one error line; the numbering goes on regardless.
    if (ScreenCapture* capture = world().service<ScreenCapture>()) capture->capture(name, kScale);
    if (PreferencesStore* prefs = world().service<PreferencesStore>())
        prefs->setInt(SavedKeys::kScreenshot, num);
}

}  // namespace bc
