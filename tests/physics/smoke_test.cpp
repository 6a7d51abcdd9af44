/*
 * Drops a unit crate from y = 5 and expects it at rest on the ground after 100 steps.
 */
#include "physics_fixture.hpp"

namespace prowl::test {

TEST_F(PhysicsTest, SmokeFallsAndLands) {
    Ground();
    GameObject* b = Box("Crate", {0, 5, 0}, glm::vec3(1.f));
    Body(b);
    for (int i = 0; i < 10; ++i) {
        Steps(10);
        printf("y=%f\n", Pos(b).y);
    }
    EXPECT_NEAR(Pos(b).y, 0.5f, 0.05f);
}

}  // namespace prowl::test
