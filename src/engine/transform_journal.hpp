#pragma once
// TransformJournal: the transforms written (local values, parent, their object's layer)
// since its reader last took the list; each once, in first-write order. A reader (a
// physics world) opens one and takes the list when it syncs, so it visits only what was
// written. A destroyed transform leaves every list at once. At most
// Transform::kJournalSlots journals are open together; one opened past that is full():
// it lists nothing, and its reader must look at everything.
//
// A reader may narrow its journal to the transforms it watches: after Watch(), until the
// next ListAll(), a write to a transform not watched since the last BeginWatches() is not
// listed. A reader that narrows must re-watch before game code runs whenever the set of
// transforms it depends on grows.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace prowl {

class Transform;

class TransformJournal {
public:
    TransformJournal();
    ~TransformJournal();
    TransformJournal(const TransformJournal&) = delete;
    TransformJournal& operator=(const TransformJournal&) = delete;

    bool full() const { return slot_ < 0; }
    // Moves the list into `out` (replacing what it held) and starts a new one.
    void Take(std::vector<Transform*>& out);
    // Transforms listed now.
    size_t size() const;

    // Forgets every watch and lists every write again.
    void ListAll();
    // Forgets every watch; the journal lists nothing until Watch() names transforms.
    void BeginWatches();
    // `user` is the reader's own note on the transform, handed back by Watched().
    void Watch(const Transform* t, void* user = nullptr);
    // The note of a transform watched since the last BeginWatches(), or null.
    void* Watched(const Transform* t) const;

    // Called by Transform: a write, and its destruction.
    static void Written(Transform* t);
    static void Forget(Transform* t);

private:
    int slot_ = -1;
    uint64_t epoch_ = 0;
    uint64_t watchEpoch_ = 0;  // 0: lists every write

    std::vector<Transform*> entries_;  // nullptr: destroyed since it was listed
};

}  // namespace prowl
