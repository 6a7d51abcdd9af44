/*
 * Builds a whole landscape into a scene in one pass: terrain first, then water, then scattered
 * plants and rocks. Each scatter step proposes random points, turns some down by water, slope,
 * clearing or kept spots, and files the accepted ones as matrix and tint in a per-chunk list. A
 * last step turns each filled list into one instanced renderer. The steps share one random
 * generator, so an extra draw or a changed order shifts what is placed afterwards, even with the
 * same seed.
 */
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

// One mesh and material with its instances sorted by chunk. chunkMats and chunkTints run parallel:
// entry n of a chunk's list in one belongs to entry n in the other, so both must be edited
// together.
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
    // The y of `xz` is the world z. Without a terrain the height is 0, so a default-built
    // NatureWorld can still be asked.
    return glm::vec3(xz.x, terrain ? terrain->HeightAt(xz.x, xz.y) : 0.f, xz.y);
}

namespace {

// The steps of a build, in the order they draw from the one random sequence.
class NatureBuilder {
public:
    NatureBuilder(Scene& scene, const NatureOptions& o)
        : scene_(scene), o_(o), rng_(o.seed), half_(o.size * 0.5f), grid_(std::max(1, o.chunks)) {}

    // Terrain comes first because the water reads w_.waterLevel and the placing steps sample
    // field_. Materials come before the scatter steps, since NewBatch stores the pointer it is
    // given. Emit comes last because it empties the lists.
    NatureWorld Build() {
        w_.root = scene_.CreateObject("World");
        BuildTerrain();
        if (o_.pondRadius > 0.f) BuildWater();
        MakeMaterials();
        Trees();
        Rocks();
        Bushes();
        // Grass and flowers are only drawn near the camera: finer chunks cull them better.
        grid_ = std::max(1, o_.chunks) * 2;
        Grass();
        Flowers();
        Emit();
        return w_;
    }

private:
    float U(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    void BuildTerrain() {
        TerrainShape shape;
        shape.seed = o_.seed;
        shape.size = o_.size;
        shape.resolution = o_.resolution;
        shape.flatCenter = o_.clearing;
        // The flat area reaches beyond the clearing itself: a 12 m clearing gives a flat radius of
        // 18 m.
        shape.flatRadius = o_.clearingRadius * 1.5f;
        if (o_.pondRadius > 0.f) shape.basins.push_back({o_.pond, o_.pondRadius, 2.2f});
        field_ = HeightField::Generate(shape);

        GameObject* tObj = scene_.CreateObject("Terrain", w_.root->transform());
        tObj->layer = 8;
        w_.terrain = tObj->AddComponent<Terrain>();
        w_.terrain->field = field_;
        // Without a pond the level lies far below the ground. The scatter tests look at pondRadius
        // instead, through InWater.
        w_.waterLevel = o_.pondRadius > 0.f ? -0.9f : -1000.f;
        w_.terrain->waterLevel = w_.waterLevel;
        auto groundMat = Material::Make("ground", Color(1.f));
        groundMat->texture = Texture::Noise(128, 16, 0.28f, o_.seed);
        // The default 97 samples give 96 cells and 96 / 15 = 6 pieces a side, 16 cells each. Fewer
        // than 15 cells still give one piece.
        groundMat->textureScale = 0.12f;
        // Square pieces, so that the renderer culls what is behind or beyond the fog.
        const int cells = field_->resolution - 1, pieces = std::max(1, cells / 15);
        for (int pj = 0; pj < pieces; ++pj)
            for (int pi = 0; pi < pieces; ++pi) {
                GameObject* piece = scene_.CreateObject("TerrainPiece", tObj->transform());
                piece->layer = 8;
                auto* tr = piece->AddComponent<MeshRenderer>();
                // Multiplying before dividing spreads a remainder over the pieces, and a piece's
                // end equals its neighbour's start, so no cells are skipped: 100 cells in 6 pieces
                // split at 0, 16, 33, 50, 66, 83 and 100.
                tr->mesh = WorldModels::TerrainMesh(*field_, w_.waterLevel, o_.seed, pi * cells / pieces, pj * cells / pieces,
                                                    (pi + 1) * cells / pieces, (pj + 1) * cells / pieces);
                tr->SetMaterial(groundMat);
            }
    }

    void BuildWater() {
        w_.water = scene_.CreateObject("Water", w_.root->transform());
        w_.water->transform()->localPosition = glm::vec3(o_.pond.x, w_.waterLevel, o_.pond.y);
        auto* wr = w_.water->AddComponent<MeshRenderer>();
        // The surface is wider than the pond, 18.9 m for a radius of 14, so its rim runs in under
        // the rising bank.
        wr->mesh = WorldModels::WaterSurface(o_.pondRadius * 1.35f, 8);
        auto wm = Material::Make("water", Color(0.2f, 0.55f, 0.7f, 0.7f));
        // The default second colour is opaque white, which would show wherever a vertex asks for
        // it; copying the main colour rules that out.
        wm->secondColor = wm->color;
        wm->blend = BlendMode::Transparent;
        wm->gloss = 1.f;
        wm->water = true;
        wr->SetMaterial(wm);
        // Where the pond's water stands; beyond it low ground stays dry.
        w_.water->AddComponent<WaterBody>()->radius = o_.pondRadius * 1.1f;
    }

    void MakeMaterials() {
        white_ = Material::Make("vegetation", Color(1.f));
        swaying_ = Material::Make("grass", Color(1.f));
        swaying_->wind = 0.08f;
        leafy_ = Material::Make("foliage", Color(1.f));
        leafy_->wind = 0.02f;
    }

    // Maps -half_..half_ to a cell per axis, then to a row-major index. With size 240 and grid_ 4,
    // the point (18, 22) gives 2.3 and 2.37, so cell (2, 2) and index 10. The clamp keeps a point
    // on the far edge, which would give 4, in the last cell.
    int ChunkOf(glm::vec2 p) const {
        int cx = std::clamp(int((p.x + half_) / o_.size * float(grid_)), 0, grid_ - 1);
        int cz = std::clamp(int((p.y + half_) / o_.size * float(grid_)), 0, grid_ - 1);
        return cz * grid_ + cx;
    }
    // Tests a circle slightly larger than the pond, 14.7 m for a radius of 14. A negative margin
    // shrinks it and lets things stand in the shallows.
    bool InWater(glm::vec2 p, float margin) const {
        return o_.pondRadius > 0.f && glm::length(p - o_.pond) < o_.pondRadius * 1.05f + margin;
    }
    // Inside a kept-clear spot grown by `margin`.
    bool KeptClear(glm::vec2 p, float margin) const {
        for (const glm::vec3& c : o_.keepClear)
            if (glm::length(p - glm::vec2(c.x, c.y)) < c.z + margin) return true;
        return false;
    }
    // For a unit normal, y below 0.85 means a slope of more than about 32 degrees.
    bool Steep(glm::vec2 p) const { return field_->Normal(p.x, p.y).y < 0.85f; }
    // Scales first, then turns, then moves, so `sink` is in metres whatever the scale. Draws one
    // random number, the turn about the vertical.
    glm::mat4 Place(glm::vec2 p, float scale, float sink) {
        float y = field_->Sample(p.x, p.y) - sink;
        glm::mat4 m = glm::translate(glm::mat4(1.f), glm::vec3(p.x, y, p.y));
        m = glm::rotate(m, U(0.f, glm::two_pi<float>()), glm::vec3(0, 1, 0));
        return glm::scale(m, glm::vec3(scale));
    }
    void NewBatch(MeshPtr mesh, MaterialPtr mat, bool veg, MeshPtr far = nullptr) {
        // The batch keeps the grid_ of this moment, while ChunkOf reads the current one. A batch
        // must therefore be filled before grid_ changes, or its indices would no longer fit its
        // lists.
        Batch b{std::move(mesh), std::move(far), std::move(mat), veg, grid_, {}, {}};
        b.chunkMats.resize(size_t(grid_ * grid_));
        b.chunkTints.resize(size_t(grid_ * grid_));
        batches_.push_back(std::move(b));
    }
    // A random point of the square, `reach` of the way out from its centre.
    glm::vec2 Anywhere(float reach) { return glm::vec2(U(-half_ * reach, half_ * reach), U(-half_ * reach, half_ * reach)); }
    // Up to `count` things at random points `reach` of the way out, `triesEach` tries
    // each; `put` places one at a point, or turns the point down (false).
    template <class Put>
    void Scatter(int count, int triesEach, float reach, Put put) {
        // The tries form one shared budget: 300 trees at 30 give 9000 in total, and fewer things
        // are placed if it runs out. `i` counts only accepted things, so `i % 2` in a callback
        // alternates kinds evenly.
        for (int i = 0, tries = 0; i < count && tries < count * triesEach; ++tries)
            if (put(Anywhere(reach), i)) ++i;
    }
    void Add(size_t batch, glm::vec2 p, glm::mat4 m, glm::vec4 tint) {
        Batch& b = batches_[batch];
        int c = ChunkOf(p);
        b.chunkMats[size_t(c)].push_back(m);
        b.chunkTints[size_t(c)].push_back(tint);
    }

    // Trees: four kinds, two shapes each, mostly away from the clearing and the pond.
    void Trees() {
        const TreeKind kinds[4] = {TreeKind::Pine, TreeKind::Broadleaf, TreeKind::Acacia, TreeKind::Birch};
        size_t base = batches_.size();
        for (int k = 0; k < 4; ++k) {
            uint32_t seed = uint32_t(k) * 31u + o_.seed;
            // Both shapes use the same seed, so the far one belongs to the same tree. Trees are
            // not marked as vegetation and keep their full number at low quality.
            NewBatch(WorldModels::Tree(kinds[k], seed), leafy_, false, WorldModels::Tree(kinds[k], seed, true));
        }
        Scatter(o_.trees, 30, 0.92f, [&](glm::vec2 p, int) {
            if (InWater(p, 3.f) || glm::length(p - o_.clearing) < o_.clearingRadius + 4.f || Steep(p)) return false;
            // A crown reaches about 3 m from its trunk.
            if (KeptClear(p, 3.5f)) return false;
            // Trees gather in groves.
            float grove = std::sin(p.x * 0.045f + float(o_.seed)) * std::cos(p.y * 0.05f) + 0.3f;
            // The chance of keeping a point is (grove + 0.6) / 1.4: about 64% at 0.3, none below
            // -0.6, certain above 0.8. Groves therefore have soft edges.
            if (grove < U(-0.6f, 0.8f)) return false;
            // A float distribution can round up to its upper bound, and the remainder turns that 4
            // into kind 0.
            int kind = int(U(0.f, 4.f)) % 4;
            glm::mat4 m = Place(p, U(0.8f, 1.35f), 0.f);
            float t = U(0.88f, 1.1f);
            Add(base + size_t(kind), p, m, glm::vec4(t, t * U(0.95f, 1.05f), t, 1.f));
            return true;
        });
    }

    void Rocks() {
        size_t base = batches_.size();
        for (int k = 0; k < 2; ++k)
            NewBatch(WorldModels::Rock(uint32_t(k) + 100u), white_, false, WorldModels::Rock(uint32_t(k) + 100u, true));
        Scatter(o_.rocks, 20, 0.95f, [&](glm::vec2 p, int i) {
            if (InWater(p, -2.f) || glm::length(p - o_.clearing) < o_.clearingRadius || KeptClear(p, 1.5f)) return false;
            // Rocks on slopes are larger, up to 2.56, and the sink grows with the scale so that
            // big ones don't perch on the ground.
            float s = U(0.4f, 1.6f) * (Steep(p) ? 1.6f : 1.f);
            glm::mat4 m = Place(p, s, 0.15f * s);
            Add(base + size_t(i % 2), p, m, glm::vec4(glm::vec3(U(0.85f, 1.1f)), 1.f));
            return true;
        });
    }

    void Bushes() {
        size_t base = batches_.size();
        for (int k = 0; k < 2; ++k) NewBatch(WorldModels::Bush(uint32_t(k) * 3u + 200u), leafy_, true);
        Scatter(o_.bushes, 20, 0.95f, [&](glm::vec2 p, int i) {
            // Bushes may grow into the outer part of the clearing: only the inner 7.2 m of a 12 m
            // clearing stays free of them.
            if (InWater(p, 0.5f) || glm::length(p - o_.clearing) < o_.clearingRadius * 0.6f || Steep(p) ||
                KeptClear(p, 1.f))
                return false;
            glm::mat4 m = Place(p, U(0.7f, 1.4f), 0.1f);
            Add(base + size_t(i % 2), p, m, glm::vec4(U(0.85f, 1.1f), U(0.9f, 1.1f), U(0.85f, 1.f), 1.f));
            return true;
        });
    }

    void Grass() {
        size_t base = batches_.size();
        for (int k = 0; k < 2; ++k) NewBatch(WorldModels::GrassTuft(uint32_t(k) + 300u), swaying_, true);
        Scatter(o_.grass, 4, 0.95f, [&](glm::vec2 p, int i) {
            // Tufts right at a kept spot would fill a camera's view there.
            if (InWater(p, 0.8f) || Steep(p) || KeptClear(p, -1.f)) return false;
            glm::mat4 m = Place(p, U(0.7f, 1.3f), 0.02f);
            // One draw moves the three channels together, from white at 0 to a straw tint of
            // (1.25, 1.05, 0.8) at 1.
            float dry = U(0.f, 1.f);
            Add(base + size_t(i % 2), p, m, glm::vec4(1.f + dry * 0.25f, 1.f + dry * 0.05f, 1.f - dry * 0.2f, 1.f));
            return true;
        });
    }

    // The meadow pattern has hard edges and doesn't depend on the seed: the product of sines must
    // reach 0.2, which repeats about every 79 m in x and 90 m in z.
    void Flowers() {
        size_t base = batches_.size();
        for (int k = 0; k < 3; ++k) NewBatch(WorldModels::Flowers(uint32_t(k) + 400u), swaying_, true);
        Scatter(o_.flowers, 6, 0.9f, [&](glm::vec2 p, int i) {
            // Flowers grow in meadows.
            if (InWater(p, 1.5f) || Steep(p) || KeptClear(p, -1.f) ||
                std::sin(p.x * 0.08f) * std::sin(p.y * 0.07f + 1.f) < 0.2f)
                return false;
            Add(base + size_t(i % 3), p, Place(p, U(0.8f, 1.2f), 0.f), glm::vec4(1.f));
            return true;
        });
    }

    // One instanced renderer per batch and chunk that has any instances.
    void Emit() {
        for (Batch& b : batches_)
            for (int c = 0; c < b.grid * b.grid; ++c) {
                auto& mats = b.chunkMats[size_t(c)];
                if (mats.empty()) continue;
                auto& tints = b.chunkTints[size_t(c)];
                // Thinning drops from the end, so mix the order.
                for (size_t i = mats.size(); i > 1; --i) {
                    // The same swap is made in both lists, or instances would take each other's
                    // tints.
                    size_t j = size_t(rng_() % i);
                    std::swap(mats[i - 1], mats[j]);
                    std::swap(tints[i - 1], tints[j]);
                }
                GameObject* g = scene_.CreateObject(b.mesh->name + "_chunk" + std::to_string(c), w_.root->transform());
                auto* ir = g->AddComponent<InstancedMeshRenderer>();
                ir->mesh = b.mesh;
                ir->farMesh = b.farMesh;
                ir->material = b.material;
                ir->vegetation = b.vegetation;
                // Matched by mesh name, so renaming a mesh in WorldModels silently drops its
                // limit. Other batches keep 0, the quality's draw distance.
                if (b.mesh->name == "grass") ir->maxDistance = 42.f;
                if (b.mesh->name == "flowers") ir->maxDistance = 35.f;
                ir->instances = std::move(mats);
                ir->tints = std::move(tints);
                // Must follow the filling of `instances`, since it computes the bounds from them.
                ir->InstancesChanged();
            }
    }

    Scene& scene_;
    // Held by reference, so the options must outlive the builder.
    const NatureOptions& o_;
    NatureWorld w_;
    std::mt19937 rng_;
    std::shared_ptr<HeightField> field_;
    float half_;
    int grid_;
    MaterialPtr white_, swaying_, leafy_;
    std::vector<Batch> batches_;
};

}  // namespace

NatureWorld NatureWorld::Build(Scene& scene, const NatureOptions& o) { return NatureBuilder(scene, o).Build(); }

}  // namespace prowl
