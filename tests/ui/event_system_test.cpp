#include <gtest/gtest.h>

#include <stdexcept>

#include "support/harness.hpp"
#include "ui/ui_draw_list.hpp"
#include "ui/ui_factory.hpp"
#include "ui_test_util.hpp"

namespace prowl {
namespace {
using test::PointerDown;
using test::PointerMove;
using test::PointerUp;

class UiEvents : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseWindow(1280, 720);
        canvas = UiFactory::MakeCanvas(world.scene(), "Canvas")->gameObject();
    }
    // A counting button at `pos` (canvas units from the bottom left), 100 x 50.
    Button* CountingButton(GameObject* parent, const char* name, glm::vec2 pos, int* clicks) {
        Button* b = UiFactory::MakeButton(parent, name, "button", colors::white, {0.f, 0.f}, {100.f, 50.f}, pos);
        b->onClick = [clicks] { ++*clicks; };
        return b;
    }
    void Tap(glm::vec2 p, int id = 0) {
        PointerDown(id, p);
        PointerUp(id, p);
        world.Step();
    }
    test::TestWorld world;
    GameObject* canvas = nullptr;
};

TEST_F(UiEvents, HitTestingThroughNestedPanelsAndInactiveParents) {
    // Panel (an image) > Group (no graphic) > Button, and a label on the button.
    GameObject* panel = UiFactory::MakeImage(canvas, "Panel", "panel", colors::white, {0.f, 0.f}, {600.f, 400.f},
                                             {400.f, 300.f})->gameObject();
    GameObject* group = UiFactory::MakeStretched(panel, "Group", 20.f)->gameObject();
    int clicks = 0;
    Button* button = CountingButton(group, "Button", {200.f, 100.f}, &clicks);
    Text* label = UiFactory::MakeText(button->gameObject(), "Label", "Go", 20, colors::black, {0.5f, 0.5f}, {100.f, 50.f});
    label->raycastTarget = true;
    // Panel spans 100..700 x 100..500; the group is inset by 20, so the button's centre is at (320, 220).
    const glm::vec2 onButton{320.f, 220.f}, onPanel{600.f, 400.f};

    Tap(onButton);
    EXPECT_EQ(clicks, 1);  // through the label, which bubbles up to the button
    Tap(onPanel);
    EXPECT_EQ(clicks, 1);
    group->SetActive(false);
    Tap(onButton);
    EXPECT_EQ(clicks, 1);
    group->SetActive(true);

    // A later sibling with an image covers the button and takes the pointer; once it
    // lets pointers through, the button gets them again.
    Image* veil = UiFactory::MakeImage(canvas, "Veil", "", Color(0, 0, 0, 0.f), {0.f, 0.f}, {1280.f, 720.f}, {640.f, 360.f});
    Tap(onButton);
    EXPECT_EQ(clicks, 1);
    veil->raycastTarget = false;
    Tap(onButton);
    EXPECT_EQ(clicks, 2);
    veil->raycastTarget = true;
    veil->gameObject()->SetActive(false);
    Tap(onButton);
    EXPECT_EQ(clicks, 3);

    // A canvas with a higher sortingOrder is hit first, wherever it was made.
    int topClicks = 0;
    Canvas* top = UiFactory::MakeCanvas(world.scene(), "Top", 3);
    CountingButton(top->gameObject(), "Top Button", {320.f, 220.f}, &topClicks);
    canvas->GetComponent<Canvas>()->sortingOrder = 1;
    Tap(onButton);
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(clicks, 3);
    canvas->GetComponent<Canvas>()->sortingOrder = 4;
    Tap(onButton);
    EXPECT_EQ(clicks, 4);
}

TEST_F(UiEvents, TwoPointersAtOnce) {
    // A stick on the left under a finger, a button on the right pressed by the mouse.
    Image* pad = UiFactory::MakeImage(canvas, "Stick", "ring", colors::white, {0.f, 0.f}, {200.f, 200.f}, {200.f, 200.f});
    auto* stick = pad->gameObject()->AddComponent<PointerHandler>();
    std::vector<std::string> log;
    stick->onDown = [&](glm::vec2 p) { log.push_back("down " + std::to_string(int(p.x))); };
    stick->onDrag = [&](glm::vec2 p) { log.push_back("drag " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y))); };
    stick->onUp = [&](glm::vec2) { log.push_back("up"); };
    int clicks = 0;
    Button* button = CountingButton(canvas, "Attack", {1100.f, 200.f}, &clicks);

    PointerDown(3, {200.f, 200.f});
    world.Step();
    PointerMove(3, {250.f, 260.f});
    PointerDown(0, {1100.f, 200.f});
    world.Step();
    EXPECT_TRUE(button->pressed);
    // The finger slides over the button: it stays with the stick and presses nothing.
    PointerMove(3, {1100.f, 200.f});
    PointerUp(0, {1100.f, 200.f});
    world.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->pressed);
    EXPECT_TRUE(stick->held());
    PointerUp(3, {1100.f, 200.f});
    world.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"down 200", "drag 250,260", "drag 1100,200", "up"}));
    EXPECT_FALSE(stick->held());

    // A second finger on a held stick does not take it over.
    PointerDown(1, {200.f, 200.f});
    PointerDown(2, {210.f, 200.f});
    PointerMove(2, {230.f, 200.f});
    world.Step();
    EXPECT_EQ(stick->pointerId, 1);
    EXPECT_EQ(log.back(), "down 200");
    stick->onUp = nullptr;  // the log goes before the world does
}

TEST_F(UiEvents, ButtonStatesAndDisabledButtons) {
    int clicks = 0, downs = 0, ups = 0, behind = 0;
    CountingButton(canvas, "Behind", {400.f, 300.f}, &behind);
    Button* b = CountingButton(canvas, "Front", {400.f, 300.f}, &clicks);
    b->onPointerDown = [&] { ++downs; };
    b->onPointerUp = [&] { ++ups; };
    int otherClicks = 0;
    CountingButton(canvas, "Other", {700.f, 300.f}, &otherClicks);

    // A click is a release over the same button.
    PointerDown(0, {400.f, 300.f});
    world.Step();
    EXPECT_TRUE(b->pressed);
    EXPECT_EQ(b->CurrentTint(), b->colors.pressedColor);
    PointerUp(0, {700.f, 300.f});
    world.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(b->CurrentTint(), b->colors.normalColor);

    // Not interactable: no actions, the disabled tint, and the press does not fall through.
    b->interactable = false;
    Tap({400.f, 300.f});
    EXPECT_EQ(clicks + downs + ups + behind, 2);
    EXPECT_EQ(b->CurrentTint(), b->colors.disabledColor);

    // Made non-interactable while held: released without a click.
    b->interactable = true;
    PointerDown(0, {400.f, 300.f});
    world.Step();
    b->interactable = false;
    PointerUp(0, {400.f, 300.f});
    world.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->pressed);

    // A switched-off Button component takes nothing, and its image still covers the one behind.
    b->interactable = true;
    b->SetEnabled(false);
    Tap({400.f, 300.f});
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(clicks, 0);
    b->GetComponent<Image>()->raycastTarget = false;
    Tap({400.f, 300.f});
    EXPECT_EQ(behind, 1);
}

TEST_F(UiEvents, OneEventSystemServesTheOverlayThatSurvivesLoads) {
    // An overlay kept across loads and the scene's own canvas: each press is delivered once.
    Canvas* overlay = UiFactory::MakeCanvas(world.scene(), "Overlay", 10);
    DontDestroyOnLoad(overlay->gameObject());
    int overlayClicks = 0, sceneClicks = 0;
    CountingButton(overlay->gameObject(), "Close Ad", {1000.f, 600.f}, &overlayClicks);
    CountingButton(canvas, "Play", {200.f, 200.f}, &sceneClicks);
    Tap({200.f, 200.f});
    Tap({1000.f, 600.f});
    EXPECT_EQ(sceneClicks, 1);
    EXPECT_EQ(overlayClicks, 1);
}

TEST_F(UiEvents, ActionsRunInsideTheErrorPolicy) {
    int clicks = 0;
    Button* bad = CountingButton(canvas, "Bad", {200.f, 200.f}, &clicks);
    bad->onClick = [] { throw std::runtime_error("boom"); };
    CountingButton(canvas, "Good", {600.f, 200.f}, &clicks);
    PointerDown(0, {200.f, 200.f});
    PointerUp(0, {200.f, 200.f});
    PointerDown(1, {600.f, 200.f});
    PointerUp(1, {600.f, 200.f});
    world.Step();
    EXPECT_TRUE(world.Logged(LogLevel::Error, "boom"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, ActionsThatHideTheirPanelOrDestroyTheButton) {
    GameObject* panel = UiFactory::MakeStretched(canvas, "Panel")->gameObject();
    int clicks = 0;
    Button* close = CountingButton(panel, "Close", {200.f, 200.f}, &clicks);
    close->onPointerDown = [panel] { panel->SetActive(false); };
    Tap({200.f, 200.f});
    EXPECT_EQ(clicks, 0);  // hidden before its release: no click
    panel->SetActive(true);
    close->onPointerDown = nullptr;
    close->onClick = [close] { Destroy(close->gameObject()); };
    Tap({200.f, 200.f});
    world.Step();
    Tap({200.f, 200.f});
    EXPECT_FALSE(world.Logged(LogLevel::Error, ""));
}

TEST(Slider, KeepsItsValueInRange) {
    test::TestWorld world;
    Slider* s = world.Add<Slider>("Slider");
    struct Case {
        float min, max;
        bool whole;
        float set, expect;
    };
    for (const Case& c : {Case{0, 1, false, 0.4f, 0.4f}, Case{0, 1, false, 1.5f, 1.f}, Case{0, 1, false, -3.f, 0.f},
                          Case{0, 100, false, 250.f, 100.f}, Case{0, 10, true, 3.6f, 4.f}, Case{5, 5, false, 9.f, 5.f},
                          Case{0, 1, false, std::nanf(""), 0.f}, Case{1, 0, false, 2.f, 1.f}}) {
        s->minValue = c.min;
        s->maxValue = c.max;
        s->wholeNumbers = c.whole;
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expect) << c.min << ".." << c.max << " set " << c.set;
    }
    int calls = 0;
    s->minValue = 0;
    s->maxValue = 1;
    s->wholeNumbers = false;
    s->SetValue(0.5f);
    s->onValueChanged = [&](float) { ++calls; };
    s->SetValue(0.5f);
    s->SetValue(2.f);
    s->SetValue(7.f);  // still 1: no change, no call
    s->SetValueWithoutNotify(0.f);
    EXPECT_EQ(calls, 1);
    // A range narrowed under the value is applied before the bar is shown.
    s->SetValue(0.9f);
    s->maxValue = 0.5f;
    s->UpdateVisuals();
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
}

TEST_F(UiEvents, SliderFollowsItsDrag) {
    // 0..10 over a 200-unit track from x 100 to 300.
    Slider* s = UiFactory::MakeSlider(canvas, "Volume", colors::green, {0.f, 0.f}, {200.f, 20.f}, {200.f, 100.f});
    s->handleRect = nullptr;  // map the whole slider rect
    s->maxValue = 10.f;
    std::vector<float> seen;
    s->onValueChanged = [&](float v) { seen.push_back(v); };
    PointerDown(0, {150.f, 100.f});
    world.Step();
    EXPECT_FLOAT_EQ(s->value(), 2.5f);
    PointerMove(0, {900.f, 400.f});
    world.Step();
    EXPECT_FLOAT_EQ(s->value(), 10.f);
    PointerMove(0, {-50.f, 100.f});
    PointerUp(0, {-50.f, 100.f});
    PointerMove(0, {250.f, 100.f});  // released: no longer dragging
    world.Step();
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 10.f, 0.f}));
    // The fill shows the value.
    s->SetValue(4.f);
    UiDrawList list;
    BuildUiDrawList(world.scene(), 1280, 720, list);
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 0.4f);

    s->interactable = false;
    Tap({250.f, 100.f});
    EXPECT_FLOAT_EQ(s->value(), 4.f);
}

TEST_F(UiEvents, InputFieldTypingAndEndEdit) {
    InputField* hours = UiFactory::MakeInputField(canvas, "Hours", "Hours", {0.f, 0.f}, {200.f, 50.f}, {200.f, 200.f});
    int clicks = 0;
    CountingButton(canvas, "Elsewhere", {600.f, 200.f}, &clicks);
    std::vector<std::string> ended;
    hours->onEndEdit = [&](const std::string& t) { ended.push_back(t); };

    Input::TextInput("9");  // typed before focus: ignored
    Tap({200.f, 200.f});
    EXPECT_TRUE(hours->focused);
    Input::TextInput("12");
    world.Step();
    Input::TextInput("3");
    Input::KeyEvent(KeyCode::Backspace, true);
    world.Step();
    Input::KeyEvent(KeyCode::Backspace, false);
    EXPECT_EQ(hours->text, "12");
    Input::KeyEvent(KeyCode::LeftArrow, true);
    Input::TextInput("x");
    world.Step();  // typed text lands before the arrow moves the caret
    Input::KeyEvent(KeyCode::LeftArrow, false);
    EXPECT_EQ(hours->text, "12x");
    Input::TextInput("0");
    world.Step();
    EXPECT_EQ(hours->text, "120x");
    Input::KeyEvent(KeyCode::Return, true);
    world.Step();
    Input::KeyEvent(KeyCode::Return, false);
    EXPECT_EQ(ended, (std::vector<std::string>{"120x"}));
    EXPECT_FALSE(hours->focused);
    Input::TextInput("5");
    world.Step();
    EXPECT_EQ(hours->text, "120x");

    // Focus moving elsewhere ends the edit; so does the field going inactive.
    Tap({200.f, 200.f});
    Tap({600.f, 200.f});
    EXPECT_EQ(clicks, 1);
    Tap({200.f, 200.f});
    hours->gameObject()->SetActive(false);
    world.Step();
    EXPECT_EQ(ended.size(), 3u);
    EXPECT_FALSE(hours->focused);

    // The shown text follows the field, and the placeholder goes while there is text.
    hours->gameObject()->SetActive(true);
    UiDrawList list;
    BuildUiDrawList(world.scene(), 1280, 720, list);
    EXPECT_EQ(hours->textComponent->text, "120x");
}

TEST(InputField, EditingRules) {
    test::TestWorld world;
    InputField* f = world.Add<InputField>("Field");
    struct Case {
        const char* start;
        int caret;
        bool digits;
        int limit;
        const char* typed;
        const char* expect;
    };
    for (const Case& c : {Case{"", 0, false, 0, "ab\n\tc", "abc"}, Case{"", 0, true, 0, "-1a2.5", "-125"},
                          Case{"7", 1, true, 0, "-3", "73"}, Case{"12", 2, false, 3, "345", "123"},
                          Case{"ac", 1, false, 0, "b", "abc"}, Case{"", 0, false, 2, "\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"},
                          Case{"", 0, false, 0, "\xFF\xC3", ""}}) {
        f->text = c.start;
        f->caret = c.caret;
        f->digitsOnly = c.digits;
        f->characterLimit = c.limit;
        f->Insert(c.typed);
        EXPECT_EQ(f->text, c.expect) << c.start << " + " << c.typed;
    }
    // Backspace and Delete take whole characters, and a stale caret is pulled back in range.
    f->digitsOnly = false;
    f->characterLimit = 0;
    f->text = "a\xC3\xA9z";
    f->caret = 3;
    f->Backspace();
    EXPECT_EQ(f->text, "az");
    EXPECT_EQ(f->caret, 1);
    f->caret = 99;
    f->Backspace();
    EXPECT_EQ(f->text, "a");
    f->caret = 0;
    f->DeleteForward();
    f->DeleteForward();
    EXPECT_EQ(f->text, "");
}

TEST_F(UiEvents, HeldControlsLetGoWhenHidden) {
    Image* pad = UiFactory::MakeImage(canvas, "Stick", "ring", colors::white, {0.f, 0.f}, {200.f, 200.f}, {200.f, 200.f});
    auto* stick = pad->gameObject()->AddComponent<PointerHandler>();
    int ups = 0;
    stick->onUp = [&](glm::vec2) { ++ups; };
    int clicks = 0;
    Button* b = CountingButton(canvas, "Run", {600.f, 200.f}, &clicks);
    PointerDown(1, {200.f, 200.f});
    PointerDown(0, {600.f, 200.f});
    world.Step();
    pad->gameObject()->SetActive(false);
    b->gameObject()->SetActive(false);
    world.Step();
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(b->pressed);
    pad->gameObject()->SetActive(true);
    b->gameObject()->SetActive(true);
    PointerUp(1, {200.f, 200.f});
    PointerUp(0, {600.f, 200.f});
    world.Step();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace prowl
