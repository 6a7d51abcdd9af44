// Who a herd alarm reaches: the animals of the herd that the object scan would list.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "wildlife_fixture.hpp"

namespace prowl::test {
namespace {

TEST(HerdAlarm, ReachesCopiesAndSkipsSwitchedOffGoneAndFarMates) {
    TestWorld w;
    GameObject* player = nullptr;
    AnimalAI *lead = nullptr, *off = nullptr, *gone = nullptr, *copy = nullptr, *far = nullptr;
    w.Build([&](Scene& s) {
        UseGround(s);
        player = MakePlayer(s, {-8, 0, 0});
        lead = MakeAnimal(s, "Lead", "deer", {0, 0, 0}, 7);
        off = MakeAnimal(s, "Off", "deer", {2, 0, 0}, 7);
        gone = MakeAnimal(s, "Gone", "deer", {0, 0, 2}, 7);
        far = MakeAnimal(s, "Far", "deer", {60, 0, 0}, 7);
    });
    w.Step();
    copy = Instantiate(lead->gameObject(), glm::vec3(1, 0, 1), glm::quat(1, 0, 0, 0))->GetComponent<AnimalAI>();
    ASSERT_NE(copy, nullptr);
    off->gameObject()->SetActive(false);
    Destroy(gone->gameObject());
    w.Step();  // gone for good: an alarm must not reach freed memory
    lead->DetectionEnter(*player);
    EXPECT_TRUE(lead->fleeing);
    EXPECT_TRUE(copy->fleeing);
    EXPECT_FALSE(off->fleeing);
    EXPECT_FALSE(far->fleeing);
}

}  // namespace
}  // namespace prowl::test
