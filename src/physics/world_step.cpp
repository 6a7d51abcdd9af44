/*
 * Advances the Bullet world by one step and turns the outcome into transforms and contact
 * callbacks. ScanContacts gathers points through Collect, reduces them to one Pair per couple of
 * colliders and compares these with the pairs of the last step to fill `events`; Dispatch then
 * delivers each event to both sides. The comparison walks two lists in step, so `pairs` must stay
 * sorted between steps.
 */
#include "physics/world_impl.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"

namespace prowl {

using namespace physics_detail;

void PhysicsWorld::Impl::WriteBack() {
    for (auto& b : bodies) {
        // Kinematic bodies take their pose from the transform, not the other way round, and a
        // sleeping body has not moved.
        if (!b->inWorld || b->kinematic || !b->body->isActive()) continue;
        const btTransform& x = b->body->getWorldTransform();
        Transform* t = b->rb->transform();
        t->SetPosition(Glm(x.getOrigin()));
        t->SetRotation(Glm(x.getRotation()));
        // Read back what the transform holds, so an unchanged transform compares equal next step.
        b->pos = t->Position();
        b->rot = t->Rotation();
        RefreshAabb(*b->body);
    }
}

// Bullet's heightfield is a bare surface: a body shoved more than half way through it
// is pushed on down and falls out of the world. Below the surface counts as inside the
// ground, so such a body is set back on top and loses its downward speed.
void PhysicsWorld::Impl::KeepAboveTerrain() {
    for (auto& r : colliders) {
        if (r->kind != ShapeKind::Terrain || !r->object || r->trigger) continue;
        auto* t = static_cast<const TerrainCollider*>(r->c);
        const glm::vec3 o = t->transform()->Position();
        for (auto& b : bodies) {
            if (!b->inWorld || b->kinematic || b->solids.empty() || !LayersCollide(b->layer, r->layer)) continue;
            btVector3 lo, hi;
            b->body->getAabb(lo, hi);
            const glm::vec3 c = Glm((lo + hi) * 0.5f);
            // The terrain's position is its low corner: at x = 10 with size 100 it covers 10 to
            // 110. Bodies whose box centre is outside are left to fall.
            if (c.x < o.x || c.z < o.z || c.x > o.x + t->size.x || c.z > o.z + t->size.y) continue;
            const float ground = t->SampleHeight(c.x, c.z);
            // Written as a negation so that a NaN height also skips the body.
            if (!(c.y < ground)) continue;
            btTransform x = b->body->getWorldTransform();
            // Lifts the bottom of the box to the ground height under its centre. With ground 5 and
            // a box from 2 to 4, the centre 3 is below, so the body rises by 3 and spans 5 to 7.
            x.getOrigin() += btVector3(0.f, ground - lo.y(), 0.f);
            b->body->setWorldTransform(x);
            b->body->setInterpolationWorldTransform(x);
            if (b->body->getMotionState()) b->body->getMotionState()->setWorldTransform(x);
            btVector3 v = b->body->getLinearVelocity();
            if (v.y() < 0.f) b->body->setLinearVelocity(btVector3(v.x(), 0.f, v.z()));
            // WriteBack skips inactive bodies, so without waking it the raised pose would not
            // reach the transform.
            b->body->activate(true);
            if (!b->warnedTerrain)
                Log::Warning("physics", "'" + b->rb->gameObject()->name + "' was below the terrain '" +
                                            t->gameObject()->name + "'; set back on top of it");
            b->warnedTerrain = true;
        }
    }
}

glm::vec3 PhysicsWorld::Impl::VelocityOf(const ColliderRec* r) {
    // Static colliders and those on kinematic bodies count as standing still, even if their
    // transform is being moved.
    if (!r->body || r->body->kinematic) return glm::vec3(0.f);
    return Glm(r->body->body->getLinearVelocity());
}

// One contact point into `scratch`, if it counts; o0 and o1 as the point names them.
bool PhysicsWorld::Impl::Collect(const btCollisionObject* o0, const btCollisionObject* o1, int index0, int index1,
                                 float d, const btVector3& onA, const btVector3& onB, const btVector3& normalOnB) {
    auto* pa = static_cast<const Proxy*>(o0->getUserPointer());
    auto* pb = static_cast<const Proxy*>(o1->getUserPointer());
    if (!pa || !pb) return false;
    bool trigger = pa->trigger || pb->trigger;
    // Triggers need real penetration, while solids count as touching up to kTouchDistance apart.
    // Both tests are negated so that a NaN distance is rejected.
    if (trigger ? !(d < 0.f) : !(d <= kTouchDistance)) return false;
    ColliderRec* ca = pa->collider ? pa->collider : ChildCollider(pa->body, index0);
    ColliderRec* cb = pb->collider ? pb->collider : ChildCollider(pb->body, index1);
    if (!ca || !cb || ca == cb || ca->removed || cb->removed) return false;
    glm::vec3 normal = Glm(normalOnB);  // from b towards a
    Pair p{ca, cb, ca->serial, cb->serial, trigger, Glm((onA + onB) * 0.5f), normal, VelocityOf(ca) - VelocityOf(cb)};
    // The lower serial comes first, so a couple compares equal whichever way round Bullet names
    // it. Swapping 9 and 4 also turns a normal of (0, 1, 0) into (0, -1, 0), which keeps it
    // pointing from b to a.
    if (p.sb < p.sa) {
        std::swap(p.a, p.b);
        std::swap(p.sa, p.sb);
        p.normal = -p.normal;
        p.relativeVelocity = -p.relativeVelocity;
    }
    scratch.push_back(p);
    return true;
}

void PhysicsWorld::Impl::ScanContacts() {
    scratch.clear();
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int np = m->getNumContacts();
        // Bullet can keep a manifold for objects whose boxes overlap without any contact point.
        if (np == 0) continue;
        auto* pa = static_cast<const Proxy*>(m->getBody0()->getUserPointer());
        auto* pb = static_cast<const Proxy*>(m->getBody1()->getUserPointer());
        const bool named = pa && pb && pa->collider && pb->collider;  // one point names the pair
        // A body's proxy names no collider, so each of its points may belong to a different solid
        // and all have to be read.
        for (int j = 0; j < np; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (Collect(m->getBody0(), m->getBody1(), pt.m_index0, pt.m_index1, pt.getDistance(), pt.m_positionWorldOnA,
                        pt.m_positionWorldOnB, pt.m_normalWorldOnB) &&
                named)
                break;
        }
    }
    for (const TriggerTouch* t : triggerContacts.touches())
        if (t->touching)
            Collect(t->object0, t->object1, t->index0, t->index1, t->depth, t->pointOnA, t->pointOnB, t->normalOnB);
    // The first point collected naming a pair speaks for it. Pairs kept from the last step
    // come in its sorted order; only the new ones are sorted, then the two are merged.
    auto key = [](const Pair& p) { return PairKey{p.sa, p.sb * 2 + (p.trigger ? 1 : 0), 0}; };
    pairIndex.Reset(scratch.size());
    sortKeys.clear();  // the first point of each pair, in collection order
    for (uint32_t k = 0; k < scratch.size(); ++k) {
        // The trigger flag is packed into the low bit: a second serial of 9 gives 18 for a solid
        // contact and 19 for a trigger, so the two never share a key.
        PairKey pk = key(scratch[k]);
        pk.at = k;
        if (pairIndex.Insert(pk.sa, pk.sbTrigger, k)) sortKeys.push_back(pk);
    }
    kept.assign(scratch.size(), 0);
    keptOrder.clear();
    for (const Pair& p : pairs) {
        PairKey pk = key(p);
        int64_t at = pairIndex.Find(pk.sa, pk.sbTrigger);
        // A pair not found here has ended; the comparison further down reports it as an exit.
        if (at < 0) continue;
        kept[size_t(at)] = 1;
        keptOrder.push_back(uint32_t(at));
    }
    // Pairs already in keptOrder must go, or the merge would list them twice.
    std::erase_if(sortKeys, [this](const PairKey& k) { return kept[k.at]; });
    std::sort(sortKeys.begin(), sortKeys.end());
    sorted.clear();
    size_t a = 0, b = 0;
    // Kept pairs (1,4) and (3,5) with a new pair (2,6) merge into (1,4), (2,6), (3,5).
    while (a < keptOrder.size() || b < sortKeys.size()) {
        bool takeKept = b == sortKeys.size() ||
                        (a < keptOrder.size() && scratch[keptOrder[a]] < scratch[sortKeys[b].at]);
        sorted.push_back(scratch[takeKept ? keptOrder[a++] : sortKeys[b++].at]);
    }
    scratch.swap(sorted);

    events.clear();
    size_t i = 0, j = 0;
    // Old pairs P, R against new pairs Q, R, in that order, give an exit for P and an enter for Q,
    // while R is in both and advances both indices.
    while (i < pairs.size() || j < scratch.size()) {
        if (j == scratch.size() || (i < pairs.size() && pairs[i] < scratch[j])) {
            events.push_back({EventKind::Exit, pairs[i++]});
        } else if (i == pairs.size() || scratch[j] < pairs[i]) {
            events.push_back({EventKind::Enter, scratch[j++]});
        } else {
            // A solid contact that goes on raises no event; only triggers report staying.
            if (scratch[j].trigger) events.push_back({EventKind::Stay, scratch[j]});
            ++i;
            ++j;
        }
    }
    // This step's pairs become the baseline for the next comparison.
    pairs.swap(scratch);
}

// Calls the hook on every live component of `g` that overrides it.
void PhysicsWorld::Impl::Deliver(GameObject* g, const ContactEvent& e, ColliderRec* other, const Collision& collision) {
    uint32_t bit = e.pair.trigger ? hook::Trigger : hook::Collision;
    if (!(g->hooksEverAttached() & bit)) return;
    const auto& comps = g->components();
    // The size and the element are read again on every turn, because a hook may add components to
    // this object.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!(c->hooks() & bit) || !c->isActiveAndEnabled()) continue;
        // An earlier hook in this loop may have removed the other collider, so this is checked
        // again before each call.
        if (other->removed) return;
        Collider& oc = *other->c;
        // Every component gets a fresh copy, so a hook that changes its Collision does not affect
        // the next one.
        Collision col = collision;
        switch (e.kind) {
            case EventKind::Enter:
                if (e.pair.trigger) Engine::Guard(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(oc); });
                else Engine::Guard(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(col); });
                break;
            case EventKind::Stay:
                Engine::Guard(c, "OnTriggerStay", [&] { c->OnTriggerStay(oc); });
                break;
            case EventKind::Exit:
                if (e.pair.trigger) Engine::Guard(c, "OnTriggerExit", [&] { c->OnTriggerExit(oc); });
                else Engine::Guard(c, "OnCollisionExit", [&] { c->OnCollisionExit(col); });
                break;
        }
    }
}

void PhysicsWorld::Impl::DeliverSide(const ContactEvent& e, ColliderRec* self_, ColliderRec* other, float sign) {
    if (self_->removed || other->removed) return;
    Collision col;
    col.collider = other->c;
    col.gameObject = other->c->gameObject();
    if (e.kind != EventKind::Exit) {
        col.point = e.pair.point;
        // The stored normal points from b to a. With sign 1 for a and -1 for b, each side receives
        // a normal pointing from the other collider towards itself.
        col.normal = e.pair.normal * sign;
    }
    // Relative velocity is own minus other: with a at 3 and b at 1 along an axis, a is told 2 and
    // b is told -2.
    col.relativeVelocity = e.pair.relativeVelocity * sign;
    GameObject* own = self_->c->gameObject();
    GameObject* bodyObject = self_->body ? self_->body->rb->gameObject() : nullptr;
    Deliver(own, e, other, col);
    // The hooks just run may have removed the collider or its body, so both are tested again. When
    // the collider sits on the body's own object, that object has already been told.
    if (bodyObject && bodyObject != own && !self_->removed && self_->body && !self_->body->removed)
        Deliver(bodyObject, e, other, col);
}

void PhysicsWorld::Impl::Dispatch() {
    if (events.empty()) return;
    dispatching = true;
    // Callbacks may add contacts' worth of events through queries; work on our own copy.
    std::vector<ContactEvent> todo;
    todo.swap(events);
    for (const ContactEvent& e : todo) {
        DeliverSide(e, e.pair.a, e.pair.b, 1.f);
        DeliverSide(e, e.pair.b, e.pair.a, -1.f);
    }
    dispatching = false;
    todo.clear();
    // Hands the emptied vector back so that its allocation is reused by the next scan.
    events.swap(todo);
}

void PhysicsWorld::Impl::Step(float dt) {
    Sync();
    // With zero substeps Bullet advances by exactly dt in a single step, instead of saving up time
    // for fixed steps.
    world.stepSimulation(dt, 0, dt);
    aabbStale = true;
    // This runs before WriteBack so that transforms receive the corrected pose. Dispatch comes
    // last, so hooks see the new transforms and a finished pair list.
    KeepAboveTerrain();
    WriteBack();
    ScanContacts();
    Dispatch();
}

}  // namespace prowl
