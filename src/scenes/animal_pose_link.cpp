#include "scenes/animal_pose_link.hpp"

namespace prowl {

void AnimalPoseLink::LateUpdate() {
    Animator* in = source.get();
    Animator* out = model.get();
    if (!in || !out) return;
    const float speed = in->GetFloat("Speed");
    const bool dead = in->GetBool("Dead");
    const bool moving = !dead && speed > 0.1f;
    const bool running = moving && speed >= runFrom;
    out->SetBool("GroundedIdle", !moving && !dead);
    out->SetBool("Walk", moving && !running);
    out->SetBool("Run", running);
    out->SetBool("Death", dead);
    out->SetBool("Attack", !dead && in->GetBool("Attack"));
    out->SetBool("Drink", !dead && !moving && in->GetBool("Eat"));
    out->SetBool("Sit", !dead && !moving && in->GetBool("Rest"));
    // The pose cycles at "Speed" x 10 times their base rate; these keep the feet on the ground.
    out->SetFloat("Speed", running ? speed / 32.f : speed / 16.f);
}

}  // namespace prowl
