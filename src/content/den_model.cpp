#include "content/den_model.hpp"

#include <string>

#include "engine/log.hpp"
#include "render/mesh_builder.hpp"
#include "render/texture.hpp"

namespace prowl {

MeshPtr DenModel::Mesh() {
    MeshBuilder b;
    // The main mound: a flattened blob, sunk into the ground.
    b.SetColor(glm::vec3(1.f));
    b.Blob({0, 0.3f, 0}, {3.2f, 2.3f, 2.9f}, 1, 0.12f, 77u);
    b.SetColor(glm::vec3(0.9f));
    b.Blob({-2.1f, 0.4f, 1.1f}, {1.3f, 1.2f, 1.2f}, 1, 0.15f, 78u);
    b.Blob({2.2f, 0.3f, 0.9f}, {1.2f, 1.0f, 1.1f}, 1, 0.15f, 79u);
    b.SetColor(glm::vec3(0.82f));
    b.Blob({0.4f, 2.3f, -0.4f}, {1.6f, 0.9f, 1.4f}, 1, 0.15f, 80u);
    // The entrance: a hollow framed by a brow of rock and two jambs that stand out from
    // the mound, its walls darkening ring by ring towards the back, so it reads as deep.
    b.SetColor(glm::vec3(0.86f));
    b.Blob({0.1f, 1.72f, 2.75f}, {1.55f, 0.42f, 0.75f}, 1, 0.12f, 82u);
    b.SetColor(glm::vec3(0.78f));
    b.Blob({-1.3f, 0.55f, 2.75f}, {0.5f, 0.85f, 0.6f}, 1, 0.15f, 83u);
    b.Blob({1.35f, 0.5f, 2.7f}, {0.48f, 0.8f, 0.6f}, 1, 0.15f, 84u);
    const struct { float y, z, rx, ry, rz; glm::vec3 rgb; } hollow[] = {
        {0.62f, 2.45f, 1.12f, 1.05f, 0.5f, {0.3f, 0.24f, 0.18f}},   // lit walls at the entrance
        {0.55f, 2.56f, 0.92f, 0.86f, 0.48f, {0.15f, 0.12f, 0.09f}},
        {0.48f, 2.66f, 0.7f, 0.66f, 0.44f, {0.06f, 0.05f, 0.04f}},
        {0.42f, 2.74f, 0.46f, 0.44f, 0.4f, {0.015f, 0.012f, 0.01f}},  // the dark far end
    };
    for (const auto& h : hollow) {
        b.SetColor(h.rgb);
        b.Ellipsoid({0.f, h.y, h.z}, {h.rx, h.ry, h.rz}, 10, 5, 0.f);
    }
    // The trodden floor running in under the brow.
    b.SetColor(glm::vec3(0.42f, 0.34f, 0.24f));
    b.Ellipsoid({0.f, -0.02f, 2.85f}, {0.95f, 0.12f, 0.7f}, 8, 3, 0.1f, 85u);
    // Straw at the door.
    b.SetColor(glm::vec3(0xd9 / 255.f, 0xb4 / 255.f, 0x5a / 255.f) * 1.15f);
    b.Ellipsoid({0, 0.02f, 3.3f}, {1.3f, 0.1f, 0.8f}, 8, 3, 0.15f, 81u);
    return b.Build("den");
}

MaterialPtr DenModel::Skin(int index) {
    static const uint32_t colors[4] = {0x9a958d, 0xc8a874, 0x7f9a6a, 0xe6e8ee};
    static const char* names[4] = {"home_stone", "home_sandstone", "home_moss", "home_snow"};
    if (index < 0 || index > 3) {
        Log::Warning("content", "no home skin " + std::to_string(index) + "; using 0");
        index = 0;
    }
    auto m = Material::Make(names[index], Color32(uint8_t(colors[index] >> 16), uint8_t(colors[index] >> 8), uint8_t(colors[index]), 255));
    m->texture = Texture::Noise(64, 8, 0.35f, 9u + uint32_t(index));
    m->textureScale = 0.35f;
    if (index == 2) {
        m->pattern = Pattern::Patches;
        m->patternColor = Color32(0x55, 0x80, 0x3c, 255);
        m->patternScale = 0.6f;
        m->patternAmount = 0.8f;
    }
    return m;
}


}  // namespace prowl
