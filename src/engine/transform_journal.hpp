#pragma once
// TransformJournal: the transforms written (local values, parent, their object's layer)
// since its reader last took the list; each once, in first-write order. A reader (a
// physics world) opens one and takes the list when it syncs, so it visits only what was
// written. A destroyed transform leaves every list at once. At most
// Transform::kJournalSlots journals are open together; one opened past that is full():
// it lists nothing, and its reader must look at everything.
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

    // Called by Transform: a write, and its destruction.
    static void Written(Transform* t);
    static void Forget(Transform* t);

private:
    int slot_ = -1;
    uint64_t epoch_ = 0;
    std::vector<Transform*> entries_;  // nullptr: destroyed since it was listed
};

}  // namespace prowl
