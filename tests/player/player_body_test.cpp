// The player as the level has it: a rigid body on the ground, moved by transform
// writes while gravity and contacts act. Needs the physics library.
#include "animation_fixture.hpp"
#include "physics/box_collider.hpp"
#include "physics/rigidbody.hpp"

namespace prowl::test {
namespace {

using H = My_AnimationHandler;

// Adds what real contacts need to the animation rig: a ground, a rock that is not on the ground
// layer, and a collider and body on the player.
class PlayerBodyTest : public AnimationRig {
protected:
    void Configure(Scene& s) override {
        // Has to run first, since it provides the player used below.
        AnimationRig::Configure(s);
        ground = s.CreateObject("Ground");
        ground->layer = H::kGroundLayer;
        // The box is 1 thick and centred at -0.5, so its top lies at y = 0.
        ground->transform()->localPosition = {0.f, -0.5f, 0.f};
        ground->AddComponent<BoxCollider>()->size = {200.f, 1.f, 200.f};
        rock = s.CreateObject("Rock");
        rock->transform()->localPosition = {0.f, 0.5f, 30.f};
        rock->AddComponent<BoxCollider>()->size = {4.f, 1.f, 4.f};

        // The player's box is 1 high, so it starts one unit above the ground and comes to rest
        // with its centre at 0.5.
        player->transform()->localPosition = {0.f, 1.5f, 0.f};
        player->AddComponent<BoxCollider>()->size = {1.f, 1.f, 2.f};
        body = player->AddComponent<Rigidbody>();
        body->constraints = RigidbodyConstraints::FreezeRotation;
    }
    GameObject* ground = nullptr;
    GameObject* rock = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(PlayerBodyTest, LandsWalksSprintsAndLeavesTheGround) {
    // Both flags start opposite to what a landing leaves, so only a real ground contact can turn
    // them.
    H::isGrounded = false;
    H::isJumpAttackTrue = true;
    world.StepSeconds(1.f, kStep);
    EXPECT_TRUE(H::isGrounded);
    EXPECT_FALSE(H::isJumpAttackTrue);
    EXPECT_NEAR(player->transform()->Position().y, 0.5f, 0.05f);

    Input::KeyEvent(KeyCode::W, true);
    world.StepSeconds(1.f, kStep);
    // One second at speed 5.
    EXPECT_NEAR(player->transform()->Position().z, 5.f, 0.1f);
    EXPECT_NEAR(player->transform()->Position().y, 0.5f, 0.05f);
    EXPECT_TRUE(B("Walk"));
    EXPECT_TRUE(walk->activeSelf());

    Input::KeyEvent(KeyCode::LeftShift, true);
    world.StepSeconds(1.f, kStep);
    EXPECT_TRUE(B("Run"));
    EXPECT_TRUE(run->activeSelf());
    EXPECT_FALSE(walk->activeSelf());
    // The second at running speed adds 10 to the 5 already walked, which still ends well before
    // the rock's near edge at z = 28.
    EXPECT_NEAR(player->transform()->Position().z, 15.f, 0.3f);
    EXPECT_NEAR(stamina->value(), 95.f, 0.2f);
    Input::KeyEvent(KeyCode::W, false);

    // Lifted clear of everything: the contact with the ground ends.
    player->transform()->SetPosition({0.f, 20.f, 0.f});
    // The contact's end is reported by the simulation, so it needs steps after the jump in
    // position.
    Steps(2);
    EXPECT_FALSE(H::isGrounded);
}

TEST_F(PlayerBodyTest, FreezePosOfKeepsTheAnimalFallingStraightDown) {
    handler->FreezePosOf();
    player->transform()->SetPosition({0.f, 5.f, 0.f});
    // Unfrozen, this velocity would carry the body 3 * 0.3 = 0.9 units along x and z; both have to
    // stay at 0 while the height still falls.
    body->SetVelocity({3.f, 0.f, 3.f});
    world.StepSeconds(0.3f, kStep);
    glm::vec3 p = player->transform()->Position();
    EXPECT_NEAR(p.x, 0.f, 1e-3f);
    EXPECT_NEAR(p.z, 0.f, 1e-3f);
    EXPECT_LT(p.y, 4.8f);
}

}  // namespace
}  // namespace prowl::test
