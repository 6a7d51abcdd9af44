#pragma once
// Internal to the physics library: a step's contact pairs by key, in expected constant
// time, so that the pairs kept from the last step need no sorting again.
#include <cstdint>
#include <vector>

namespace prowl::physics_detail {

class PairIndex {
public:
    // Empties the index, with room for `n` keys.
    void Reset(size_t n) {
        size_t cap = 16;
        while (cap < 2 * n) cap *= 2;
        slots_.assign(cap, Slot{});
        mask_ = cap - 1;
    }
    // Files `at` under the key unless the key is filed already; true if it was new.
    bool Insert(uint64_t a, uint64_t b, uint32_t at) {
        for (size_t i = Hash(a, b) & mask_;; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.at == kEmpty) {
                s = {a, b, at};
                return true;
            }
            if (s.a == a && s.b == b) return false;
        }
    }
    // What was filed under the key, or -1.
    int64_t Find(uint64_t a, uint64_t b) const {
        for (size_t i = Hash(a, b) & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.at == kEmpty) return -1;
            if (s.a == a && s.b == b) return s.at;
        }
    }

private:
    static constexpr uint32_t kEmpty = UINT32_MAX;
    struct Slot {
        uint64_t a = 0, b = 0;
        uint32_t at = kEmpty;
    };
    static size_t Hash(uint64_t a, uint64_t b) {
        uint64_t h = a * 0x9E3779B97F4A7C15ull ^ b * 0xC2B2AE3D27D4EB4Full;
        return size_t(h ^ (h >> 29));
    }
    std::vector<Slot> slots_{16};
    size_t mask_ = 15;
};

}  // namespace prowl::physics_detail
