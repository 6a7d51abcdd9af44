#include "packages/animal_ai/animal_detection.hpp"

#include "packages/animal_ai/animal_ai.hpp"
#include "physics/collider.hpp"

namespace prowl {

void AnimalDetection::OnTriggerEnter(Collider& other) {
    if (auto* ai = owner.get()) ai->DetectionEnter(*other.gameObject());
}

void AnimalDetection::OnTriggerExit(Collider& other) {
    if (auto* ai = owner.get()) ai->DetectionExit(*other.gameObject());
}

}  // namespace prowl
