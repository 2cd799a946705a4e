/*
 * Fills a TypeRegistry with the UI's enums, one plain structure and the component types, pairing
 * each string name with a C++ member given as a template argument. registerUiTypes is the way in:
 * it runs registerEnums, then adds the components one after another, chaining fields and
 * operations onto each type's builder. Text and Image pass through graphicFields first, which adds
 * the entries they have in common. Nothing is kept here; the results go into the registry the
 * caller passes.
 */
#include "platform/ui/UiTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/MinimapDisplay.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITween.h"

namespace bc {

namespace {

// Text and Image share the Graphic's values; each registers them under its own name.
template <class G>
TypeBuilder<G>& graphicFields(TypeBuilder<G>& b) {
    // The `template` keyword is needed because the builder's type depends on G; without it the `<`
    // after `field` would parse as less-than. The chain's result is returned so that the caller
    // can go on with its own type's entries.
    return b.template field<&G::color>("color")
        .template field<&G::raycastTarget>("raycastTarget")
        .template op<&G::SetColorAlpha>("SetColorAlpha")
        .template op<&G::SetRaycastTarget>("SetRaycastTarget");
}

// Each row takes its number from the enumerator itself, so reordering an enum in its header keeps
// every name on the right value. An enumerator added there has no name in the registry until it
// gets a row here.
void registerEnums(TypeRegistry& r) {
    r.enumeration<CanvasRenderMode>("CanvasRenderMode", {{"ScreenSpace", int(CanvasRenderMode::ScreenSpace)},
                                                         {"WorldSpace", int(CanvasRenderMode::WorldSpace)}});
    r.enumeration<CanvasScaleMode>("CanvasScaleMode",
                                   {{"ConstantPixelSize", int(CanvasScaleMode::ConstantPixelSize)},
                                    {"ScaleWithScreenSize", int(CanvasScaleMode::ScaleWithScreenSize)}});
    r.enumeration<TextAlignment>("TextAlignment", {{"UpperLeft", int(TextAlignment::UpperLeft)},
                                                   {"UpperCenter", int(TextAlignment::UpperCenter)},
                                                   {"UpperRight", int(TextAlignment::UpperRight)},
                                                   {"MiddleLeft", int(TextAlignment::MiddleLeft)},
                                                   {"MiddleCenter", int(TextAlignment::MiddleCenter)},
                                                   {"MiddleRight", int(TextAlignment::MiddleRight)},
                                                   {"LowerLeft", int(TextAlignment::LowerLeft)},
                                                   {"LowerCenter", int(TextAlignment::LowerCenter)},
                                                   {"LowerRight", int(TextAlignment::LowerRight)}});
    r.enumeration<ImageFillMethod>("ImageFillMethod", {{"Horizontal", int(ImageFillMethod::Horizontal)},
                                                       {"Vertical", int(ImageFillMethod::Vertical)},
                                                       {"Radial360", int(ImageFillMethod::Radial360)}});
    r.enumeration<TweenKind>(
        "TweenKind",
        {{"Fade", int(TweenKind::Fade)}, {"Scale", int(TweenKind::Scale)}, {"Slide", int(TweenKind::Slide)}});
    // A structure is registered under a name given here, unlike the components below, whose `add`
    // takes none.
    r.structure<TweenAnimation>("TweenAnimation")
        .field<&TweenAnimation::kind>("kind")
        .field<&TweenAnimation::duration>("duration")
        .field<&TweenAnimation::offset>("offset");
}

}  // namespace

// The enums and the structure go in first, so they are already in the registry when the component
// fields are added.
void registerUiTypes(TypeRegistry& r) {
    registerEnums(r);
    // The member pointer and the string are separate: renaming a C++ member stops this from
    // compiling until the pointer is updated, while the registered name can stay as it was. Canvas
    // registers fields only, so it offers event lists no operation to call.
    r.add<Canvas>()
        .field<&Canvas::renderMode>("renderMode")
        .field<&Canvas::scaleMode>("scaleMode")
        .field<&Canvas::referenceResolution>("referenceResolution")
        .field<&Canvas::matchWidthOrHeight>("matchWidthOrHeight")
        .field<&Canvas::sortingOrder>("sortingOrder")
        .field<&Canvas::worldCamera>("worldCamera")
        .field<&Canvas::faceCamera>("faceCamera");
    r.add<RectTransform>()
        .field<&RectTransform::anchorMin>("anchorMin")
        .field<&RectTransform::anchorMax>("anchorMax")
        .field<&RectTransform::offsetMin>("offsetMin")
        .field<&RectTransform::offsetMax>("offsetMax")
        .field<&RectTransform::pivot>("pivot")
        .field<&RectTransform::fullScreen>("fullScreen");

    // The builder gets a name because graphicFields takes it by non-const reference and needs an
    // lvalue to bind to.
    auto text = r.add<Text>();
    // The shared entries come first and Text's own follow on the same chain: color and
    // raycastTarget, then four more fields, and the two shared operations plus two of its own.
    graphicFields(text)
        .field<&Text::text>("text")
        .field<&Text::fontSize>("fontSize")
        .field<&Text::alignment>("alignment")
        .field<&Text::font>("font")
        .op<&Text::SetText>("SetText")
        .op<&Text::SetFontSize>("SetFontSize");
    auto image = r.add<Image>();
    // fillAmount and sprite are each reachable in two ways, as a field holding the value and as a
    // Set operation that an event list can call.
    graphicFields(image)
        .field<&Image::sprite>("sprite")
        .field<&Image::fillAmount>("fillAmount")
        .field<&Image::fillMethod>("fillMethod")
        .field<&Image::fillOrigin>("fillOrigin")
        .field<&Image::fillClockwise>("fillClockwise")
        .field<&Image::preserveAspect>("preserveAspect")
        .op<&Image::SetFillAmount>("SetFillAmount")
        .op<&Image::SetSprite>("SetSprite");

    // UiSystem indexes enabled buttons by `key` and `gamepadButton`, so a change to either while
    // the button is on has to be followed by its refreshKeys.
    r.add<Button>()
        .field<&Button::interactable>("interactable")
        .field<&Button::disabledTint>("disabledTint")
        .field<&Button::key>("key")
        .field<&Button::gamepadButton>("gamepadButton")
        .field<&Button::onClick>("onClick")
        .op<&Button::Click>("Click")
        .op<&Button::SetInteractable>("SetInteractable");
    // `key` and `gamepadButton` repeat Button's names without mixing with them, since each builder
    // registers for its own type. The same refreshKeys rule holds here.
    r.add<PointerEvents>()
        .field<&PointerEvents::key>("key")
        .field<&PointerEvents::gamepadButton>("gamepadButton")
        .field<&PointerEvents::onDown>("onDown")
        .field<&PointerEvents::onUp>("onUp")
        .op<&PointerEvents::Press>("Press")
        .op<&PointerEvents::Release>("Release");
    r.add<CanvasGroup>()
        .field<&CanvasGroup::alpha>("alpha")
        .field<&CanvasGroup::interactable>("interactable")
        .field<&CanvasGroup::blocksRaycasts>("blocksRaycasts")
        .op<&CanvasGroup::SetAlpha>("SetAlpha")
        .op<&CanvasGroup::SetInteractable>("SetInteractable")
        .op<&CanvasGroup::SetBlocksRaycasts>("SetBlocksRaycasts");
    // `open` and `close` are fields while `Open` and `Close` are operations: the names differ only
    // in case, so keep the case exact when adding or changing one.
    r.add<UITween>()
        .field<&UITween::open>("open")
        .field<&UITween::close>("close")
        .field<&UITween::useUnscaledTime>("useUnscaledTime")
        .field<&UITween::startsOpen>("startsOpen")
        .field<&UITween::onOpened>("onOpened")
        .field<&UITween::onClosed>("onClosed")
        .op<&UITween::Toggle>("Toggle")
        .op<&UITween::Open>("Open")
        .op<&UITween::Close>("Close");
    r.add<MinimapDisplay>()
        .field<&MinimapDisplay::camera>("camera")
        .field<&MinimapDisplay::textureName>("textureName")
        .field<&MinimapDisplay::switchable>("switchable")
        .op<&MinimapDisplay::Toggle>("Toggle")
        .op<&MinimapDisplay::SetShown>("SetShown");
}

}  // namespace bc
