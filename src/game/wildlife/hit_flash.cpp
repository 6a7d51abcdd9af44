/*
 * Swaps glowing material copies in on the first Flash and puts the originals back when the timer
 * runs out or the component is destroyed. saved_ holds the originals and also marks that the swap
 * is in place.
 */
#include "game/wildlife/hit_flash.hpp"

#include <memory>

#include "engine/game_object.hpp"
#include "engine/time.hpp"

namespace prowl {

void HitFlash::Flash() {
    // A hit while already lit only restarts the timer; swapping again would save the glowing
    // copies as the originals.
    if (saved_.empty()) {
        for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>()) {
            std::vector<MaterialPtr> own = r->materials;
            std::vector<MaterialPtr> lit;
            for (const MaterialPtr& m : own) {
                if (!m) {
                    // Empty slots are kept so the others stay at their index.
                    lit.push_back(m);
                    continue;
                }
                auto copy = std::make_shared<Material>(*m);
                copy->emission = glow;
                lit.push_back(std::move(copy));
            }
            r->SetMaterials(std::move(lit));
            saved_.emplace_back(r, std::move(own));
        }
    }
    left_ = seconds;
}

void HitFlash::Update() {
    if (left_ <= 0.f) return;
    left_ -= Time::deltaTime;
    if (left_ <= 0.f) Restore();
}

void HitFlash::OnDestroy() { Restore(); }

void HitFlash::Restore() {
    for (auto& [renderer, own] : saved_)
        if (MeshRenderer* r = renderer.get()) r->SetMaterials(std::move(own));
    saved_.clear();
    left_ = 0.f;
}

}  // namespace prowl
