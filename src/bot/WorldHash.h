#pragma once
#include <cstdint>
#include <string>

// A fingerprint of the running game: every object of the active scene in hierarchy order (name,
// active flag, world position and rotation bit for bit), the stored level and the frame count.
// Two runs with the same input and seed end with the same hash.
class WorldHash {
public:
    static uint64_t Compute();
    // The hash as 16 hex digits.
    static std::string Text(uint64_t pHash);
};
