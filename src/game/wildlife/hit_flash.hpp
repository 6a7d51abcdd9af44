#pragma once
// HitFlash: lights an animal up for a moment when a blow lands on it. Every renderer
// under the animal draws with a glowing copy of its materials for `seconds`, then gets
// its own materials back (the copies keep herd-mates that share a material dark).
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "render/material.hpp"
#include "render/mesh_renderer.hpp"

namespace prowl {

class HitFlash : public Behaviour {
public:
    float seconds = 0.14f;                      // game time
    Color glow{1.f, 0.85f, 0.75f, 0.55f};       // emission added while lit; a is its strength

    // Lights the animal up (again from the start when it already is).
    void Flash();
    bool lit() const { return left_ > 0.f; }

    void Update() override;
    void OnDestroy() override;

private:
    void Restore();
    std::vector<std::pair<Ref<MeshRenderer>, std::vector<MaterialPtr>>> saved_;
    float left_ = 0.f;
};

}  // namespace prowl
