#include "packages/animal_ai/animal_detection.hpp"

#include "packages/animal_ai/animal_ai.hpp"
#include "engine/game_object.hpp"
#include "physics/collider.hpp"

namespace prowl {

namespace {
// Two animals' spheres overlap long before the animals meet: only bodies are noticed.
bool IsSensor(Collider& c) { return c.gameObject()->GetComponent<AnimalDetection>() != nullptr; }
}  // namespace

void AnimalDetection::OnTriggerEnter(Collider& other) {
    if (IsSensor(other)) return;
    if (auto* ai = owner.get()) ai->DetectionEnter(*other.gameObject());
}

void AnimalDetection::OnTriggerExit(Collider& other) {
    if (IsSensor(other)) return;
    if (auto* ai = owner.get()) ai->DetectionExit(*other.gameObject());
}

}  // namespace prowl
