#include "render/nature_world.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/game_object.hpp"
#include "render/instanced_mesh_renderer.hpp"
#include "render/material.hpp"
#include "render/mesh_renderer.hpp"
#include "render/water_body.hpp"
#include "render/world_models.hpp"

namespace prowl {

namespace {

struct Batch {
    MeshPtr mesh;
    MeshPtr farMesh;  // null: the same mesh at every distance
    MaterialPtr material;
    bool vegetation;
    int grid;  // chunks per side
    std::vector<std::vector<glm::mat4>> chunkMats;
    std::vector<std::vector<glm::vec4>> chunkTints;
};

}  // namespace

glm::vec3 NatureWorld::Ground(glm::vec2 xz) const {
    return glm::vec3(xz.x, terrain ? terrain->HeightAt(xz.x, xz.y) : 0.f, xz.y);
}

NatureWorld NatureWorld::Build(Scene& scene, const NatureOptions& o) {
    NatureWorld w;
    std::mt19937 rng(o.seed);
    auto U = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };

    w.root = scene.CreateObject("World");
    TerrainShape shape;
    shape.seed = o.seed;
    shape.size = o.size;
    shape.resolution = o.resolution;
    shape.flatCenter = o.clearing;
    shape.flatRadius = o.clearingRadius * 1.5f;
    if (o.pondRadius > 0.f) shape.basins.push_back({o.pond, o.pondRadius, 2.2f});
    auto field = HeightField::Generate(shape);

    GameObject* tObj = scene.CreateObject("Terrain", w.root->transform());
    tObj->layer = 8;
    w.terrain = tObj->AddComponent<Terrain>();
    w.terrain->field = field;
    w.waterLevel = o.pondRadius > 0.f ? -0.9f : -1000.f;
    w.terrain->waterLevel = w.waterLevel;
    auto groundMat = Material::Make("ground", Color(1.f));
    groundMat->texture = Texture::Noise(128, 16, 0.28f, o.seed);
    groundMat->textureScale = 0.12f;
    // Square pieces, so that the renderer culls what is behind or beyond the fog.
    const int cells = field->resolution - 1, pieces = std::max(1, cells / 15);
    for (int pj = 0; pj < pieces; ++pj)
        for (int pi = 0; pi < pieces; ++pi) {
            GameObject* piece = scene.CreateObject("TerrainPiece", tObj->transform());
            piece->layer = 8;
            auto* tr = piece->AddComponent<MeshRenderer>();
            tr->mesh = WorldModels::TerrainMesh(*field, w.waterLevel, o.seed, pi * cells / pieces, pj * cells / pieces,
                                                (pi + 1) * cells / pieces, (pj + 1) * cells / pieces);
            tr->SetMaterial(groundMat);
        }

    if (o.pondRadius > 0.f) {
        w.water = scene.CreateObject("Water", w.root->transform());
        w.water->transform()->localPosition = glm::vec3(o.pond.x, w.waterLevel, o.pond.y);
        auto* wr = w.water->AddComponent<MeshRenderer>();
        wr->mesh = WorldModels::WaterSurface(o.pondRadius * 1.35f, 8);
        auto wm = Material::Make("water", Color(0.2f, 0.55f, 0.7f, 0.86f));
        wm->secondColor = wm->color;
        wm->blend = BlendMode::Transparent;
        wm->gloss = 1.f;
        wm->water = true;
        wr->SetMaterial(wm);
        // Where the pond's water stands; beyond it low ground stays dry.
        w.water->AddComponent<WaterBody>()->radius = o.pondRadius * 1.1f;
    }

    const int C = std::max(1, o.chunks);
    const float half = o.size * 0.5f;
    int grid = C;
    auto chunkOf = [&](glm::vec2 p) {
        int cx = std::clamp(int((p.x + half) / o.size * float(grid)), 0, grid - 1);
        int cz = std::clamp(int((p.y + half) / o.size * float(grid)), 0, grid - 1);
        return cz * grid + cx;
    };
    auto inWater = [&](glm::vec2 p, float margin) {
        return o.pondRadius > 0.f && glm::length(p - o.pond) < o.pondRadius * 1.05f + margin;
    };
    auto steep = [&](glm::vec2 p) { return field->Normal(p.x, p.y).y < 0.85f; };
    auto place = [&](glm::vec2 p, float scale, float sink) {
        float y = field->Sample(p.x, p.y) - sink;
        glm::mat4 m = glm::translate(glm::mat4(1.f), glm::vec3(p.x, y, p.y));
        m = glm::rotate(m, U(0.f, glm::two_pi<float>()), glm::vec3(0, 1, 0));
        return glm::scale(m, glm::vec3(scale));
    };
    auto newBatch = [&](MeshPtr mesh, MaterialPtr mat, bool veg, MeshPtr far = nullptr) {
        Batch b{std::move(mesh), std::move(far), std::move(mat), veg, grid, {}, {}};
        b.chunkMats.resize(size_t(grid * grid));
        b.chunkTints.resize(size_t(grid * grid));
        return b;
    };
    auto white = Material::Make("vegetation", Color(1.f));
    auto swaying = Material::Make("grass", Color(1.f));
    swaying->wind = 0.08f;
    auto leafy = Material::Make("foliage", Color(1.f));
    leafy->wind = 0.02f;

    std::vector<Batch> batches;
    // Trees: four kinds, two shapes each, mostly away from the clearing and the pond.
    const TreeKind kinds[4] = {TreeKind::Pine, TreeKind::Broadleaf, TreeKind::Acacia, TreeKind::Birch};
    size_t treeBase = batches.size();
    for (int k = 0; k < 4; ++k) {
        uint32_t seed = uint32_t(k) * 31u + o.seed;
        batches.push_back(newBatch(WorldModels::Tree(kinds[k], seed), leafy, false, WorldModels::Tree(kinds[k], seed, true)));
    }
    for (int i = 0, tries = 0; i < o.trees && tries < o.trees * 30; ++tries) {
        glm::vec2 p(U(-half * 0.92f, half * 0.92f), U(-half * 0.92f, half * 0.92f));
        if (inWater(p, 3.f) || glm::length(p - o.clearing) < o.clearingRadius + 4.f || steep(p)) continue;
        // Trees gather in groves.
        float grove = std::sin(p.x * 0.045f + float(o.seed)) * std::cos(p.y * 0.05f) + 0.3f;
        if (grove < U(-0.6f, 0.8f)) continue;
        int kind = int(U(0.f, 4.f)) % 4;
        Batch& b = batches[treeBase + size_t(kind)];
        int c = chunkOf(p);
        b.chunkMats[size_t(c)].push_back(place(p, U(0.8f, 1.35f), 0.f));
        float t = U(0.88f, 1.1f);
        b.chunkTints[size_t(c)].push_back(glm::vec4(t, t * U(0.95f, 1.05f), t, 1.f));
        ++i;
    }
    size_t rockBase = batches.size();
    for (int k = 0; k < 2; ++k)
        batches.push_back(newBatch(WorldModels::Rock(uint32_t(k) + 100u), white, false, WorldModels::Rock(uint32_t(k) + 100u, true)));
    for (int i = 0, tries = 0; i < o.rocks && tries < o.rocks * 20; ++tries) {
        glm::vec2 p(U(-half * 0.95f, half * 0.95f), U(-half * 0.95f, half * 0.95f));
        if (inWater(p, -2.f) || glm::length(p - o.clearing) < o.clearingRadius) continue;
        Batch& b = batches[rockBase + size_t(i % 2)];
        int c = chunkOf(p);
        float s = U(0.4f, 1.6f) * (steep(p) ? 1.6f : 1.f);
        b.chunkMats[size_t(c)].push_back(place(p, s, 0.15f * s));
        b.chunkTints[size_t(c)].push_back(glm::vec4(glm::vec3(U(0.85f, 1.1f)), 1.f));
        ++i;
    }
    size_t bushBase = batches.size();
    for (int k = 0; k < 2; ++k) batches.push_back(newBatch(WorldModels::Bush(uint32_t(k) * 3u + 200u), leafy, true));
    for (int i = 0, tries = 0; i < o.bushes && tries < o.bushes * 20; ++tries) {
        glm::vec2 p(U(-half * 0.95f, half * 0.95f), U(-half * 0.95f, half * 0.95f));
        if (inWater(p, 0.5f) || glm::length(p - o.clearing) < o.clearingRadius * 0.6f || steep(p)) continue;
        Batch& b = batches[bushBase + size_t(i % 2)];
        int c = chunkOf(p);
        b.chunkMats[size_t(c)].push_back(place(p, U(0.7f, 1.4f), 0.1f));
        b.chunkTints[size_t(c)].push_back(glm::vec4(U(0.85f, 1.1f), U(0.9f, 1.1f), U(0.85f, 1.f), 1.f));
        ++i;
    }
    // Grass and flowers are only drawn near the camera: finer chunks cull them better.
    grid = C * 2;
    size_t grassBase = batches.size();
    for (int k = 0; k < 2; ++k) batches.push_back(newBatch(WorldModels::GrassTuft(uint32_t(k) + 300u), swaying, true));
    for (int i = 0, tries = 0; i < o.grass && tries < o.grass * 4; ++tries) {
        glm::vec2 p(U(-half * 0.95f, half * 0.95f), U(-half * 0.95f, half * 0.95f));
        if (inWater(p, 0.8f) || steep(p)) continue;
        Batch& b = batches[grassBase + size_t(i % 2)];
        int c = chunkOf(p);
        b.chunkMats[size_t(c)].push_back(place(p, U(0.7f, 1.3f), 0.02f));
        float dry = U(0.f, 1.f);
        b.chunkTints[size_t(c)].push_back(glm::vec4(1.f + dry * 0.25f, 1.f + dry * 0.05f, 1.f - dry * 0.2f, 1.f));
        ++i;
    }
    size_t flowerBase = batches.size();
    for (int k = 0; k < 3; ++k) batches.push_back(newBatch(WorldModels::Flowers(uint32_t(k) + 400u), swaying, true));
    for (int i = 0, tries = 0; i < o.flowers && tries < o.flowers * 6; ++tries) {
        glm::vec2 p(U(-half * 0.9f, half * 0.9f), U(-half * 0.9f, half * 0.9f));
        if (inWater(p, 1.5f) || steep(p)) continue;
        // Flowers grow in meadows.
        if (std::sin(p.x * 0.08f) * std::sin(p.y * 0.07f + 1.f) < 0.2f) continue;
        Batch& b = batches[flowerBase + size_t(i % 3)];
        int c = chunkOf(p);
        b.chunkMats[size_t(c)].push_back(place(p, U(0.8f, 1.2f), 0.f));
        b.chunkTints[size_t(c)].push_back(glm::vec4(1.f));
        ++i;
    }

    for (Batch& b : batches)
        for (int c = 0; c < b.grid * b.grid; ++c) {
            auto& mats = b.chunkMats[size_t(c)];
            if (mats.empty()) continue;
            auto& tints = b.chunkTints[size_t(c)];
            // Thinning drops from the end, so mix the order.
            for (size_t i = mats.size(); i > 1; --i) {
                size_t j = size_t(rng() % i);
                std::swap(mats[i - 1], mats[j]);
                std::swap(tints[i - 1], tints[j]);
            }
            GameObject* g = scene.CreateObject(b.mesh->name + "_chunk" + std::to_string(c), w.root->transform());
            auto* ir = g->AddComponent<InstancedMeshRenderer>();
            ir->mesh = b.mesh;
            ir->farMesh = b.farMesh;
            ir->material = b.material;
            ir->vegetation = b.vegetation;
            if (b.mesh->name == "grass") ir->maxDistance = 42.f;
            if (b.mesh->name == "flowers") ir->maxDistance = 35.f;
            ir->instances = std::move(mats);
            ir->tints = std::move(tints);
            ir->InstancesChanged();
        }
    return w;
}

}  // namespace prowl
