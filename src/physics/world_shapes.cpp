#include "physics/world_impl.hpp"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/log.hpp"

namespace prowl {

using namespace physics_detail;

// What a collider's shape is made from now, in its record's terms.
void PhysicsWorld::Impl::ShapeInputs(const ColliderRec& r, glm::vec3& dims, glm::vec3& scale) const {
    scale = r.c->transform()->LossyScale();
    switch (r.kind) {
        case ShapeKind::Box: dims = static_cast<const BoxCollider*>(r.c)->size; break;
        case ShapeKind::Sphere: dims = glm::vec3(static_cast<const SphereCollider*>(r.c)->radius, 0.f, 0.f); break;
        case ShapeKind::Terrain: {
            auto* t = static_cast<const TerrainCollider*>(r.c);
            dims = glm::vec3(float(t->resolution), t->size.x, t->size.y);
            scale = glm::vec3(1.f);
            break;
        }
        case ShapeKind::None: dims = glm::vec3(0.f); break;
    }
}

void PhysicsWorld::Impl::BuildShape(ColliderRec& r) {
    r.needsShape = false;
    if (r.shape) retiredShapes.push_back(std::move(r.shape));
    Collider* c = r.c;
    ShapeInputs(r, r.dims, r.scale);
    r.center = c->center;
    switch (r.kind) {
        case ShapeKind::Box: {
            glm::vec3 half = glm::max(glm::abs(r.dims * r.scale) * 0.5f, glm::vec3(kMinExtent));
            if (!Finite(half)) break;
            auto box = std::make_unique<btBoxShape>(Bt(half));
            // The margin sits inside the box; keep it from eating thin boxes.
            box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
            r.shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere: {
            glm::vec3 s = glm::abs(r.scale);
            float radius = std::max(r.dims.x * std::max({s.x, s.y, s.z}), kMinExtent);
            if (!std::isfinite(radius)) break;
            r.shape = std::make_unique<btSphereShape>(radius);
            break;
        }
        case ShapeKind::Terrain: {
            auto* t = static_cast<const TerrainCollider*>(c);
            if (!t->valid()) {
                Log::Warning("physics", "terrain '" + c->gameObject()->name + "' has " +
                                            std::to_string(t->heights.size()) + " samples for resolution " +
                                            std::to_string(t->resolution) + " and size " +
                                            std::to_string(t->size.x) + "x" + std::to_string(t->size.y) +
                                            "; it takes no part");
                break;
            }
            r.heights = t->heights;
            auto [lo, hi] = std::minmax_element(r.heights.begin(), r.heights.end());
            int n = t->resolution;
            auto hf = std::make_unique<btHeightfieldTerrainShape>(n, n, r.heights.data(), *lo, *hi, 1, false);
            hf->setLocalScaling(btVector3(t->size.x / float(n - 1), 1.f, t->size.y / float(n - 1)));
            // Bullet centres the field on its box; put its corner back on the object.
            r.terrainOffset = glm::vec3(t->size.x * 0.5f, (*lo + *hi) * 0.5f, t->size.y * 0.5f);
            r.shape = std::move(hf);
            break;
        }
        case ShapeKind::None: break;
    }
}

// World pose of a collider's shape, from its own transform.
void PhysicsWorld::Impl::ShapePose(const ColliderRec& r, glm::vec3& p, glm::quat& q) const {
    Transform* t = r.c->transform();
    if (r.kind == ShapeKind::Terrain) {
        p = t->Position() + r.terrainOffset;
        q = glm::quat(1.f, 0.f, 0.f, 0.f);
        return;
    }
    p = r.c->center == glm::vec3(0.f) ? t->Position() : t->TransformPoint(r.c->center);
    q = t->Rotation();
}

// Pose of a solid child relative to its body.
void PhysicsWorld::Impl::ChildPose(const ColliderRec& r, const BodyRec& b, glm::vec3& p, glm::quat& q) const {
    if (r.onBodyObject) {
        p = r.c->center * r.scale;
        q = glm::quat(1.f, 0.f, 0.f, 0.f);
        return;
    }
    Transform* bt = b.rb->transform();
    glm::vec3 wp;
    glm::quat wq;
    ShapePose(r, wp, wq);
    glm::quat inv = glm::inverse(bt->Rotation());
    p = inv * (wp - bt->Position());
    q = glm::normalize(inv * wq);
}

bool PhysicsWorld::Impl::KinematicNow(const BodyRec& b) { return b.rb->isKinematic || b.carrier; }

// Whether the body's solids would go into Bullet another way now than they did.
bool PhysicsWorld::Impl::CompoundOutdated(const BodyRec& b) {
    bool shifted = b.solids.size() == 1 && b.solids[0]->onBodyObject && b.solids[0]->center != glm::vec3(0.f);
    return shifted && KinematicNow(b) != (b.shift != glm::vec3(0.f));
}

void PhysicsWorld::Impl::RebuildCompound(BodyRec& b) {
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;
    b.needsAdd = true;
    auto compound = std::make_unique<btCompoundShape>(b.solids.size() > 1, int(b.solids.size()));
    for (size_t i = 0; i < b.solids.size(); ++i) {
        ColliderRec& s = *b.solids[i];
        s.child = int(i);
        glm::vec3 p;
        glm::quat q;
        ChildPose(s, b, p, q);
        s.pos = p;
        s.rot = q;
        s.posed = true;
        compound->addChildShape(Bt(p, q), s.shape.get());
    }
    // One collider on the body's own object goes in bare: Bullet collides it faster than a
    // one-child compound. Unshifted, it also gets its true inertia; shifted, only on a
    // kinematic body, which nothing turns about its centre of mass, so the shift moves
    // the body's pose instead.
    bool alone = b.solids.size() == 1 && b.solids[0]->onBodyObject;
    bool shifted = alone && b.solids[0]->center != glm::vec3(0.f);
    bool direct = alone && (!shifted || KinematicNow(b));
    glm::vec3 shift = direct && shifted ? b.solids[0]->pos : glm::vec3(0.f);
    if (shift != b.shift) b.posed = false;  // the next push moves it
    b.shift = shift;
    b.body->setCollisionShape(direct ? b.solids[0]->shape.get() : static_cast<btCollisionShape*>(compound.get()));
    retiredCompounds.push_back(std::move(b.compound));
    b.compound = std::move(compound);
}

}  // namespace prowl
