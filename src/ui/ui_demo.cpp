/*
 * Builds a fixed sample screen on one canvas: backdrop, top bar, three widget panels, a sheet of
 * sprites and a joystick. BuildUiDemo() passes the root object to the helpers, which create
 * children through UiFactory and then set extra fields on the components they get back. Two
 * helpers return the object they made because a later one adds to it: the icon buttons go into the
 * top bar and the joystick into the sprites panel. Fills and texts are set once; the callbacks
 * attached here are the play button's log line and the joystick's drag and release.
 */
#include "ui/ui_demo.hpp"

#include <string>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "ui/sprite_atlas.hpp"
#include "ui/ui_factory.hpp"

namespace prowl {
namespace {
using F = UiFactory;
const Color kInk = Color32(44, 52, 64);
const Color kGreen = Color32(92, 190, 86);
const Color kOrange = Color32(247, 160, 45);
const Color kBlue = Color32(66, 151, 230);
const Color kRed = Color32(226, 79, 70);
const Color kGold = Color32(255, 200, 40);

GameObject* Panel(GameObject* parent, const char* name, const char* title, glm::vec2 anchor, glm::vec2 size,
                  glm::vec2 pos) {
    // The shadow is a sibling made before the panel, so that the panel covers it. It is 40 units
    // larger, 20 on each side, and sits 6 units lower. It gives up pointers because its margin
    // reaches past the panel.
    F::MakeImage(parent, std::string(name) + " Shadow", "shadow", Color(0, 0, 0, 0.5f), anchor, size + glm::vec2(40.f),
                 pos + glm::vec2(0.f, -6.f))
        ->raycastTarget = false;
    GameObject* p = F::MakeImage(parent, name, "panel", Color32(250, 246, 236), anchor, size, pos)->gameObject();
    // An empty title means no heading, as the sprites panel asks for. The test reads the first
    // character, so title must not be null.
    if (*title) {
        Text* t = F::MakeText(p, std::string(name) + " Title", title, 30, kInk, {0.5f, 1.f}, {size.x - 40.f, 50.f},
                              {0.f, -34.f});
        t->bold = true;
    }
    return p;
}

// Top bar: title and the star balance.
GameObject* BuildTopBar(GameObject* root) {
    GameObject* bar = F::MakeImage(root, "Top Bar", "panel_flat", Color(0, 0, 0, 0.3f), {0.5f, 1.f}, {1240.f, 70.f},
                                   {0.f, -45.f})->gameObject();
    Text* title = F::MakeText(bar, "Title", "Prowl \xE2\x80\xA2 Widgets", 40, colors::white, {0.f, 0.5f},
                              {600.f, 60.f}, {320.f, 0.f});
    title->bold = true;
    title->alignment = TextAnchor::MiddleLeft;
    // The icon and the number are placed from the bar's right edge, hence the negative x; the
    // title is placed from the left edge.
    F::MakeImage(bar, "Star Icon", "star", kGold, {1.f, 0.5f}, {48.f, 48.f}, {-170.f, 0.f});
    Text* stars = F::MakeText(bar, "Stars", "1250", 34, colors::white, {1.f, 0.5f}, {120.f, 60.f}, {-80.f, 0.f});
    stars->bold = true;
    stars->alignment = TextAnchor::MiddleLeft;
    return bar;
}

void BuildButtonsPanel(GameObject* root) {
    GameObject* buttons = Panel(root, "Buttons Panel", "Buttons", {0.f, 1.f}, {360.f, 300.f}, {205.f, -255.f});
    // The three buttons are 62 high and 72 apart, which leaves gaps of 10.
    Button* play = F::MakeButton(buttons, "Play", "button", kGreen, {0.5f, 1.f}, {300.f, 62.f}, {0.f, -100.f}, "PLAY");
    play->onClick = [] { Log::Info("ui", "Play pressed"); };
    F::MakeButton(buttons, "Settings", "button", kBlue, {0.5f, 1.f}, {300.f, 62.f}, {0.f, -172.f}, "Settings");
    Button* locked = F::MakeButton(buttons, "Locked", "button", kOrange, {0.5f, 1.f}, {300.f, 62.f}, {0.f, -244.f},
                                   "Locked");
    locked->interactable = false;
    // A child of the button, so it is placed from the button's right edge and moves with it.
    F::MakeImage(locked->gameObject(), "Lock", "lock", colors::white, {1.f, 0.5f}, {40.f, 40.f}, {-36.f, 0.f});
}

// Bars and fills: sliced, plain, vertical and radial.
void BuildBarsPanel(GameObject* root) {
    GameObject* bars = Panel(root, "Bars Panel", "Bars and fills", {0.f, 1.f}, {400.f, 300.f}, {600.f, -255.f});
    F::MakeText(bars, "Volume Label", "Volume", 22, kInk, {0.f, 1.f}, {120.f, 30.f}, {80.f, -95.f})->alignment =
        TextAnchor::MiddleLeft;
    Slider* volume = F::MakeSlider(bars, "Volume", kBlue, {0.f, 1.f}, {220.f, 22.f}, {260.f, -95.f});
    volume->SetValueWithoutNotify(0.6f);
    F::MakeText(bars, "Stamina Label", "Stamina", 22, kInk, {0.f, 1.f}, {120.f, 30.f}, {80.f, -145.f})->alignment =
        TextAnchor::MiddleLeft;
    // The track is a separate image with the same rect as the fill. A filled image draws nothing
    // in its empty part, so without the track the bar's full length would not show.
    F::MakeImage(bars, "Stamina Back", "bar", Color(0, 0, 0, 0.3f), {0.f, 1.f}, {220.f, 22.f}, {260.f, -145.f});
    Image* stamina = F::MakeImage(bars, "Stamina", "bar", kGreen, {0.f, 1.f}, {220.f, 22.f}, {260.f, -145.f});
    stamina->filled = true;
    stamina->fillAmount = 0.7f;
    Image* loading = F::MakeImage(bars, "Loading", "white", kOrange, {0.f, 1.f}, {220.f, 22.f}, {260.f, -195.f});
    loading->filled = true;
    loading->fillAmount = 0.45f;
    // Fixed text that repeats the fillAmount of 0.45 above; change the two together.
    F::MakeText(bars, "Loading Label", "45%", 22, kInk, {0.f, 1.f}, {120.f, 30.f}, {80.f, -195.f})->alignment =
        TextAnchor::MiddleLeft;
    Image* thirstBack = F::MakeImage(bars, "Thirst Back", "drop", Color(0, 0, 0, 0.2f), {0.f, 0.f}, {70.f, 70.f},
                                     {70.f, 60.f});
    thirstBack->raycastTarget = false;
    // Same rect and sprite as the faint drop behind it, so the coloured part appears to rise
    // inside the outline.
    Image* thirst = F::MakeImage(bars, "Thirst", "drop", kBlue, {0.f, 0.f}, {70.f, 70.f}, {70.f, 60.f});
    thirst->filled = true;
    thirst->fillMethod = FillMethod::Vertical;
    thirst->fillAmount = 0.6f;
    F::MakeImage(bars, "Cooldown Back", "circle", Color(0, 0, 0, 0.25f), {0.f, 0.f}, {80.f, 80.f}, {170.f, 60.f});
    Image* cooldown = F::MakeImage(bars, "Cooldown", "circle", kRed, {0.f, 0.f}, {80.f, 80.f}, {170.f, 60.f});
    cooldown->filled = true;
    cooldown->fillMethod = FillMethod::Radial360;
    // For a radial fill, origin 2 is the top. The amount of 0.65 then covers 0.65 * 360 = 234
    // degrees.
    cooldown->fillOrigin = 2;
    cooldown->fillAmount = 0.65f;
    F::MakeImage(cooldown->gameObject(), "Paw", "paw", colors::white, {0.5f, 0.5f}, {44.f, 44.f});
    // Stars 0 and 1 are full and star 2 is hollow. A step of 55 with a width of 50 leaves 5 units
    // between them.
    for (int i = 0; i < 3; ++i)
        F::MakeImage(bars, "Level Star " + std::to_string(i), i < 2 ? "star" : "star_empty", kGold, {0.f, 0.f},
                     {50.f, 50.f}, {260.f + 55.f * float(i), 60.f});
}

// Text and input.
void BuildTextPanel(GameObject* root) {
    GameObject* texts = Panel(root, "Text Panel", "Text and input", {0.f, 1.f}, {420.f, 300.f}, {1040.f, -255.f});
    Text* para = F::MakeText(texts, "Objective", "Eat All Animals To Complete The Level.", 24, kInk, {0.5f, 1.f},
                             {360.f, 70.f}, {0.f, -100.f});
    para->wrap = true;
    InputField* hours = F::MakeInputField(texts, "Hours", "Hours", {0.f, 1.f}, {170.f, 50.f}, {115.f, -170.f});
    hours->text = "10";
    hours->digitsOnly = true;
    hours->characterLimit = 2;
    hours->focused = true;
    // The caret is a byte offset into the text, so 2 puts it after both digits of "10". The field
    // is marked focused because the caret is drawn only for a focused field.
    hours->caret = 2;
    F::MakeInputField(texts, "Minutes", "Minutes", {0.f, 1.f}, {170.f, 50.f}, {305.f, -170.f})->digitsOnly = true;
    Text* right = F::MakeText(texts, "Aligned", "Right aligned, bold", 22, kRed, {0.5f, 0.f}, {360.f, 40.f},
                              {0.f, 75.f});
    right->alignment = TextAnchor::MiddleRight;
    right->bold = true;
    // The literal is split before the 2 on purpose: a hex escape takes in as many hex digits as
    // follow, so joined up the digit would become part of the escape.
    F::MakeText(texts, "Latin", "\xC3\x80 bient\xC3\xB4t \xE2\x80\xA6 \xC3\x97" "2", 22, kInk, {0.5f, 0.f},
                {360.f, 40.f}, {0.f, 35.f})
        ->alignment = TextAnchor::MiddleLeft;
}

// Every sprite, labelled.
GameObject* BuildSpritesPanel(GameObject* root) {
    GameObject* sprites = Panel(root, "Sprites Panel", "", {0.5f, 0.f}, {1240.f, 300.f}, {0.f, 160.f});
    // Names come in table order, so a new sprite shows up here without any change to this code.
    std::vector<std::string> names = SpriteAtlas::Get().Names();
    int cols = 14, i = 0;
    for (const std::string& name : names) {
        // Skipped before i is advanced, so no empty cell is left in the grid.
        if (name == "white") continue;
        // Cell 15 is column 1, row 1: x = -576 + 64 = -512, y = -47 - 70 = -117. The last column
        // is at x = 256, which keeps clear of the joystick centred near 470. The 48 names fill
        // four rows down to y = -257; a fifth would start at -327, below the panel's 300 units.
        float x = -620.f + 44.f + 64.f * float(i % cols), y = -47.f - 70.f * float(i / cols);
        GameObject* cell = F::MakeRect(sprites, "Cell " + name, {0.5f, 1.f}, {64.f, 70.f}, {x, y})->gameObject();
        Image* icon = F::MakeImage(cell, "Sprite", name, i % 3 == 0 ? kInk : i % 3 == 1 ? kBlue : kOrange, {0.5f, 1.f},
                                   {44.f, 44.f}, {0.f, -24.f});
        icon->preserveAspect = true;
        Text* label = F::MakeText(cell, "Name", name, 12, kInk, {0.5f, 0.f}, {64.f, 20.f}, {0.f, 10.f});
        // At 64 units a cell is narrow, so a long name runs over its sides instead of breaking
        // into a second line.
        label->wrap = false;
        ++i;
    }
    return sprites;
}

// A joystick whose knob follows a drag.
void BuildJoystick(GameObject* sprites) {
    GameObject* ring = F::MakeImage(sprites, "Joystick", "ring", kInk, {1.f, 0.5f}, {180.f, 180.f},
                                    {-150.f, 0.f})->gameObject();
    // The knob starts off centre, as if held; the first drag or release replaces that offset.
    RectTransform* knob = F::MakeImage(ring, "Knob", "knob", colors::white, {0.5f, 0.5f}, {80.f, 80.f}, {22.f, 28.f})
                              ->GetComponent<RectTransform>();
    auto* stick = ring->AddComponent<PointerHandler>();
    // The callbacks run after this function has returned, so they capture these references by
    // value and not the local pointers.
    Ref<RectTransform> knobRef(knob);
    Ref<RectTransform> ringRef(ring->GetComponent<RectTransform>());
    stick->onDrag = [knobRef, ringRef](glm::vec2 p) {
        // The clamp works on each axis by itself, so the knob moves within a square: an offset of
        // (100, 10) becomes (40, 10). Along an axis the knob's edge reaches 40 + 40 = 80, inside
        // the ring's 90.
        glm::vec2 d = glm::clamp(p - ringRef->CanvasPivot(), glm::vec2(-40.f), glm::vec2(40.f));
        knobRef->anchoredPosition = d;
    };
    stick->onUp = [knobRef](glm::vec2) { knobRef->anchoredPosition = {0.f, 0.f}; };
}

// Round action buttons along the top bar.
void BuildIconButtons(GameObject* bar) {
    const char* icons[] = {"sound_on", "music_off", "pause", "home", "retry", "next", "settings", "close"};
    // The count has to match the icons array. Buttons 50 wide at a step of 56 run from x = -30 to
    // 362, to the right of the title.
    for (int k = 0; k < 8; ++k)
        F::MakeButton(bar, std::string("Icon Button ") + icons[k], "circle", k % 2 ? kOrange : kBlue, {0.5f, 0.5f},
                      {50.f, 50.f}, {-30.f + 56.f * float(k), 0.f}, "", icons[k]);
}

}  // namespace

void BuildUiDemo(Scene& scene) {
    Canvas* canvas = F::MakeCanvas(scene, "Demo Canvas");
    GameObject* root = canvas->gameObject();
    // Made first so that everything else is drawn over it.
    auto* bg = F::MakeStretched(root, "Backdrop")->gameObject()->AddComponent<Image>();
    bg->color = Color32(38, 84, 96);
    bg->raycastTarget = false;
    GameObject* bar = BuildTopBar(root);
    BuildButtonsPanel(root);
    BuildBarsPanel(root);
    BuildTextPanel(root);
    GameObject* sprites = BuildSpritesPanel(root);
    BuildJoystick(sprites);
    BuildIconButtons(bar);
}

}  // namespace prowl
