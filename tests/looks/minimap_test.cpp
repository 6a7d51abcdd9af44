/*
 * Checks how the minimap turns world positions into dots on its canvas. MapWorld builds a tagged
 * player and a map with a fixed scale; a test then adds animals, steps the world so the map can
 * update, and reads the dots back by their owner. The cases cover placing, turning, hiding, reuse
 * of dots and the final picture. Positions read from a dot are canvas offsets from the map's
 * centre, x to the right and y up.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/game_object.hpp"
#include "packages/minimap/minimap.hpp"
#include "packages/minimap/minimap_marker_tint.hpp"
#include "support/harness.hpp"
#include "support/ui_raster.hpp"
#include "ui/ui_draw_list.hpp"

namespace prowl::test {

namespace {

struct MapWorld {
    TestWorld w;
    GameObject* player = nullptr;
    Minimap* map = nullptr;
    MapWorld() {
        player = w.Make("Player");
        player->tag = "Player";
        map = w.Add<Minimap>("Minimap");
        // A radius of 50 m on a map 200 units wide gives 100 / 50 = 2 units per metre; the
        // expected offsets in the tests rest on this scale.
        map->worldRadius = 50.f;
        map->mapSize = 200.f;
    }
    // The tag alone does not put an animal on the map: it also needs the "MinimapMarker" child,
    // which `withMarker` false leaves out.
    GameObject* Animal(glm::vec3 at, bool withMarker = true) {
        GameObject* g = w.Make("Animal");
        g->tag = "Respawn";
        g->transform()->localPosition = at;
        if (withMarker) w.Make("MinimapMarker", g);
        return g;
    }
    // Points into the map's own list, so the tests ask again after a step instead of keeping the
    // result. Null means that the map has no entry for this object.
    const Minimap::Marker* MarkerOf(GameObject* g) const {
        for (const auto& m : map->markers())
            if (m.owner.get() == g) return &m;
        return nullptr;
    }
    // False covers three cases: no entry, an entry without a dot, and a dot that is switched off.
    bool Shown(GameObject* g) const {
        const auto* m = MarkerOf(g);
        return m && m->dot && m->dot->gameObject()->activeSelf();
    }
    // Does not check for null, so the object must already have an entry with a dot.
    glm::vec2 DotAt(GameObject* g) const {
        return MarkerOf(g)->dot->GetComponent<RectTransform>()->anchoredPosition;
    }
};

}  // namespace

TEST(Minimap, PlacesADotPerMarkedAnimalAroundThePlayer) {
    MapWorld m;
    GameObject* east = m.Animal({25.f, 0.f, 0.f});
    // The 3 m of height must not matter: z = 25 alone gives the expected 50 units up.
    GameObject* north = m.Animal({0.f, 3.f, 25.f});
    GameObject* far = m.Animal({-400.f, 0.f, 0.f});
    GameObject* unmarked = m.Animal({5.f, 0.f, 5.f}, false);
    m.w.Step();
    // East, north and the clamped far one count; the unmarked animal does not.
    EXPECT_EQ(m.map->VisibleMarkers(), 3);
    EXPECT_EQ(m.MarkerOf(unmarked), nullptr);
    // 50 m is the rim at 100 canvas units; heading +z points up.
    EXPECT_NEAR(m.DotAt(east).x, 50.f, 1e-3f);
    EXPECT_NEAR(m.DotAt(east).y, 0.f, 1e-3f);
    EXPECT_NEAR(m.DotAt(north).y, 50.f, 1e-3f);
    // Unclamped, -400 m would be -800 units. The dot stops half its own size before the rim at
    // 100, so it stays wholly inside.
    EXPECT_NEAR(m.DotAt(far).x, -(100.f - m.map->markerSize * 0.5f), 1e-3f) << "far dots wait on the rim";

    m.map->clampToEdge = false;
    m.w.Step();
    EXPECT_FALSE(m.Shown(far));
}

TEST(Minimap, TurnsWithThePlayerAndFollowsItsMoves) {
    MapWorld m;
    GameObject* east = m.Animal({25.f, 0.f, 0.f});
    // A quarter turn about y takes +z to +x, so the animal 25 m east is now straight ahead and its
    // dot moves from (50, 0) to (0, 50).
    m.player->transform()->localRotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));  // faces +x
    m.w.Step();
    EXPECT_NEAR(m.DotAt(east).x, 0.f, 1e-3f);
    EXPECT_NEAR(m.DotAt(east).y, 50.f, 1e-3f) << "what the player faces is up";
    // 25 - 15 leaves 10 m to the animal, hence 20 units.
    m.player->transform()->localPosition = {15.f, 0.f, 0.f};
    m.w.Step();
    EXPECT_NEAR(m.DotAt(east).y, 20.f, 1e-3f);
}

TEST(Minimap, DotsFollowTheMarkersActiveFlagsAndTheAnimalsLives) {
    MapWorld m;
    GameObject* a = m.Animal({10.f, 0.f, 0.f});
    GameObject* b = m.Animal({-10.f, 0.f, 0.f});
    m.w.Step();
    ASSERT_TRUE(m.Shown(a) && m.Shown(b));

    // The animal itself stays active; switching off its marker child is enough to hide the dot.
    a->transform()->Find("MinimapMarker")->gameObject()->SetActive(false);  // what the death hook does
    m.w.Step();
    EXPECT_FALSE(m.Shown(a));
    EXPECT_TRUE(m.Shown(b));
    EXPECT_EQ(m.map->VisibleMarkers(), 1);

    Destroy(b);
    m.w.Step(2);
    EXPECT_EQ(m.map->VisibleMarkers(), 0) << "a removed animal drops off before the next look-up";

    GameObject* c = m.Animal({0.f, 0.f, -10.f});
    // An animal made while the game runs is picked up by the periodic look-up, so the wait is a
    // little longer than one refresh interval.
    m.w.StepSeconds(m.map->refreshSeconds + 0.1f);
    EXPECT_TRUE(m.Shown(c));
    EXPECT_EQ(m.map->VisibleMarkers(), 1);
}

TEST(Minimap, WithoutAPlayerShowsNothingAndSurvives) {
    // Uses a bare TestWorld because MapWorld would add a player.
    TestWorld w;
    auto* map = w.Add<Minimap>("Minimap");
    GameObject* g = w.Make("Animal");
    g->tag = "Respawn";
    w.Make("MinimapMarker", g);
    w.Step(3);
    EXPECT_EQ(map->VisibleMarkers(), 0);
    EXPECT_FALSE(map->PlayerIcon()->gameObject()->activeSelf());
}

TEST(Minimap, DrawsInTheTopRightCorner) {
    MapWorld m;
    m.Animal({20.f, 0.f, 10.f});
    m.Animal({-30.f, 0.f, -20.f});
    m.w.Step();
    UiDrawList list;
    BuildUiDrawList(m.w.scene(), 1280, 720, list);
    // The backdrop has equal red and green, so the check for green ground cannot pass on bare
    // background.
    RgbaImage img = Rasterize(list, 1280, 720, Color(0.2f, 0.2f, 0.25f, 1.f));
    if (std::string dir = DumpDir(); !dir.empty()) WritePng(dir + "/minimap.png", img.width, img.height, img.rgba);
    // The map's centre: 24 units in from the corner plus half the frame (105).
    const uint8_t* centre = img.At(1280 - 129, 129 - 16);  // just above the arrow
    // The animal at (20, 10) lies 40 units right and 20 up. Picture rows count downwards, so the
    // 20 is subtracted, giving pixel (1191, 109).
    const uint8_t* dot = img.At(int(1280 - 129 + 40), int(129 - 20));
    const uint8_t* outside = img.At(640, 360);
    EXPECT_GT(centre[1], centre[0]) << "green ground";
    EXPECT_GT(dot[0], 150) << "a red dot";
    EXPECT_LT(dot[1], 100);
    EXPECT_EQ(outside[0], img.At(10, 700)[0]) << "the rest of the screen is left alone";
}

}  // namespace prowl::test

namespace prowl::test {

// Predators' markers carry their own colour; the dots are pooled, so a dot that passes
// from a predator to a prey when one is gone takes the prey's colour again.
TEST(Minimap, TintedMarkersKeepTheirColourAsDotsAreReused) {
    MapWorld m;
    const Color predator(1.f, 0.55f, 0.05f, 1.f);
    GameObject* wolf = m.Animal({10.f, 0.f, 0.f});
    // The tint sits on the marker child, not on the animal, and is there before the first step.
    wolf->transform()->Find("MinimapMarker")->gameObject()->AddComponent<MinimapMarkerTint>()->color = predator;
    GameObject* deer = m.Animal({-10.f, 0.f, 0.f});
    m.w.Step();
    ASSERT_TRUE(m.Shown(wolf) && m.Shown(deer));
    EXPECT_EQ(m.MarkerOf(wolf)->dot->color, predator);
    EXPECT_EQ(m.MarkerOf(deer)->dot->color, m.map->markerColor);

    Destroy(wolf);
    m.w.Step();
    // Asks for the look-up directly instead of waiting for the refresh interval, so the dots are
    // handed out again now.
    m.map->Refresh();
    ASSERT_TRUE(m.Shown(deer));
    EXPECT_EQ(m.MarkerOf(deer)->dot->color, m.map->markerColor);
}

}  // namespace prowl::test
