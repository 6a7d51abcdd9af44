/*
 * Decides which collider and body records a sync has to look at. TakeWritten reads the transforms
 * written since its last call, finds the records that depend on them through the watches and
 * passes each to MarkPending, or moves it to its object's new scene. MarkPending files records in
 * buckets by layer and trigger state; GatherPending draws out those a query can see, while
 * ClearPending empties everything. A bit in pendingKeys means the record is due in that bucket,
 * and pendingUsed has a bit set for every bucket with entries.
 */
#include "physics/world_impl.hpp"

#include <bit>
#include <type_traits>

namespace prowl {

using namespace physics_detail;

namespace {

// Layers 0 to 31 give keys 0 to 63, one bit each in a 64-bit mask; layer 5 as a trigger is 11.
int Key(int layer, bool trigger) { return layer * 2 + (trigger ? 1 : 0); }

template <class Rec>
void AddToBucket(std::vector<Rec*>* buckets, uint64_t& used, Rec& r, int key) {
    const uint64_t bit = uint64_t(1) << key;
    if (r.pendingKeys & bit) return;
    r.pendingKeys |= bit;
    used |= bit;
    buckets[key].push_back(&r);
}

}  // namespace

// Every transform each record depends on, with the parent it has now.
void PhysicsWorld::Impl::RebuildWatches() {
    watches.clear();
    journal.BeginWatches();
    auto watch = [this](const Transform* t) -> Watch& {
        if (void* known = journal.Watched(t)) return *static_cast<Watch*>(known);
        // The journal keeps this address; a deque does not move its elements as it grows at the
        // end.
        Watch& w = watches.emplace_back();
        w.parent = t->parent();
        journal.Watch(t, &w);
        return w;
    };
    for (auto& r : colliders) {
        BodyRec* solidOf = (r->body && !r->object) ? r->body : nullptr;
        for (const Transform* t = r->c->transform(); t; t = t->parent()) {
            Watch& w = watch(t);
            w.colliders.push_back(r.get());
            // A solid's pose lives in its body's compound, pushed with the body.
            if (solidOf) w.bodies.push_back(solidOf);
        }
    }
    for (auto& b : bodies)
        for (const Transform* t = b->rb->transform(); t; t = t->parent()) watch(t).bodies.push_back(b.get());
    watchesStale = false;
}

// Turns the journal's written transforms into pending records (and moves records whose
// objects went to another scene).
void PhysicsWorld::Impl::TakeWritten() {
    // Done before the lookups, which would otherwise reach records through pointers from an older
    // set.
    if (watchesStale || dirty) RebuildWatches();
    journal.Take(written);
    Scene* mine = &self->scene();
    std::vector<Collider*> leavingColliders;
    std::vector<Rigidbody*> leavingBodies;
    for (Transform* t : written) {
        auto* w = static_cast<Watch*>(journal.Watched(t));
        if (!w) continue;
        // Only flagged: the watches are still being walked, and the new chain is mapped at the
        // next call.
        if (t->parent() != w->parent) watchesStale = true;
        for (ColliderRec* r : w->colliders) {
            // Noted now and moved after the loop, since the watch lists name these records by raw
            // pointer.
            if (r->c->gameObject()->scene() != mine) leavingColliders.push_back(r->c);
            else MarkPending(*r);
        }
        for (BodyRec* b : w->bodies) {
            if (b->rb->gameObject()->scene() != mine) leavingBodies.push_back(b->rb);
            else MarkPending(*b);
        }
    }
    if (leavingColliders.empty() && leavingBodies.empty()) return;
    // Migrate's own order: bodies first, each record once.
    auto once = [](auto& v) {
        std::vector<typename std::decay_t<decltype(v)>::value_type> seen;
        for (auto* x : v)
            if (std::find(seen.begin(), seen.end(), x) == seen.end()) seen.push_back(x);
        v.swap(seen);
    };
    once(leavingColliders);
    once(leavingBodies);
    for (Rigidbody* rb : leavingBodies) {
        RemoveBody(rb);
        rb->gameObject()->scene()->System<PhysicsWorld>().Add(rb);
    }
    for (Collider* c : leavingColliders) {
        RemoveCollider(c);
        c->gameObject()->scene()->System<PhysicsWorld>().Add(c);
    }
}

void PhysicsWorld::Impl::MarkPending(ColliderRec& r) {
    AddToBucket(pendingColliders, pendingUsed, r, Key(r.layer, r.trigger));
    // A solid on layer 3 turned into a trigger on layer 5 waits under 6 and 11; if nothing
    // changed, both calls give one key and the second does nothing.
    AddToBucket(pendingColliders, pendingUsed, r, Key(LayerOf(r.c->gameObject()->layer), r.c->isTrigger));
}

void PhysicsWorld::Impl::MarkPending(BodyRec& b) {
    if (!b.stepPending) {
        b.stepPending = true;
        stepBodies.push_back(&b);
    }
    // A body's chain is checked at once: a new parent must reach Resolve whatever the query sees.
    CheckBody(b);
    // A body is filed by its solids' layers; one without solids enters no bucket and waits in
    // stepBodies alone.
    for (const ColliderRec* s : b.solids) AddToBucket(pendingBodies, pendingUsed, b, Key(s->layer, false));
}

// The pending records the scope may see, in record order, each once; taken out of the buckets.
void PhysicsWorld::Impl::GatherPending(const QueryScope& scope) {
    seenColliders.clear();
    seenBodies.clear();
    uint64_t seen = 0;
    for (int layer = 0; layer < 32; ++layer) {
        if (!((scope.mask >> layer) & 1u)) continue;
        seen |= uint64_t(1) << Key(layer, false);
        if (scope.triggers) seen |= uint64_t(1) << Key(layer, true);
    }
    // Visits the set bits from the lowest, which left - 1 clears each time: 1010 gives keys 1 and
    // 3.
    for (uint64_t left = seen & pendingUsed; left; left &= left - 1) {
        const int key = std::countr_zero(left);
        const uint64_t bit = uint64_t(1) << key;
        // An entry can outlive its bit: a record in 6 and 11 taken through 6 alone has its keys
        // zeroed but stays listed in 11. Marked again, it is listed there twice, which the unique
        // below removes.
        for (ColliderRec* r : pendingColliders[key])
            if (r->pendingKeys & bit) seenColliders.push_back(r);
        for (BodyRec* b : pendingBodies[key])
            if (b->pendingKeys & bit) seenBodies.push_back(b);
    }
    auto bySerial = [](auto* a, auto* b) { return a->serial < b->serial; };
    std::sort(seenColliders.begin(), seenColliders.end(), bySerial);
    seenColliders.erase(std::unique(seenColliders.begin(), seenColliders.end()), seenColliders.end());
    std::sort(seenBodies.begin(), seenBodies.end(), bySerial);
    seenBodies.erase(std::unique(seenBodies.begin(), seenBodies.end()), seenBodies.end());
    // Out of the scope after all (seen in a bucket it no longer has): it stays pending.
    std::erase_if(seenColliders, [&](ColliderRec* r) { return !scope.Sees(*r); });
    std::erase_if(seenBodies, [&](BodyRec* b) { return !scope.Sees(*b); });
    // Zeroed only for the records taken, so the cleanup below keeps those the scope turned away.
    for (ColliderRec* r : seenColliders) r->pendingKeys = 0;
    for (BodyRec* b : seenBodies) b->pendingKeys = 0;
    for (uint64_t left = seen & pendingUsed; left; left &= left - 1) {
        const int key = std::countr_zero(left);
        const uint64_t bit = uint64_t(1) << key;
        std::erase_if(pendingColliders[key], [bit](ColliderRec* r) { return !(r->pendingKeys & bit); });
        std::erase_if(pendingBodies[key], [bit](BodyRec* b) { return !(b->pendingKeys & bit); });
        if (pendingColliders[key].empty() && pendingBodies[key].empty()) pendingUsed &= ~bit;
    }
}

// A record leaving the world leaves every bucket (entries are read only while listed).
void PhysicsWorld::Impl::ForgetPending(const void* rec) {
    for (uint64_t left = pendingUsed; left; left &= left - 1) {
        const int key = std::countr_zero(left);
        std::erase_if(pendingColliders[key], [rec](ColliderRec* r) { return r == rec; });
        std::erase_if(pendingBodies[key], [rec](BodyRec* b) { return b == rec; });
    }
    std::erase_if(stepBodies, [rec](BodyRec* b) { return b == rec; });
    // The watches still hold this pointer and must be rebuilt before the next lookup.
    watchesStale = true;
}

void PhysicsWorld::Impl::ClearPending() {
    for (uint64_t left = pendingUsed; left; left &= left - 1) {
        const int key = std::countr_zero(left);
        // Flags are reset through the lists before these are emptied; a bit left set would make
        // AddToBucket skip that record from then on.
        for (ColliderRec* r : pendingColliders[key]) r->pendingKeys = 0;
        for (BodyRec* b : pendingBodies[key]) b->pendingKeys = 0;
        pendingColliders[key].clear();
        pendingBodies[key].clear();
    }
    pendingUsed = 0;
    for (BodyRec* b : stepBodies) b->stepPending = false;
    stepBodies.clear();
}

}  // namespace prowl
