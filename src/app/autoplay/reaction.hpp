#pragma once
// Reaction: the bot's delay between something new appearing and acting on it. Each
// stimulus is a key (an animal, "prey in reach", "thirsty"); it counts as noticed once
// it has been present without a break for the delay. With no delay it is noticed at once.
#include <cstdint>
#include <unordered_map>

namespace prowl {

class Reaction {
public:
    explicit Reaction(float delaySeconds = 0.f) : delay_(delaySeconds) {}
    void SetDelay(float seconds) { delay_ = seconds; }
    float delay() const { return delay_; }

    // Game time moves on by `dt` seconds.
    void Advance(float dt) { now_ += dt; }
    // Whether `key` is present now and has been for the delay; an absent key starts over.
    bool Noticed(std::uintptr_t key, bool present);
    template <class T>
    bool Noticed(const T* key, bool present) {
        return Noticed(reinterpret_cast<std::uintptr_t>(key), present);
    }
    void Forget() { since_.clear(); }

private:
    float delay_ = 0.f;
    double now_ = 0.0;
    std::unordered_map<std::uintptr_t, double> since_;
};

}  // namespace prowl
