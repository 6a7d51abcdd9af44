#pragma once
// Game time. deltaTime is scaled (0 while timeScale is 0); inside a fixed step it is
// fixedDeltaTime. time is the sum of scaled frame times, as a double so long runs keep
// their precision for waits.
#include <cstdint>

namespace prowl {

struct Time {
    static inline float deltaTime = 0.f;            // seconds of game time this frame
    static inline float unscaledDeltaTime = 0.f;    // real seconds this frame
    static inline float fixedDeltaTime = 0.02f;     // seconds of game time per physics step
    static inline float timeScale = 1.f;            // 0 freezes the game, 1 runs it
    static inline float maximumDeltaTime = 1.f / 3.f;
    static inline double time = 0.0;                // game seconds since start
    static inline double unscaledTime = 0.0;
    static inline double fixedTime = 0.0;
    static inline uint64_t frameCount = 0;
    static inline bool inFixedStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.f;
        fixedDeltaTime = 0.02f;
        timeScale = 1.f;
        maximumDeltaTime = 1.f / 3.f;
        time = unscaledTime = fixedTime = 0.0;
        frameCount = 0;
        inFixedStep = false;
    }
};

}  // namespace prowl
