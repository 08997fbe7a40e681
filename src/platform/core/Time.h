#pragma once
#include <cstdint>

// The engine's clocks. Written by the engine loop; game code writes only timeScale and
// fixedDeltaTime. During FixedUpdate, deltaTime is the fixed step.
struct Time {
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline float deltaTime = 0;         // scaled frame time (fixed step inside FixedUpdate)
    static inline float unscaledDeltaTime = 0; // real frame time
    static inline double time = 0;             // game time since start
    static inline double unscaledTime = 0;     // real time since start, frame-stepped
    static inline double fixedTime = 0;        // game time of the current fixed step
    static inline int64_t frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static double realtimeSinceStartup() { return unscaledTime; }
    static void Reset();
};
