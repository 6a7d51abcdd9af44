/*
 * Turns the scene's blob shadows, particles and billboards into quads and text facing or lying as
 * each needs, sorted into the vertex lists of WorldSprites. CollectWorldSprites runs one collector
 * per kind; each walks all components of its kind, skips those that are not drawable and appends
 * triangles through SpritePass. Nothing is drawn here, and the lists are not emptied first, so a
 * second call adds to what they hold.
 */
#include "render/gl/world_sprites.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "render/billboard.hpp"
#include "render/blob_shadow.hpp"
#include "render/particle_system.hpp"
#include "render/terrain.hpp"

namespace prowl {

namespace {

void CollectShadows(const SpriteView& view, std::vector<SpriteVertex>& shadows) {
    const float far2 = view.drawDistance * view.drawDistance;
    for (BlobShadow* b : BlobShadow::All()) {
        if (!IsDrawable(b)) continue;
        Transform* t = b->transform();
        glm::vec3 p = t->Position();
        glm::vec3 d = p - view.pos;
        // Compares squares to save a root: 0.36 is 0.6 squared, so shadows end at 60% of the draw
        // distance, 60 units for 100.
        if (glm::dot(d, d) > far2 * 0.36f) continue;
        glm::vec3 n(0, 1, 0);
        float y = p.y + 0.03f;
        if (Terrain* ter = Terrain::Under(p.x, p.z)) {
            float ground = ter->HeightAt(p.x, p.z);
            // Far above the ground (mid-jump) the shadow fades.
            float lift = std::max(0.f, p.y - ground);
            // Higher than 3 units no quad is made. A position below the ground counts as lift 0
            // and keeps its shadow on the surface.
            if (lift > 3.f) continue;
            // The small gap keeps the quad from flickering against the terrain at the same depth.
            y = ground + 0.06f;
            n = ter->NormalAt(p.x, p.z);
        }
        glm::vec3 f = t->Forward();
        // Only the heading matters. Looking straight up or down leaves no length to normalise, so
        // +z stands in.
        f.y = 0.f;
        f = glm::length(f) > 1e-3f ? glm::normalize(f) : glm::vec3(0, 0, 1);
        // Two cross products lay the axes in the ground plane: r is square to the normal and the
        // heading, then f is rebuilt square to both, tilting with the slope.
        glm::vec3 r = glm::normalize(glm::cross(n, f));
        f = glm::cross(r, n);
        glm::vec3 s = t->LossyScale();
        float sc = std::max(0.01f, (s.x + s.z) * 0.5f);
        // Quad spans both ways from its centre, so radius is a half width while length is halved:
        // radius 0.4 and length 1.6 give a quad 0.8 by 1.6 at scale 1.
        SpritePass::Quad(shadows, glm::vec3(p.x, y, p.z), r * b->radius * sc, f * b->length * 0.5f * sc,
                         CellUv(Cell::Soft), glm::vec4(0.f, 0.f, 0.f, std::clamp(b->opacity, 0.f, 1.f)));
    }
}

// `size` is a half extent, as Quad reaches that far to both sides.
void ParticleQuad(const SpriteView& view, const Particle& p, ParticleShape shape, float size, glm::vec4 col,
                  std::vector<SpriteVertex>& out) {
    switch (shape) {
    case ParticleShape::Streak: {
        glm::vec3 v = p.velocity;
        float speed = glm::length(v);
        glm::vec3 axis = speed > 1e-3f ? v / speed : glm::vec3(0, -1, 0);
        // Square to both the motion and the line of sight, so the strip turns its broad face to
        // the eye. Seen end on the product vanishes, and the camera's right replaces it.
        glm::vec3 side = glm::cross(axis, glm::normalize(p.position - view.pos));
        if (glm::length(side) < 1e-4f) side = view.right;
        side = glm::normalize(side);
        // Half the length grows with speed, 20 units per second giving 0.5, but never drops below
        // the half width.
        SpritePass::Quad(out, p.position, side * size, axis * std::max(size, speed * 0.025f), CellUv(Cell::White), col);
        break;
    }
    case ParticleShape::Leaf: {
        // Turns the leaf in the camera plane by its spin, while a slower sine squeezes its height
        // between 0.4 and 1 to look like tumbling.
        float c = std::cos(p.spin), s = std::sin(p.spin);
        glm::vec3 ax = (view.right * c + view.up * s) * size, ay = (-view.right * s + view.up * c) * size * 0.6f;
        SpritePass::Quad(out, p.position, ax, ay * (0.4f + 0.6f * std::abs(std::sin(p.spin * 0.7f))), CellUv(Cell::Leaf),
                         col);
        break;
    }
    case ParticleShape::Flame:
        SpritePass::Quad(out, p.position, view.right * size * 0.6f, view.up * size, CellUv(Cell::Flame), col);
        break;
    case ParticleShape::Disc:
        SpritePass::Quad(out, p.position, view.right * size, view.up * size, CellUv(Cell::Disc), col);
        break;
    }
}

void CollectParticles(const SpriteView& view, WorldSprites& out) {
    for (ParticleSystem* ps : ParticleSystem::All()) {
        if (!IsDrawable(ps) || ps->particles().empty()) continue;
        // A batch has a single blend, so additive systems need a list of their own.
        auto& dst = ps->additive ? out.glow : out.particles;
        for (const Particle& p : ps->particles()) {
            float life = std::clamp(p.age / p.lifetime, 0.f, 1.f);
            glm::vec4 col = glm::mix(ps->startColor, ps->endColor, life);
            // The size range follows age, then the particle's own factor applies: 0.2 to 0.6 at
            // half life with factor 1.5 gives 0.4 * 1.5 = 0.6.
            float size = glm::mix(ps->size.x, ps->size.y, life) * p.size;
            ParticleQuad(view, p, ps->shape, size, col, dst);
        }
    }
}

// A billboard's bar, icon and text, stacked upwards from its anchor c.
void BillboardQuads(const SpriteView& view, const SpritePass& pass, const Billboard& b, glm::vec3 c,
                    std::vector<SpriteVertex>& m, std::vector<SpriteVertex>& t) {
    // Scaled by depth along the view direction, not straight distance; every size below is
    // multiplied by k except the fill's small depth offset.
    const float k = b.ScaleAt(glm::dot(c - view.pos, view.forward));
    float y = 0.f;
    if (b.showBar) {
        glm::vec2 hs = b.barSize * 0.5f * k;
        const float rim = 0.03f * k;
        SpritePass::Quad(m, c, view.right * (hs.x + rim), view.up * (hs.y + rim), CellUv(Cell::White), b.barBackColor);
        float f = std::clamp(b.fill, 0.f, 1.f);
        if (f > 0.f) {
            // Moves the centre left as the fill shrinks, so the left edge stays put: half width 1
            // and fill 0.25 cover -1 to -0.5. The step towards the eye keeps it in front of the
            // back plate.
            glm::vec3 fc = c - view.right * hs.x * (1.f - f) + view.forward * -0.005f;
            SpritePass::Quad(m, fc, view.right * hs.x * f, view.up * hs.y, CellUv(Cell::White), b.barColor);
        }
        // y is the height where the next part starts. The bar is centred on the anchor, so only
        // its upper half counts.
        y += hs.y + 0.08f * k;
    }
    if (b.icon != BillboardIcon::None) {
        Cell cell = b.icon == BillboardIcon::Ring ? Cell::Ring : b.icon == BillboardIcon::Diamond ? Cell::Diamond : Cell::Disc;
        float h = b.iconSize * 0.5f * k;
        SpritePass::Quad(m, c + view.up * (y + h), view.right * h, view.up * h, CellUv(cell), b.iconColor);
        y += (b.iconSize + 0.05f) * k;
    }
    if (!b.text.empty()) {
        const float th = b.textHeight * k;
        glm::vec3 tc = c + view.up * (y + th * 0.5f);
        float o = th * 0.045f;
        // Four shifted copies form the outline. They go in before the text itself, which then
        // covers their middle.
        if (b.outlineColor.a > 0.f)
            for (glm::vec2 off : {glm::vec2(-o, 0), glm::vec2(o, 0), glm::vec2(0, -o), glm::vec2(0, o)})
                pass.Text(t, b.text, tc + view.right * off.x + view.up * off.y, view.right, view.up, th,
                          b.outlineColor);
        pass.Text(t, b.text, tc, view.right, view.up, th, b.textColor);
    }
}

void CollectBillboards(const SpriteView& view, const SpritePass& pass, WorldSprites& out) {
    const float far2 = view.drawDistance * view.drawDistance;
    for (Billboard* b : Billboard::All()) {
        if (!IsDrawable(b)) continue;
        glm::vec3 c = b->transform()->Position() + b->offset;
        glm::vec3 d = c - view.pos;
        // Drops anchors behind the eye or less than 0.1 in front of it, as well as those beyond
        // the draw distance.
        if (glm::dot(d, view.forward) < 0.1f || glm::dot(d, d) > far2) continue;
        BillboardQuads(view, pass, *b, c, b->overlay ? out.overlayMarks : out.marks,
                       b->overlay ? out.overlayTexts : out.texts);
    }
}

}  // namespace

void CollectWorldSprites(const SpriteView& view, const SpritePass& pass, WorldSprites& out) {
    CollectShadows(view, out.shadows);
    CollectParticles(view, out);
    CollectBillboards(view, pass, out);
}

}  // namespace prowl
