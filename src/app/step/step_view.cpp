/*
 * Gathers the state of the running game into one JSON object, with a helper for each section.
 * Observe looks the player up once and passes it to the sections that need it; a missing value
 * becomes null and a missing list becomes an empty array. Buttons serves both the answer and the
 * press command, which picks from the same list through Find. Nothing is kept between calls, so
 * each answer is read afresh from the live objects.
 */
#include "app/step/step_view.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/autoplay/bearing.hpp"
#include "app/autoplay/bot_eyes.hpp"
#include "app/autoplay/screen_reader.hpp"
#include "engine/application.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "game/flow/game_controller.hpp"
#include "game/flow/level_controller.hpp"
#include "game/player/drink_water_bar.hpp"
#include "game/player/fish_controller.hpp"
#include "game/player/player_health.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "packages/minimap/minimap.hpp"
#include "packages/minimap/minimap_marker_tint.hpp"
#include "render/camera.hpp"
#include "render/graphics_quality.hpp"
#include "ui/button.hpp"
#include "ui/canvas.hpp"
#include "ui/event_system.hpp"
#include "ui/image.hpp"
#include "ui/pointer_handler.hpp"
#include "ui/slider.hpp"
#include "ui/text.hpp"
#include "ui/ui_layout.hpp"

namespace prowl {

namespace {
using Json = nlohmann::ordered_json;

// Fixed places keep the answers short and the same on every run.
double Round(double v, double places) {
    // For 12.3456 and 2 places: k is 100, 1234.56 rounds to 1235, and the result is 12.35.
    const double k = std::pow(10.0, places);
    double r = std::round(v * k) / k;
    return r == 0.0 ? 0.0 : r;  // no "-0.0"
}

// Upper-cases the text and makes each run of white space one space, with none at the ends: " Play
// \n again " becomes "PLAY AGAIN". Labels and the wanted text both pass through here, which is
// what makes Find ignore case and spacing.
std::string Words(const std::string& s) {
    std::string out;
    for (char c : s) {
        // The cast matters: isspace and toupper are undefined for negative char values, which
        // bytes above 127 can be.
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += char(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

Json Share(const Slider* bar) {
    // A missing or hidden bar reads null, which keeps it apart from an empty bar's 0.
    if (!bar || !bar->gameObject()->activeInHierarchy()) return nullptr;
    return Round(bar->normalizedValue(), 3);
}

// Degrees to turn right from the ground direction `facing` to face `d`.
float TurnTo(const glm::vec3& facing, const glm::vec3& d) {
    // Both angles are measured from +z towards +x. The difference can leave the half-turn range:
    // facing 170 degrees with the target at -170 gives -340, and the loops bring it to 20, a short
    // turn to the right.
    float a = std::atan2(d.x, d.z) - std::atan2(facing.x, facing.z);
    while (a > glm::pi<float>()) a -= glm::two_pi<float>();
    while (a < -glm::pi<float>()) a += glm::two_pi<float>();
    return glm::degrees(a);
}

void Level(Json& j) {
    GameController* gc = FindObjectOfType<GameController>();
    const int level = LevelController::SelectedLevel;
    // SelectedLevel is static and has a value without any GameController, so both are tested. With
    // a controller but no level chosen, kills is the one field here that is not null.
    j["level"] = gc && level >= 1 ? Json(level) : Json(nullptr);
    j["countdown"] = gc && level >= 1 ? Json(Round(gc->levelTimer, 2)) : Json(nullptr);
    j["kills"] = gc ? Json(GameController::totalKilled) : Json(nullptr);
    j["target"] = gc && level >= 1 ? Json(gc->levelTarget) : Json(nullptr);
}

void Player(Json& j, GameObject* player) {
    auto* health = FindObjectOfType<PlayerHealth>();
    auto* thirst = FindObjectOfType<DrinkWaterBAr>();
    auto* fish = FindObjectOfType<FishController>();
    j["health"] = Share(health ? health->healthBar.get() : nullptr);
    j["thirst"] = Share(thirst ? thirst->Hunger_Thurst.get() : nullptr);
    j["stamina"] = Share(fish ? fish->playerStamina.get() : nullptr);
    // The bars are looked up on their own components, so they can have values while the player
    // object is missing.
    if (!player) {
        j["position"] = nullptr;
        j["heading"] = nullptr;
        return;
    }
    const glm::vec3 p = player->transform()->Position();
    const glm::vec3 f = player->transform()->Forward();
    j["position"] = {Round(p.x, 2), Round(p.y, 2), Round(p.z, 2)};
    float heading = glm::degrees(std::atan2(f.x, f.z));
    // atan2 gives -180 to 180; facing along -x is -90 and becomes 270.
    if (heading < 0.f) heading += 360.f;
    j["heading"] = Round(heading, 1);
}

Json Animals(GameObject* player) {
    Json list = Json::array();
    const Camera* camera = Camera::main();
    // The height is checked because the aspect ratio divides by it.
    if (!player || !camera || Screen::height <= 0) return list;
    const float aspect = float(Screen::width) / float(Screen::height);
    // Sight ends at a share of the current draw distance, so the quality setting changes which
    // animals are listed.
    const float range = GraphicsQuality::Current().drawDistance * BotEyes::kFogShare;
    const glm::vec3 me = player->transform()->Position();
    const glm::vec3 look = camera->transform()->Forward();
    struct Seen {
        float distance;
        Json j;
    };
    std::vector<Seen> seen;
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Respawn")) {
        auto* ai = g->GetComponent<AnimalAI>();
        // Alive has to come first: the view test dereferences ai, which is null for a tagged
        // object without an AnimalAI.
        if (!BotEyes::Alive(ai) || !BotEyes::InView(*camera, aspect, *ai, player, range)) continue;
        const glm::vec3 d = ai->transform()->Position() - me;
        // Height is left out: an offset of (3, 5, 4) is 5 away.
        const float distance = glm::length(glm::vec2(d.x, d.z));
        Json a;
        a["species"] = ai->species;
        a["bearing"] = Round(Bearing(*player->transform(), ai->transform()->Position()), 1);
        // The camera gives only the direction to turn from; the line to the animal still starts at
        // the player, as for the bearing.
        a["view"] = Round(TurnTo(look, d), 1);
        a["distance"] = Round(distance, 2);
        // The max avoids a division by zero, and the clamp holds damage past zero at 0 and extra
        // health at 1. 30 of 40 gives 0.75.
        a["health"] = Round(std::clamp(float(ai->currentHealth) / float(std::max(ai->startingHealth, 1)), 0.f, 1.f), 3);
        a["hunts"] = ai->huntMode && ai->targetIsPlayer;
        seen.push_back({distance, std::move(a)});
    }
    // Nearest first, by the unrounded distance. The stable sort leaves equal distances in the
    // order they were found, so the output does not shuffle them.
    std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
    for (Seen& s : seen) list.push_back(std::move(s.j));
    return list;
}

// The mini-map's dots as a player reads them: which way and how far (the rim holds the
// farther ones), and whether the dot has the predators' colour.
Json MapDots(GameObject* player) {
    Json list = Json::array();
    Minimap* map = FindObjectOfType<Minimap>();
    if (!player || !map || !map->gameObject()->activeInHierarchy()) return list;
    const glm::vec3 me = player->transform()->Position();
    struct Dot {
        float distance;
        Json j;
    };
    std::vector<Dot> dots;
    for (const Minimap::Marker& m : map->markers()) {
        const GameObject* owner = m.owner.get();
        const Image* dot = m.dot.get();
        if (!owner || !dot || !dot->gameObject()->activeInHierarchy()) continue;
        const glm::vec3 d = owner->transform()->Position() - me;
        // With a worldRadius of 50, an owner 80 away reads 50. Dots held at the rim therefore tie
        // in the sort and stay in marker order.
        const float distance = std::min(glm::length(glm::vec2(d.x, d.z)), map->worldRadius);
        Json j;
        j["bearing"] = std::lround(Bearing(*player->transform(), owner->transform()->Position()));
        j["distance"] = std::lround(distance);
        // The colour itself is not read; a MinimapMarkerTint on the marker's flag is what counts.
        j["predator"] = m.flag && m.flag->GetComponent<MinimapMarkerTint>() != nullptr;
        dots.push_back({distance, std::move(j)});
    }
    std::stable_sort(dots.begin(), dots.end(), [](const Dot& a, const Dot& b) { return a.distance < b.distance; });
    for (Dot& d : dots) list.push_back(std::move(d.j));
    return list;
}

// A panel is an object named "...Panel", in any case.
bool IsPanel(const std::string& name) {
    constexpr std::string_view kPanel = "panel";
    // Without this, the unsigned subtraction below would wrap for short names. "PausePanel" is
    // compared from index 5 on; "PanelTitle" does not match, since only the end counts.
    if (name.size() < kPanel.size()) return false;
    for (size_t i = 0; i < kPanel.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - kPanel.size() + i])) != kPanel[i]) return false;
    return true;
}

// Texts shown outside the panels and buttons (bar counts, prompts, floating numbers).
Json LooseTexts() {
    Json list = Json::array();
    std::vector<UiNode> nodes;
    for (Canvas* canvas : Canvas::LiveCanvases()) {
        CollectUiNodes(*canvas, canvas->CanvasSize(Screen::width, Screen::height), nodes);
        for (const UiNode& n : nodes) {
            auto* t = n.object->GetComponent<Text>();
            if (!t || !t->isActiveAndEnabled() || Words(t->text).empty()) continue;
            bool loose = true;
            // The walk starts at the text's own object and goes up to the root; one panel or
            // button on the way is enough to leave the text out.
            for (const Transform* up = n.object->transform(); up && loose; up = up->parent()) {
                loose = !IsPanel(up->gameObject()->name) && !up->gameObject()->GetComponent<Button>();
            }
            if (loose) list.push_back(Words(t->text));
        }
    }
    return list;
}

Json Panels() {
    Json list = Json::array();
    std::vector<UiNode> nodes;
    for (Canvas* canvas : Canvas::LiveCanvases()) {
        CollectUiNodes(*canvas, canvas->CanvasSize(Screen::width, Screen::height), nodes);
        for (const UiNode& n : nodes) {
            // The test is on each node's own name, so a panel inside another panel gets an entry
            // of its own.
            if (!IsPanel(n.object->name) || !n.object->activeInHierarchy()) continue;
            Json p;
            p["name"] = n.object->name;
            p["text"] = Words(ScreenReader::LabelsOf(n.object));
            list.push_back(std::move(p));
        }
    }
    return list;
}
}  // namespace

std::vector<StepButton> StepView::Buttons() {
    std::vector<StepButton> out;
    EventSystem* events = EventSystem::Current();
    std::vector<UiNode> nodes;
    const int w = Screen::width, h = Screen::height;
    for (Canvas* canvas : Canvas::LiveCanvases()) {
        CollectUiNodes(*canvas, canvas->CanvasSize(w, h), nodes);
        for (const UiNode& n : nodes) {
            // Buttons, and the controls that take a held pointer (the joystick).
            auto* b = n.object->GetComponent<Button>();
            // A Button wins when an object has both components, and control is then the pointer
            // that the hit test must return.
            Component* control = b ? static_cast<Component*>(b) : n.object->GetComponent<PointerHandler>();
            if (!control || !control->isActiveAndEnabled()) continue;
            StepButton s;
            s.centre = canvas->CanvasToWindow(n.rect.center(), w, h);
            // Asks who would get a pointer at the centre, the same point that a press uses. A
            // control covered there is left out, and without an EventSystem the list is empty.
            if (!events || events->HandlerAt(s.centre) != control) continue;
            // Canvas y grows upwards and window y downwards, so the window's top left corner comes
            // from min.x and max.y.
            const glm::vec2 topLeft = canvas->CanvasToWindow({n.rect.min.x, n.rect.max.y}, w, h);
            const glm::vec2 bottomRight = canvas->CanvasToWindow({n.rect.max.x, n.rect.min.y}, w, h);
            s.label = Words(ScreenReader::LabelsOf(n.object));
            s.name = n.object->name;
            s.rect = {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
            // A control without a Button has no interactable flag and counts as enabled. A Button
            // that is switched off can still be listed, with enabled false.
            s.enabled = !b || b->interactable;
            out.push_back(std::move(s));
        }
    }
    return out;
}

// Three passes over the whole list, so an exact label beats a partial one that stands earlier:
// with "PLAY AGAIN" before "PLAY", asking for "play" gives the second. The result points into
// `buttons` and is valid only as long as that vector is unchanged.
const StepButton* StepView::Find(const std::vector<StepButton>& buttons, const std::string& label) {
    const std::string want = Words(label);
    // An empty request would otherwise equal the label of the first button without text.
    if (want.empty()) return nullptr;
    for (const StepButton& b : buttons)
        if (b.label == want) return &b;
    // The added spaces make it match whole words: "PLAY" is found in "PLAY AGAIN" but not in
    // "DISPLAY".
    for (const StepButton& b : buttons)
        if ((' ' + b.label + ' ').find(' ' + want + ' ') != std::string::npos) return &b;
    // The last resort reaches controls that carry no text, such as a joystick.
    for (const StepButton& b : buttons)
        if (Words(b.name) == want) return &b;
    return nullptr;
}

std::string StepView::Observe(bool quit) {
    Json j;
    // ordered_json writes keys in the order they are added, so the order of these statements is
    // the order in the answer.
    j["time"] = Round(Time::time, 3);
    Scene* scene = Engine::Get().ActiveScene();
    j["scene"] = scene ? scene->name() : "";
    Level(j);
    GameObject* player = GameObject::FindWithTag("Player");
    Player(j, player);
    j["animals"] = Animals(player);
    j["map"] = MapDots(player);
    j["panels"] = Panels();
    j["texts"] = LooseTexts();
    Json buttons = Json::array();
    for (const StepButton& b : Buttons()) {
        Json jb;
        jb["label"] = b.label;
        jb["name"] = b.name;
        jb["rect"] = {std::lround(b.rect.x), std::lround(b.rect.y), std::lround(b.rect.z), std::lround(b.rect.w)};
        jb["enabled"] = b.enabled;
        buttons.push_back(std::move(jb));
    }
    j["buttons"] = std::move(buttons);
    // The key is absent while the game runs, rather than false.
    if (quit) j["quit"] = true;
    // Indent -1 keeps the answer on one line, and replace stops a badly encoded text or name from
    // throwing.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace prowl
