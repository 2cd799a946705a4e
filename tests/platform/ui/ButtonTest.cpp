/*
 * Drives buttons and press-and-release controls in two ways, by pointer input at screen positions
 * and by script calls that name an object, and checks that both follow the same rules. The event
 * lists call Note on a Counter with the control's own name, which ends up in a journal. Comparing
 * the whole journal shows the order of events, repeats, and calls that went to the wrong control.
 * A button reports once, after press and release on it; a PointerEvents control reports the press
 * and the release separately.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

using namespace bc;
using namespace bc::test;

namespace {

// Three buttons: Play (with a Label child over it), Quit, and Backdrop below both, covering the screen.
class Buttons : public UiTest {
  protected:
    // The members are initialised in the order they are declared, and the later ones use the
    // earlier: root before its boxes, play before its label. The backdrop is made before the two
    // buttons and so lies below them.
    GameObject& root = canvas();
    GameObject& backdrop = box(root, "Backdrop", {0, 0}, {1280, 720});
    GameObject& play = box(root, "Play", {100, 100}, {300, 200});
    // The offsets count from the corner of Play, so the label covers 120 to 280 by 120 to 180 and
    // shares its centre (200, 150). Pointer cases for the two therefore touch the same point,
    // while script cases name different objects.
    GameObject& label = box(play, "Label", {20, 20}, {180, 80}, false);
    GameObject& quit = box(root, "Quit", {400, 100}, {600, 200});
    Counter& clicks = counter();

    Buttons() {
        label.addComponent<Text>().text = "Play";
        clicks.journal = &journal;
        for (GameObject* o : {&backdrop, &play, &quit})
            o->addComponent<Button>().onClick =
                callOn(clicks.gameObject(), Counter::staticType(), "Note", Argument::of(o->name()));
    }
    // Takes a path below the canvas, such as "Play/Label". The result is dereferenced unchecked,
    // so the name must exist.
    GameObject& named(const std::string& n) { return *world.findIncludingInactive("Canvas/" + n); }
    static glm::vec2 centre(GameObject& o) { return o.getComponent<RectTransform>()->screenRect().center(); }
};

struct ClickCase {
    const char* pressOn;
    const char* releaseOn;
    std::vector<std::string> clicked;
};

// An empty list means that neither the pressed button nor the one under the release may click.
const ClickCase kClickCases[] = {
    {"Play", "Play", {"Play"}},
    {"Play/Label", "Play", {"Play"}},  // the label is part of its button
    {"Play", "Play/Label", {"Play"}},
    {"Play", "Quit", {}},
    {"Quit", "Play", {}},
    {"Play", "Backdrop", {}},
    {"Backdrop", "Backdrop", {"Backdrop"}},
};

class ClickRule : public Buttons, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickRule, PressAndReleaseOnTheSameButtonClicksIt) {
    const ClickCase& c = GetParam();
    down(centre(named(c.pressOn)));
    EXPECT_TRUE(journal.empty()) << "nothing clicks on the press alone";
    up(centre(named(c.releaseOn)));
    EXPECT_EQ(journal, c.clicked) << "pointer: " << c.pressOn << " then " << c.releaseOn;
}

TEST_P(ClickRule, ScriptPressAndReleaseFollowTheSameRule) {
    const ClickCase& c = GetParam();
    EXPECT_TRUE(ui.press(named(c.pressOn)));
    EXPECT_TRUE(journal.empty());
    ui.release(named(c.releaseOn));
    EXPECT_EQ(journal, c.clicked) << "script: " << c.pressOn << " then " << c.releaseOn;
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickRule, ::testing::ValuesIn(kClickCases));

TEST_F(Buttons, ANonInteractableButtonDoesNothingYetTakesTheTouch) {
    Button& b = *play.getComponent<Button>();
    b.interactable = false;
    tap(centre(play));
    EXPECT_TRUE(journal.empty()) << "neither the button nor the backdrop below it";
    down(centre(play));
    EXPECT_TRUE(input.pointerTakenByUi(Input::kMousePointer));
    up(centre(play));
    // The two calls answer different questions: Button::click() says whether the button clicked,
    // ui.click() whether the pointer landed on it.
    EXPECT_FALSE(b.click());
    EXPECT_TRUE(ui.click(play)) << "the script's pointer still lands on it";
    b.Click();
    EXPECT_TRUE(journal.empty());

    // Made interactable again first, so that being disabled is the one thing left to stop the tap.
    b.interactable = true;
    b.setEnabled(false);
    tap(centre(play));
    EXPECT_TRUE(journal.empty()) << "a disabled button is not interactable either";

    b.setEnabled(true);
    tap(centre(play));
    EXPECT_EQ(journal, std::vector<std::string>{"Play"});
}

TEST_F(Buttons, ANonInteractableButtonAndItsLabelAreDrawnDimmed) {
    GameObject& o = box(canvas(), "Locked", {0, 0}, {100, 40});
    auto& b = o.addComponent<Button>();
    auto& image = *o.getComponent<Image>();
    image.color = {0.2f, 0.4f, 0.8f, 1.f};
    auto& caption = world.createObject("Label", &o.transform()).addComponent<Text>();
    caption.color = {1.f, 1.f, 1.f, 1.f};
    EXPECT_EQ(image.drawColor(), image.color);
    EXPECT_EQ(caption.drawColor(), caption.color);
    b.SetInteractable(false);
    const Color t = b.disabledTint;
    // The tint multiplies the image's own colour, and as its alpha is 1 the result's alpha is t.a.
    // For the white caption the product is the tint itself.
    EXPECT_EQ(image.drawColor(), (Color{0.2f * t.r, 0.4f * t.g, 0.8f * t.b, t.a}));
    EXPECT_EQ(caption.drawColor(), t);
    b.SetInteractable(true);
    EXPECT_EQ(caption.drawColor(), caption.color);
}

TEST_F(Buttons, UnderANonInteractableGroupTheTouchGoesThrough) {
    // Unlike a button that is itself not interactable, which keeps the touch, one under such a
    // group lets it fall to the backdrop.
    play.addComponent<CanvasGroup>().interactable = false;
    tap(centre(play));
    EXPECT_EQ(journal, std::vector<std::string>{"Backdrop"});
    EXPECT_FALSE(play.getComponent<Button>()->isInteractable());
    EXPECT_FALSE(ui.click(play)) << "the script's pointer cannot reach it";
    EXPECT_EQ(journal, std::vector<std::string>{"Backdrop"});
}

TEST_F(Buttons, InactiveOrGoneButtonsDoNotClick) {
    down(centre(play));
    play.setActive(false);
    up(centre(play));
    EXPECT_TRUE(journal.empty()) << "the press was the hidden button's, not the backdrop's";
    EXPECT_FALSE(ui.click(play));

    play.setActive(true);
    // Read while the button still exists, as centre() needs its RectTransform.
    const glm::vec2 where = centre(play);
    down(where);
    world.destroy(play);
    world.frame(kFrame);
    up(where);
    EXPECT_TRUE(journal.empty()) << "pressed on a button that is gone";
    tap(centre(backdrop));
    EXPECT_EQ(journal, std::vector<std::string>{"Backdrop"});
}

// ---- press and release lists ----

class HoldControls : public UiTest {
  protected:
    GameObject& root = canvas();
    GameObject& gas = box(root, "Gas", {1000, 0}, {1280, 200});
    GameObject& left = box(root, "Left", {0, 0}, {200, 200});
    Counter& log = counter();
    std::vector<std::string> journal;

    HoldControls() {
        log.journal = &journal;
        for (GameObject* o : {&gas, &left}) {
            auto& e = o->addComponent<PointerEvents>();
            e.onDown =
                callOn(log.gameObject(), Counter::staticType(), "Note", Argument::of(o->name() + " down"));
            e.onUp = callOn(log.gameObject(), Counter::staticType(), "Note", Argument::of(o->name() + " up"));
        }
    }
};

TEST_F(HoldControls, DownAndUpPerPointer) {
    down({1100, 100}, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"Gas down"});
    EXPECT_TRUE(gas.getComponent<PointerEvents>()->pressed());
    down({100, 100}, 2);
    world.advance(0.5);
    EXPECT_EQ(journal, (std::vector<std::string>{"Gas down", "Left down"})) << "held: nothing more";
    // The release goes to the control this pointer pressed, not to whatever lies under it now.
    // Pointer 2 still holds Left.
    up({640, 600}, 1);  // slid off the control before lifting
    EXPECT_EQ(journal, (std::vector<std::string>{"Gas down", "Left down", "Gas up"}));
    EXPECT_FALSE(gas.getComponent<PointerEvents>()->pressed());
    EXPECT_TRUE(left.getComponent<PointerEvents>()->pressed());
    up({100, 100}, 2);
    EXPECT_EQ(journal.back(), "Left up");
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(HoldControls, AControlHiddenWhileHeldIsReleasedOnce) {
    down({1100, 100});
    gas.setActive(false);
    // The release is sent by setActive(false) itself, with no frame or input event in between.
    EXPECT_EQ(journal, (std::vector<std::string>{"Gas down", "Gas up"}));
    up({1100, 100});
    EXPECT_EQ(journal.size(), 2u) << "no second release when the finger lifts";
}

TEST_F(HoldControls, ScriptPressAndRelease) {
    EXPECT_TRUE(ui.press(gas));
    // Released over Left, yet Gas gets the "up", because Gas was the one pressed; Left was not
    // pressed and hears nothing.
    ui.release(left);
    EXPECT_EQ(journal, (std::vector<std::string>{"Gas down", "Gas up"}));
    left.getComponent<PointerEvents>()->setEnabled(false);
    // Disabling PointerEvents stops its events but not the hit, so the click still reports that it
    // landed.
    EXPECT_TRUE(ui.click(left));
    EXPECT_EQ(journal.size(), 2u) << "a disabled control sends nothing";
}

}  // namespace
