/*
 * Keeps the lists of written transforms by means of marks stored on the transforms themselves. An
 * open journal owns one index in g_open, and the same index picks its mark in a transform's
 * marks_, so Written and Forget need no search through entries_. Listing epochs and watch epochs
 * come from one counter, and giving a journal a new number voids its old marks without visiting a
 * transform.
 */
#include "engine/transform_journal.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/transform.hpp"

namespace prowl {

namespace {

TransformJournal* g_open[Transform::kJournalSlots] = {};
int g_openCount = 0;
// Epochs are never reused, so a mark left by a closed journal never matches a new one.
uint64_t g_lastEpoch = 0;

}  // namespace

TransformJournal::TransformJournal() : epoch_(++g_lastEpoch) {
    for (int s = 0; s < Transform::kJournalSlots; ++s) {
        if (g_open[s]) continue;
        g_open[s] = this;
        slot_ = s;
        ++g_openCount;
        return;
    }
    Log::Warning("engine", "more than " + std::to_string(Transform::kJournalSlots) +
                               " transform journals open; this one lists nothing");
}

TransformJournal::~TransformJournal() {
    if (slot_ < 0) return;
    g_open[slot_] = nullptr;
    --g_openCount;
}

void TransformJournal::Take(std::vector<Transform*>& out) {
    out.swap(entries_);
    entries_.clear();
    out.erase(std::remove(out.begin(), out.end(), nullptr), out.end());
    // The first journal opens with epoch 1 and this makes it 2, so transforms marked 1 are listed
    // again on their next write. Forget no longer clears the pointers handed over in `out`.
    epoch_ = ++g_lastEpoch;
}

size_t TransformJournal::size() const { return size_t(std::count_if(entries_.begin(), entries_.end(), [](auto* t) { return t; })); }

void TransformJournal::ListAll() { watchEpoch_ = 0; }

void TransformJournal::BeginWatches() {
    if (slot_ >= 0) watchEpoch_ = ++g_lastEpoch;
}

void TransformJournal::Watch(const Transform* t, void* user) {
    if (slot_ < 0 || !watchEpoch_) return;
    // The mark is the journal's bookkeeping on the transform, not the transform's state.
    auto& mark = const_cast<Transform*>(t)->marks_[slot_];
    mark.watch = watchEpoch_;
    mark.user = user;
}

void* TransformJournal::Watched(const Transform* t) const {
    if (slot_ < 0 || !watchEpoch_) return nullptr;
    const auto& mark = t->marks_[slot_];
    return mark.watch == watchEpoch_ ? mark.user : nullptr;
}

void TransformJournal::Written(Transform* t) {
    if (g_openCount == 0) return;
    for (int s = 0; s < Transform::kJournalSlots; ++s) {
        TransformJournal* j = g_open[s];
        if (!j || t->marks_[s].epoch == j->epoch_) continue;
        // Skipping comes before the mark is set, so a later write can still list the transform
        // once it is watched.
        if (j->watchEpoch_ && t->marks_[s].watch != j->watchEpoch_) continue;
        t->marks_[s].epoch = j->epoch_;
        t->marks_[s].index = uint32_t(j->entries_.size());
        j->entries_.push_back(t);
    }
}

void TransformJournal::Forget(Transform* t) {
    if (g_openCount == 0) return;
    for (int s = 0; s < Transform::kJournalSlots; ++s) {
        TransformJournal* j = g_open[s];
        // The entry is nulled, not erased, because other marks hold indices into this list.
        if (j && t->marks_[s].epoch == j->epoch_) j->entries_[t->marks_[s].index] = nullptr;
    }
}

}  // namespace prowl
