/*
 * Checks a ring of ammunition slots from three sides: AmmoSlotHolder building, dimming and
 * rebuilding its slots, AmmoSlotObject fading one slot, and the template files the game ships. The
 * AmmoRing fixture makes a bare world with a holder and a hand-made slot template, whose parts can
 * be left out one by one. Most tests call AddAmmoSlots, perhaps DepleteAmmoSlot, and then let the
 * world run, because fading and the removal of old slots happen in frames and not within the
 * calls. ShippedTemplates repeats the basic build with loaded files and real project settings.
 */
#include <climits>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "game/core/AmmoSlotHolder.h"
#include "game/core/AmmoSlotObject.h"
#include "platform/PlatformTypes.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

using namespace bc;

namespace {

constexpr float kFrame = 1.f / 60.f;
// Fade progress grows by this much per second of game time, so a fade takes 1 / 4 = 0.25 seconds.
constexpr float kFadeSpeed = 4.f;
const glm::vec3 kTemplateAngles{10.f, 20.f, 0.f};  // x and y the ring must keep

// Which parts a hand-made slot template carries.
struct Parts {
    bool slot = true;       // the AmmoSlotObject
    bool image = true;      // an Image, referenced as SlotImage
    bool group = true;      // a CanvasGroup, referenced as CG
    bool transform = true;  // SlotTransform set to its own transform
};

// A quaternion and its negative are the same rotation, hence the absolute value; this also makes
// 360 degrees equal to 0. The dot product is the cosine of half the angle between the two, so the
// tolerance lets through a difference of about half a degree.
bool sameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > 1.f - 1e-5f;
}

// Copies re-point only the references of registered fields, as in the game.
void registerTypes() {
    // The registry itself is gone when this returns, so the call is made for what registration
    // leaves behind outside it.
    TypeRegistry r;
    registerGameTypes(r);
}

class AmmoRing : public ::testing::Test {
  protected:
    // The body runs after the members below have been initialised, so the ring and the template
    // exist before the types are registered. That is early enough, because copies are first made
    // in the tests.
    AmmoRing() { registerTypes(); }

    // Members are initialised in the order they are declared: the world has to come first, then
    // the ring, then the holder that sits on it.
    World world;
    GameObject& ring = world.createObject("Ring");
    AmmoSlotHolder& holder = ring.addComponent<AmmoSlotHolder>();
    GameObject& slotTemplate = makeTemplate({});

    // Makes a template with the parts asked for. A part that is left out leaves its reference in
    // the AmmoSlotObject null, and without the slot component the image and group are still there
    // but nothing refers to them.
    GameObject& makeTemplate(Parts p) {
        GameObject& t = world.createTemplate("Slot");
        t.transform().setLocalEulerAngles(kTemplateAngles);
        t.transform().setLocalScale(glm::vec3(2.f));  // copies come out at scale 1 all the same
        Image* image = p.image ? &t.addComponent<Image>() : nullptr;
        if (image) image->fillMethod = ImageFillMethod::Radial360;
        CanvasGroup* group = p.group ? &t.addComponent<CanvasGroup>() : nullptr;
        if (p.slot) {
            auto& s = t.addComponent<AmmoSlotObject>();
            s.SlotImage = image;
            s.CG = group;
            if (p.transform) s.SlotTransform = &t.transform();
            s.FadeSpeed = kFadeSpeed;
        }
        return t;
    }
    AmmoSlotObject& slotAt(std::size_t i) {
        AmmoSlotObject* s = holder.slot(i);
        EXPECT_NE(s, nullptr) << "slot " << i;
        return s ? *s : missing_;
    }
    // Opacity lies between 0 and 1, so -1 fails a comparison with a real value when the slot has
    // no group.
    float alphaOf(std::size_t i) {
        const CanvasGroup* g = slotAt(i).CG.get();
        return g ? g->alpha : -1.f;
    }
    // Returns a copy of the list, so a test can still ask about the old slots after a rebuild has
    // replaced the holder's own list.
    std::vector<Handle<GameObject>> slotsNow() const { return holder.AmmoSlots; }
    // Long enough for a spent slot to have faded all the way.
    void fadeOut() { world.advance(1.f / kFadeSpeed + 2 * kFrame); }

  private:
    AmmoSlotObject missing_;  // stands in for a slot that is not there, so a failed check does not crash
};

// One ring to build and the result expected. The number dimmed is maxSlots minus currentAmmo, held
// between 0 and maxSlots: 6 slots with 4 rounds give 2, 6 with 9 give -3 and so 0, and 4 with -2
// give 6 and so 4.
struct RingCase {
    int maxSlots;
    int currentAmmo;
    int dimmed;  // the first `dimmed` slots fade
};

const RingCase kRingCases[] = {
    {6, 4, 2},   // two rounds spent
    {6, 6, 0},   // a full magazine
    {6, 9, 0},   // more rounds than the ring shows
    {1, 0, 1},   // a single throwable, thrown
    {5, 0, 5},   // empty
    {3, 2, 1},   //
    {4, -2, 4},  // asks for more spent slots than there are: only those that exist dim
};

// AmmoRing is already a gtest Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class RingBuild : public AmmoRing, public ::testing::WithParamInterface<RingCase> {};

// Looks at the ring twice: right after the build, when rotation, fill and the StartFade flags must
// already be set, and again after the fade, when the opacity has followed.
TEST_P(RingBuild, SlotsShareTheCircleAndTheSpentOnesDim) {
    const RingCase c = GetParam();
    holder.AddAmmoSlots(&slotTemplate, c.maxSlots, c.currentAmmo);

    // An ASSERT, because the loop below indexes the list up to maxSlots.
    ASSERT_EQ(holder.AmmoSlots.size(), static_cast<std::size_t>(c.maxSlots));
    EXPECT_EQ(ring.transform().childCount(), static_cast<std::size_t>(c.maxSlots));
    for (int i = 0; i < c.maxSlots; ++i) {
        SCOPED_TRACE(i);
        GameObject& o = *holder.AmmoSlots[static_cast<std::size_t>(i)];
        AmmoSlotObject& s = slotAt(static_cast<std::size_t>(i));
        EXPECT_EQ(o.transform().parent(), &ring.transform());
        EXPECT_EQ(o.transform().localScale(), glm::vec3(1.f));
        EXPECT_NE(s.SlotImage.get(), slotTemplate.getComponent<Image>()) << "each copy fills its own image";
        // A slot fills 95% of its share of the circle, which leaves a gap to its neighbour. With 6
        // slots that is 0.95 / 6 = 0.158 of the circle instead of 0.167.
        EXPECT_FLOAT_EQ(s.SlotImage->fill(), 0.95f / static_cast<float>(c.maxSlots));
        // Slots go round by falling angle: with 6 slots the angles are 360, 300, 240, 180, 120 and
        // 60. Only z changes; x and y come from the template.
        const float angle = 360.f - 360.f / static_cast<float>(c.maxSlots) * static_cast<float>(i);
        EXPECT_TRUE(sameRotation(o.transform().localRotation(),
                                 Transform::fromEuler({kTemplateAngles.x, kTemplateAngles.y, angle})))
            << "z " << o.transform().localEulerAngles().z << ", want " << angle;
        EXPECT_EQ(s.StartFade, i < c.dimmed);
    }

    fadeOut();
    for (int i = 0; i < c.maxSlots; ++i)
        EXPECT_NEAR(alphaOf(static_cast<std::size_t>(i)), i < c.dimmed ? 0.3f : 1.f, 1e-5f) << "slot " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, RingBuild, ::testing::ValuesIn(kRingCases));

// The counts passed in are totals and not steps. (6, 5) means one round spent and dims slot 0; (6,
// 4) means two and adds slot 1.
TEST_F(AmmoRing, RoundsSpentLaterDimTheNextSlotsInOrder) {
    holder.AddAmmoSlots(&slotTemplate, 6, 6);
    holder.DepleteAmmoSlot(6, 5);
    EXPECT_TRUE(slotAt(0).StartFade);
    EXPECT_FALSE(slotAt(1).StartFade);
    world.advance(0.1);
    holder.DepleteAmmoSlot(6, 4);
    EXPECT_TRUE(slotAt(1).StartFade);
    EXPECT_FALSE(slotAt(2).StartFade);
    // In the 0.1 seconds between the calls slot 0 got to about 0.4, while slot 1 has not had a
    // frame yet. Since slot 0 is named again by the second call, this also shows that a fade under
    // way is not restarted.
    EXPECT_GT(slotAt(0).tParam, slotAt(1).tParam) << "a slot spent earlier is further into its fade";
}

// Starts from a ring that is fully dimmed, so that any state carried over into the new slots would
// show.
TEST_F(AmmoRing, RebuildDestroysTheOldSlotsAtTheEndOfTheFrameAndStartsUndimmed) {
    holder.AddAmmoSlots(&slotTemplate, 6, 0);
    fadeOut();
    // The handles have to be copied before the rebuild, which fills AmmoSlots with the new slots.
    const std::vector<Handle<GameObject>> old = slotsNow();

    holder.AddAmmoSlots(&slotTemplate, 4, 4);
    ASSERT_EQ(holder.AmmoSlots.size(), 4u);
    for (const Handle<GameObject>& h : old)
        EXPECT_TRUE(h) << "the old slots go at the end of the frame, not at once";
    world.frame(kFrame);
    for (const Handle<GameObject>& h : old)
        EXPECT_FALSE(h);
    // Counted after the frame, because until then the old slots still exist.
    EXPECT_EQ(ring.transform().childCount(), 4u);

    fadeOut();
    // Compared exactly and without a tolerance: a slot that was never told to fade keeps its
    // starting values.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(slotAt(i).StartFade);
        EXPECT_EQ(slotAt(i).tParam, 0.f);
        EXPECT_EQ(alphaOf(i), 1.f);
    }
}

// One slot fading by itself. Progress is fadeSpeed * timeScale * frameTime * frames, and the
// opacity is 1 - 0.7 * progress with progress held between 0 and 1. For the fourth row that is 2 *
// 1 * 0.1 * 4 = 0.8, giving 1 - 0.56 = 0.44.
struct FadeCase {
    float fadeSpeed;
    float timeScale;
    float frameTime;
    int frames;
    float alpha;
};

const FadeCase kFadeCases[] = {
    {4.f, 1.f, 1.f / 16, 2, 0.65f},    // half way: 1 - 0.7 * 0.5
    {4.f, 1.f, 1.f / 16, 4, 0.3f},     // 1 / FadeSpeed seconds: fully dim
    {4.f, 1.f, 1.f / 16, 40, 0.3f},    // and it stays there
    {2.f, 1.f, 0.1f, 4, 0.44f},        // 1 - 0.7 * 0.8
    {4.f, 0.5f, 1.f / 16, 2, 0.825f},  // game time: half speed, a quarter of the way
    {4.f, 0.f, 1.f / 16, 8, 1.f},      // a paused game does not fade
    {-4.f, 1.f, 1.f / 16, 4, 1.f},     // a backwards speed holds at full opacity
};

// Needs no ring: the slot component stands on an object of its own, so this covers the fade apart
// from the holder.
class SlotFade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(SlotFade, OpacityFollowsFadeProgressInGameTime) {
    const FadeCase c = GetParam();
    World world;
    GameObject& o = world.createObject("Slot");
    auto& group = o.addComponent<CanvasGroup>();
    auto& slot = o.addComponent<AmmoSlotObject>();
    slot.CG = &group;
    slot.FadeSpeed = c.fadeSpeed;
    // One frame with StartFade still off, at normal speed, shows that time passing does not start
    // a fade.
    world.frame(kFrame);
    EXPECT_EQ(group.alpha, 1.f) << "no fade before StartFade";
    EXPECT_EQ(slot.tParam, 0.f);

    slot.StartFade = true;
    world.time().setTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i)
        world.frame(c.frameTime);
    // Progress itself is not limited, the opacity is. The row with 40 frames ends at 4 * 40 / 16 =
    // 10 and the backwards one at -1, while their opacities stay at 0.3 and 1.
    EXPECT_NEAR(slot.tParam, c.fadeSpeed * c.timeScale * c.frameTime * static_cast<float>(c.frames), 1e-5f);
    EXPECT_NEAR(group.alpha, c.alpha, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlotFade, ::testing::ValuesIn(kFadeCases));

// A ring of six is built first in each round, so an empty result means that the old slots were
// cleared and not that nothing was ever there.
TEST_F(AmmoRing, NoSlotCountBuildsAnEmptyRing) {
    for (const int maxSlots : {0, -3}) {
        SCOPED_TRACE(maxSlots);
        holder.AddAmmoSlots(&slotTemplate, 6, 6);
        world.frame(kFrame);
        // 0 - (-10) asks for ten slots to be dimmed in a ring that has none. The list is empty at
        // once, but the children leave with the next frame.
        holder.AddAmmoSlots(&slotTemplate, maxSlots, -10);  // rounds below the count ask to dim slots
        EXPECT_TRUE(holder.AmmoSlots.empty());
        world.frame(kFrame);
        EXPECT_EQ(ring.transform().childCount(), 0u);
    }
}

// Asks for six slots in a ring of three; looking up an index past the end gives null.
TEST_F(AmmoRing, DepletingMoreThanTheRingHoldsDimsWhatExists) {
    holder.AddAmmoSlots(&slotTemplate, 3, 3);
    holder.DepleteAmmoSlot(6, 0);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(slotAt(i).StartFade) << i;
    EXPECT_EQ(holder.slot(3), nullptr);

    // Rebuilt so that the flags are off again; otherwise the first half would make the checks
    // below pass by itself.
    holder.AddAmmoSlots(&slotTemplate, 3, 3);
    // The true difference is 4294967295, which does not fit an int. Wrapped round it would be -1,
    // and no slot would dim.
    holder.DepleteAmmoSlot(INT_MAX, INT_MIN);  // no wrap-round on wild counts
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(slotAt(i).StartFade) << i;
}

// A template with something missing; the name also becomes part of the test's name.
struct PartsCase {
    const char* name;
    Parts parts;
};

// The four flags follow the order of Parts: slot, image, group, transform.
const PartsCase kPartsCases[] = {
    {"no slot component", {false, true, true, true}}, {"no image", {true, false, true, true}},
    {"no canvas group", {true, true, false, true}},   {"no slot transform", {true, true, true, false}},
    {"bare", {false, false, false, false}},
};

class IncompleteTemplate : public AmmoRing, public ::testing::WithParamInterface<PartsCase> {};

// Four slots with one round left, so slots 0 to 2 dim. What is checked depends on the parts
// present: a missing part must not stop the others from being set, nor keep the slot out of the
// ring.
TEST_P(IncompleteTemplate, SetsWhatItHas) {
    const Parts p = GetParam().parts;
    GameObject& t = makeTemplate(p);
    holder.AddAmmoSlots(&t, 4, 1);
    ASSERT_EQ(holder.AmmoSlots.size(), 4u) << "a slot without its parts is still a slot of the ring";
    fadeOut();
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        GameObject& o = *holder.AmmoSlots[i];
        const float angle = 360.f - 90.f * static_cast<float>(i);
        // The holder turns a slot through SlotTransform, so without the slot component or that
        // reference a copy keeps the template's rotation. Otherwise the angles are 360, 270, 180
        // and 90.
        const glm::vec3 want =
            p.slot && p.transform ? glm::vec3(kTemplateAngles.x, kTemplateAngles.y, angle) : kTemplateAngles;
        EXPECT_TRUE(sameRotation(o.transform().localRotation(), Transform::fromEuler(want)));
        if (const Image* image = o.getComponent<Image>()) {
            // Without the slot component nothing leads the holder to the image, which then stays
            // completely filled.
            EXPECT_FLOAT_EQ(image->fill(), p.slot ? 0.95f / 4 : 1.f);
        }
        if (const CanvasGroup* g = o.getComponent<CanvasGroup>()) {
            EXPECT_NEAR(g->alpha, p.slot && i < 3 ? 0.3f : 1.f, 1e-5f);
        }
        EXPECT_EQ(holder.slot(i) != nullptr, p.slot);
        if (const AmmoSlotObject* s = holder.slot(i)) {
            EXPECT_EQ(s->StartFade, i < 3);
            // After fadeOut the progress of a dimmed slot is about 4 * (0.25 + 2 / 60) = 1.13, so
            // it is past 1. For the others the bound of -1 merely lets their 0 pass.
            EXPECT_GT(s->tParam, p.slot && i < 3 ? 1.f : -1.f)
                << "the fade runs with or without a canvas group";
        }
    }
    holder.AddAmmoSlots(&t, 2, 2);
    world.frame(kFrame);
    EXPECT_EQ(ring.transform().childCount(), 2u) << "the old slots go on a rebuild, parts or not";
}

// gtest accepts only letters, digits and underscores in these names, so "no image" becomes
// no_image.
INSTANTIATE_TEST_SUITE_P(Cases, IncompleteTemplate, ::testing::ValuesIn(kPartsCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

// Four rounds are spent, which covers places 0 to 3. Place 1 is empty, and the count is not made
// up by dimming place 4.
TEST_F(AmmoRing, DestroyedSlotsAreSkipped) {
    holder.AddAmmoSlots(&slotTemplate, 6, 6);
    const std::vector<Handle<GameObject>> old = slotsNow();
    // Destroyed at once and behind the holder's back: the list keeps an entry whose handle no
    // longer leads to an object.
    world.destroyImmediate(*holder.AmmoSlots[1]);

    holder.DepleteAmmoSlot(6, 2);
    EXPECT_EQ(holder.slot(1), nullptr);
    for (const std::size_t i : {0u, 2u, 3u})
        EXPECT_TRUE(slotAt(i).StartFade) << i;
    EXPECT_FALSE(slotAt(4).StartFade) << "the gone slot keeps its place: it does not pass its dimming on";

    // The rebuild has to clear a list with a dead handle in it and still end up with exactly six
    // children.
    holder.AddAmmoSlots(&slotTemplate, 6, 6);
    world.frame(kFrame);
    EXPECT_EQ(ring.transform().childCount(), 6u);
    for (const Handle<GameObject>& h : old)
        EXPECT_FALSE(h);
}

// Four calls that have to be refused: no template, a template already destroyed, the ring itself,
// and its parent. They ask for 3 slots with no rounds, so a call that went through would show in
// the count.
TEST_F(AmmoRing, AMissingOrEnclosingTemplateLeavesTheRingAsItIs) {
    GameObject& panel = world.createObject("Panel");
    ring.transform().setParent(&panel.transform());
    holder.AddAmmoSlots(&slotTemplate, 6, 4);
    const std::vector<Handle<GameObject>> before = slotsNow();
    GameObject& gone = world.createTemplate("Gone");
    // The handle is taken while the template still exists; the reference must not be used once the
    // template is destroyed.
    const Handle<GameObject> goneHandle(gone);
    world.destroyTemplate(gone);

    holder.AddAmmoSlots(nullptr, 3, 0);
    holder.AddAmmoSlots(goneHandle, 3, 0);
    // A copy of what holds the ring, made inside the ring, would hold itself.
    holder.AddAmmoSlots(&ring, 3, 0);
    holder.AddAmmoSlots(&panel, 3, 0);
    // Old slots are removed at the end of a frame, so a removal set off by mistake would show only
    // after this.
    world.frame(kFrame);
    ASSERT_EQ(holder.AmmoSlots.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // The first check is that the entry still names the same object, the second that the
        // object is still alive.
        EXPECT_TRUE(holder.AmmoSlots[i].sameAs(before[i]));
        EXPECT_TRUE(holder.AmmoSlots[i]);
    }
    EXPECT_EQ(ring.transform().childCount(), 6u);
    EXPECT_EQ(panel.transform().childCount(), 1u);
}

// Copying the ring's object copies its children as well. The copied list and the references inside
// the slots have to point at those copies, or the two rings would work on the same slots.
TEST_F(AmmoRing, ACopiedRingOwnsTheCopiesOfItsSlots) {
    holder.AddAmmoSlots(&slotTemplate, 6, 6);
    GameObject& copy = world.instantiate(ring);
    auto& copyHolder = *copy.getComponent<AmmoSlotHolder>();
    ASSERT_EQ(copyHolder.AmmoSlots.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(copyHolder.AmmoSlots[i]->transform().parent(), &copy.transform()) << i;
        ASSERT_NE(copyHolder.slot(i), nullptr);
        EXPECT_EQ(copyHolder.slot(i)->SlotImage.get(), copyHolder.AmmoSlots[i]->getComponent<Image>());
    }

    // Three rounds spent dim slots 0 to 2, in the copy alone.
    copyHolder.DepleteAmmoSlot(6, 3);
    EXPECT_TRUE(copyHolder.slot(0)->StartFade);
    EXPECT_FALSE(slotAt(0).StartFade) << "dimming the copy leaves the original alone";

    const std::vector<Handle<GameObject>> originals = slotsNow();
    // The rebuild destroys what the copy's list names. Had those handles still led to the
    // original's slots, they would be gone after the frame.
    copyHolder.AddAmmoSlots(&slotTemplate, 2, 2);
    world.frame(kFrame);
    EXPECT_EQ(copy.transform().childCount(), 2u);
    EXPECT_EQ(ring.transform().childCount(), 6u);
    for (const Handle<GameObject>& h : originals)
        EXPECT_TRUE(h) << "rebuilding the copy leaves the original's slots";
}

// The second holder's list is filled by hand with slots that hang under the first ring. Being
// named in the list is not enough: the second holder must neither dim them nor destroy them when
// it rebuilds.
TEST_F(AmmoRing, AListNamingAnotherRingsSlotsDoesNotReachThem) {
    holder.AddAmmoSlots(&slotTemplate, 3, 3);
    GameObject& other = world.createObject("Other");
    auto& otherHolder = other.addComponent<AmmoSlotHolder>();
    otherHolder.AmmoSlots = holder.AmmoSlots;

    otherHolder.DepleteAmmoSlot(3, 0);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(slotAt(i).StartFade) << i;
    otherHolder.AddAmmoSlots(&slotTemplate, 1, 1);
    world.frame(kFrame);
    EXPECT_EQ(ring.transform().childCount(), 3u);
    EXPECT_EQ(other.transform().childCount(), 1u);
}

// The templates the game ships, through the loader and the real project settings.
class ShippedTemplates : public ::testing::Test {
  protected:
    static ProjectSettings project() {
        std::vector<LoadError> errors;
        ProjectSettings p = ProjectSettings::load(std::filesystem::path(BC_ASSETS) / "project.json", errors);
        EXPECT_TRUE(errors.empty()) << describe(errors);
        return p;
    }
    static TypeRegistry registry() {
        TypeRegistry r;
        registerPlatformTypes(r);
        registerGameTypes(r);
        return r;
    }
    // A failed load is recorded with its errors and returns null, so the caller has to test the
    // result before using it.
    GameObject* load(const char* file) {
        std::vector<LoadError> errors;
        GameObject* t = loader.loadTemplate(file, &errors);
        EXPECT_NE(t, nullptr) << describe(errors);
        return t;
    }

    // The order of declaration is the order of construction: the world needs the settings, and the
    // input, the UI and the loader need the world. Destruction runs the other way, so the world
    // outlives what refers to it.
    TypeRegistry types = registry();
    ProjectSettings settings = project();
    World world{settings.toWorldSettings()};
    Input input{world};
    UiSystem ui{world};
    SceneLoader loader{world, types, settings, BC_ASSETS};
};

TEST_F(ShippedTemplates, BuildARingOfRadialSlotsThatFade) {
    GameObject* ringTemplate = load("templates/AmmoRing.json");
    GameObject* slotTemplate = load("templates/AmmoSlot.json");
    // Both are dereferenced below, so the test ends here if either failed to load.
    ASSERT_TRUE(ringTemplate && slotTemplate);

    GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    GameObject& ring = world.instantiate(*ringTemplate, &canvas.transform());
    auto* holder = ring.getComponent<AmmoSlotHolder>();
    ASSERT_NE(holder, nullptr);
    holder->AddAmmoSlots(slotTemplate, 6, 4);
    ASSERT_EQ(holder->AmmoSlots.size(), 6u);

    // The ring's size is read once and each slot is compared with it, which shows that a slot
    // covers its whole ring and is set apart by its fill and rotation alone.
    const glm::vec2 ringSize = ring.getComponent<RectTransform>()->localRect().size();
    EXPECT_EQ(ringSize, glm::vec2(120.f));
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        GameObject& o = *holder->AmmoSlots[i];
        AmmoSlotObject* s = holder->slot(i);
        ASSERT_NE(s, nullptr);
        const Image* image = o.getComponent<Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(s->SlotImage.get(), image);
        EXPECT_EQ(s->CG.get(), o.getComponent<CanvasGroup>());
        EXPECT_EQ(s->SlotTransform.get(), &o.transform());
        EXPECT_EQ(s->FadeSpeed, 4.f);
        EXPECT_EQ(image->fillMethod, ImageFillMethod::Radial360);
        EXPECT_FALSE(image->raycastTarget) << "the ring must not take the weapon button's touches";
        EXPECT_FLOAT_EQ(image->fill(), 0.95f / 6);
        EXPECT_EQ(o.getComponent<RectTransform>()->localRect().size(), ringSize) << "a slot fills its ring";
        // The shipped template has no tilt of its own, so x and y are 0 and just the steps of 60
        // degrees remain.
        EXPECT_TRUE(sameRotation(o.transform().localRotation(),
                                 Transform::fromEuler({0.f, 0.f, 360.f - 60.f * static_cast<float>(i)})));
    }

    // A full fade at the FadeSpeed of 4 checked above takes 0.25 seconds; two frames are added as
    // a margin.
    world.advance(0.25 + 2 * kFrame);
    for (std::size_t i = 0; i < 6; ++i) {
        const Image& image = *holder->AmmoSlots[i]->getComponent<Image>();
        // Checks the colour that is drawn, in which the group's opacity multiplies the image's
        // own. Comparing with image.color.a keeps the test right for an image that is partly
        // transparent to begin with.
        EXPECT_NEAR(image.drawColor().a, (i < 2 ? 0.3f : 1.f) * image.color.a, 1e-5f) << i;
    }
}

}  // namespace
