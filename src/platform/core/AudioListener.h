#pragma once
#include <atomic>

// The listener's global pause: while set, every playing sound holds (ads set it while they
// play). Read by the audio layer each frame.
struct AudioListener {
    static inline std::atomic<bool> pause{false};
};
